#include "engine/room.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json_value.hpp"

namespace sortie {

std::optional<Color> parse_colour(std::string_view t) {
    if (t.size() != 7 || t[0] != '#') return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hex(t[i + 1])) < 0) return std::nullopt;
    return Color{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
                 static_cast<std::uint8_t>(v[4] * 16 + v[5])};
}

std::optional<RoomDef> RoomLibrary::parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<RoomDef> {
        if (error) *error = why;
        return std::nullopt;
    };
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    RoomDef r;
    r.name = j.value("name", "");
    if (r.name.empty()) return fail("room has no name");
    r.width = j.value("width", kGuiWidth);
    r.height = j.value("height", kGuiHeight);
    if (j.contains("background")) {
        auto c = parse_colour(j["background"].get<std::string>());
        if (!c) return fail("bad background colour");
        r.background = *c;
    }
    r.draw_background = j.value("draw_background", true);
    r.persistent = j.value("persistent", false);
    for (auto& l : j.value("layers", nlohmann::json::array())) {
        RoomLayer L;
        L.name = l.value("name", "");
        L.depth = l.value("depth", 0.0);
        L.sprite = l.value("sprite", "");
        L.x = l.value("x", 0.0), L.y = l.value("y", 0.0);
        L.hspeed = l.value("hspeed", 0.0), L.vspeed = l.value("vspeed", 0.0);
        L.xscale = l.value("xscale", 1.0), L.yscale = l.value("yscale", 1.0);
        L.htile = l.value("htile", false), L.vtile = l.value("vtile", false);
        L.stretch = l.value("stretch", false);
        L.alpha = l.value("alpha", 1.0);
        L.visible = l.value("visible", true);
        if (l.contains("colour"))
            if (auto c = parse_colour(l["colour"].get<std::string>())) L.colour = *c;
        r.layers.push_back(L);
    }
    for (auto& v : j.value("views", nlohmann::json::array())) {
        RoomView V;
        V.index = v.value("index", 0);
        V.visible = v.value("visible", true);
        V.x = v.value("x", 0.0), V.y = v.value("y", 0.0);
        V.w = v.value("w", kGuiWidth), V.h = v.value("h", kGuiHeight);
        V.port_x = v.value("port_x", 0.0), V.port_y = v.value("port_y", 0.0);
        V.port_w = v.value("port_w", kGuiWidth), V.port_h = v.value("port_h", kGuiHeight);
        V.angle = v.value("angle", 0.0);
        r.views.push_back(V);
    }
    r.views_enabled = j.value("views_enabled", !r.views.empty());
    for (auto& p : j.value("instances", nlohmann::json::array())) {
        PlacedInstance P;
        P.type = p.value("type", "");
        if (P.type.empty()) return fail("placed instance without a type");
        P.layer = p.value("layer", "");
        P.x = p.value("x", 0.0), P.y = p.value("y", 0.0);
        if (p.contains("fields")) {
            auto m = map_from_json(p["fields"]);
            if (!m) return fail("fields of a " + P.type + " are not an object");
            P.fields = std::move(*m);
        }
        r.instances.push_back(std::move(P));
    }
    return r;
}

bool RoomLibrary::load(const std::filesystem::path& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = "no rooms folder at " + dir.string();
        return false;
    }
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && e.path().filename() != "order.json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string why;
        auto r = parse(ss.str(), &why);
        if (!r) {
            if (error) *error = f.filename().string() + ": " + why;
            return false;
        }
        add(std::move(*r));
    }
    std::ifstream in(dir / "order.json");
    if (in) {
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_array()) {
            order_.clear();
            for (auto& n : j)
                if (n.is_string()) order_.push_back(n.get<std::string>());
        }
    }
    return true;
}

void RoomLibrary::add(RoomDef def) {
    for (auto& r : rooms_)
        if (r.name == def.name) {
            r = std::move(def);
            return;
        }
    rooms_.push_back(std::move(def));
}

const RoomDef* RoomLibrary::find(std::string_view name) const {
    for (auto& r : rooms_)
        if (r.name == name) return &r;
    return nullptr;
}

int RoomLibrary::number(std::string_view name) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == name) return static_cast<int>(i);
    return -1;
}

const RoomDef* RoomLibrary::by_number(int n) const {
    if (n < 0 || n >= static_cast<int>(order_.size())) return nullptr;
    return find(order_[n]);
}

}  // namespace sortie
