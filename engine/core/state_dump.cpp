#include <nlohmann/json.hpp>

#include "engine/game.hpp"
#include "engine/json_value.hpp"

namespace sortie {

// The state dump: one JSON object with the frame, the room, the globals and
// every instance with its fields (the automation interface reads it).

namespace {

class FieldReader : public FieldVisitor {
public:
    nlohmann::json out = nlohmann::json::object();
    void field(std::string_view n, double& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, int& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, bool& v) override { out[std::string(n)] = v ? 1 : 0; }
    void field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, Value& v) override { out[std::string(n)] = to_json(v); }
};


}  // namespace

std::string Game::dump_state() const {
    nlohmann::json j;
    j["frame"] = frame_;
    j["room"] = room_.name;
    nlohmann::json g = nlohmann::json::object();
    for (auto& [name, get] : globals().entries()) g[name] = to_json(get());
    j["globals"] = g;
    nlohmann::json list = nlohmann::json::array();
    for (auto& up : instances_) {
        Instance* i = up.get();
        if (!i->alive_) continue;
        nlohmann::json o;
        o["type"] = i->type_name();
        o["id"] = i->id_;
        o["x"] = i->x;
        o["y"] = i->y;
        o["depth"] = i->depth;
        o["visible"] = i->visible;
        o["active"] = i->active_;
        FieldReader r;
        i->fields(r);
        o["fields"] = r.out;
        // Built-ins beside the required keys; readers ignore what they don't know.
        const SpriteInfo* si = assets_.sprite(i->sprite_index);
        o["sprite"] = si ? si->name : "";
        o["image_angle"] = i->image_angle;
        o["image_xscale"] = i->image_xscale;
        o["image_yscale"] = i->image_yscale;
        o["image_alpha"] = i->image_alpha;
        o["speed"] = i->speed();
        o["direction"] = i->direction();
        o["hspeed"] = i->hspeed_;
        o["vspeed"] = i->vspeed_;
        nlohmann::json timers = nlohmann::json::object();
        for (int n = 0; n < kTimers; ++n)
            if (i->timers_[n] > 0) timers[std::to_string(n)] = i->timers_[n];
        o["timers"] = timers;
        list.push_back(std::move(o));
    }
    j["instances"] = list;
    nlohmann::json views = nlohmann::json::array();
    for (int v = 0; v < kViews; ++v) {
        const View& s = views_[v];
        views.push_back({{"visible", s.visible}, {"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h},
                         {"port_x", s.port_x}, {"port_y", s.port_y}, {"port_w", s.port_w}, {"port_h", s.port_h}});
    }
    j["views"] = views;
    // Text the game holds may be anything a server sent: invalid bytes come out
    // replaced, never as a failed dump.
    return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sortie
