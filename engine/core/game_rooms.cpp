/*
 * Moves the game between rooms and sets up what a room places. goto_room() and room_restart() only
 * note a request; switch_room() later runs the room-end handlers, clears away what does not
 * persist and calls load_room(). load_room() works on a copy of the definition held in room_, so
 * layers moved, added or removed during play are back as defined after a restart. For each placed
 * instance the order is layer depth, create handler, then the fields from the room file, so later
 * steps override earlier ones.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/game.hpp"

namespace sortie {

// Going from room to room: the end of one, the placed instances of the
// next with the fields its file gives them, and the room's named layers.

bool Game::goto_room(std::string_view name) {
    // Checked now so the caller learns of a bad name at once. A second request before the switch
    // replaces the first.
    if (!rooms_.find(name)) return false;
    pending_room_ = std::string(name);
    return true;
}

bool Game::goto_room(int number) {
    const RoomDef* d = rooms_.by_number(number);
    if (!d) return false;
    pending_room_ = d->name;
    return true;
}

void Game::room_restart() { pending_restart_ = true; }

void Game::switch_room() {
    // A named room wins over a restart when both were asked for. The name is copied because the
    // request is cleared on the next line.
    std::string target = pending_room_ ? *pending_room_ : room_.name;
    // Cleared before any handler runs, so a room change asked for by a room-end or create handler
    // is kept and done at the end of the next step.
    pending_room_.reset();
    pending_restart_ = false;
    const RoomDef* def = rooms_.find(target);
    if (!def) return;
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_room_end();
    if (services_.audio)
        for (SoundHandle h : room_sounds_) services_.audio->stop(h);
    room_sounds_.clear();
    // Room end takes every non-persistent instance away without its destroy
    // handler; an instance that destroyed itself above has already run it.
    // Index loop: a clean-up handler may create instances.
    for (size_t n = 0; n < instances_.size(); ++n) {
        // The plain pointer stays good if the clean-up handler makes instances_ grow, because the
        // list holds pointers and not the instances themselves. A non-persistent instance added
        // there is reached by this loop too and goes the same way.
        Instance* i = instances_[n].get();
        if (!i->alive_ || i->persistent) continue;
        // Marked dead before its clean-up handler runs, with the dead count raised along with it;
        // removed_ follows only once the handler is done.
        i->alive_ = false;
        ++dead_in_storage_;
        i->on_cleanup();
        i->removed_ = true;
    }
    particles_->clear_all();
    purge();
    load_room(*def);
}

void Game::load_room(const RoomDef& def) {
    room_ = def;
    views_enabled_ = def.views_enabled;
    // Every view is reset first, so one that the new room leaves out does not carry over from the
    // old room.
    views_ = {};
    for (auto& v : def.views) {
        if (v.index < 0 || v.index >= kViews) continue;
        View& dst = views_[v.index];
        dst.visible = v.visible;
        dst.x = v.x, dst.y = v.y, dst.w = v.w, dst.h = v.h;
        dst.port_x = v.port_x, dst.port_y = v.port_y, dst.port_w = v.port_w, dst.port_h = v.port_h;
        dst.angle = v.angle;
    }
    // run_draw() skips views that are not visible, and with views off it looks at view 0 alone.
    // Without this line such a room would get no view at all.
    if (!views_enabled_) views_[0].visible = true;
    std::vector<Instance*> placed;
    for (auto& p : def.instances) {
        int t = types_.find(p.type);
        if (t < 0) throw std::runtime_error("room " + def.name + " places unknown type " + p.type);
        // A persistent instance already standing is not placed twice.
        bool skip = false;
        // Instances placed earlier in this same loop count as well, so a room that lists one
        // persistent type twice gets only one. Inactive ones also count.
        if (types_.type(t)->persistent)
            for (auto& up : instances_)
                if (up->alive_ && up->type_ == t) skip = true;
        if (skip) continue;
        Instance* i = instantiate(p.x, p.y, t, false);
        // Set before the create handler, which can therefore read or change it. A depth among the
        // placed fields is written later and wins.
        if (!p.layer.empty())
            if (RoomLayer* l = layer(p.layer)) i->depth = l->depth;
        i->on_create();
        if (i->exists() && !p.fields.empty()) apply_fields(*i, p.fields);
        placed.push_back(i);
    }
    // True for the first room after start() only; later rooms get just the room-start calls.
    // Persistent instances receive room start in every room they enter.
    if (!started_) {
        started_ = true;
        for (Instance* i : live_snapshot())
            if (i->exists() && i->active()) i->on_game_start();
    }
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_room_start();
}

// The result points into room_.layers, so don't hold on to it across adding or removing a layer or
// a change of room.
RoomLayer* Game::layer(std::string_view name) {
    for (auto& l : room_.layers)
        if (l.name == name) return &l;
    return nullptr;
}

RoomLayer& Game::create_layer(std::string_view name, double depth) {
    // An existing layer comes back as it stands, and the depth passed in is ignored.
    if (RoomLayer* l = layer(name)) return *l;
    RoomLayer l;
    l.name = std::string(name);
    l.depth = depth;
    room_.layers.push_back(l);
    return room_.layers.back();
}

bool Game::remove_layer(std::string_view name) {
    auto it = std::find_if(room_.layers.begin(), room_.layers.end(), [&](auto& l) { return l.name == name; });
    if (it == room_.layers.end()) return false;
    room_.layers.erase(it);
    return true;
}

namespace {

// Fills a type's own fields from a value map. The type's fields() hands over each field by name
// and reference, and the overload for its C++ type picks the conversion. A name missing from the
// map leaves the field as the create handler set it. The map is held by reference and must outlive
// the writer.
class FieldWriter : public FieldVisitor {
public:
    explicit FieldWriter(const ValueMap& m) : m_(m) {}
    void field(std::string_view n, double& v) override {
        if (auto* x = find(n)) v = x->number();
    }
    void field(std::string_view n, int& v) override {
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3, where a bare cast would give 2 and -2.
        if (auto* x = find(n)) v = static_cast<int>(std::lround(x->number()));
    }
    void field(std::string_view n, bool& v) override {
        if (auto* x = find(n)) v = x->number() != 0;
    }
    void field(std::string_view n, std::string& v) override {
        if (auto* x = find(n)) v = x->text();
    }
    void field(std::string_view n, Value& v) override {
        if (auto* x = find(n)) v = *x;
    }

private:
    const Value* find(std::string_view n) const {
        auto it = m_.find(n);
        return it == m_.end() ? nullptr : &it->second;
    }
    const ValueMap& m_;
};

}  // namespace

namespace {

// The built-in fields a room file may set on a placed instance, by name.
struct BuiltinField {
    std::string_view name;
    // A plain function pointer is enough because the lambdas in the table capture nothing, which
    // also lets the table be constexpr.
    void (*set)(Instance& i, const Value& v, const AssetRegistry& assets);
};
constexpr BuiltinField kBuiltinFields[] = {
    {"image_xscale", [](Instance& i, const Value& v, const AssetRegistry&) { i.image_xscale = v.number(); }},
    {"image_yscale", [](Instance& i, const Value& v, const AssetRegistry&) { i.image_yscale = v.number(); }},
    {"image_angle",  [](Instance& i, const Value& v, const AssetRegistry&) { i.image_angle = v.number(); }},
    {"image_index",  [](Instance& i, const Value& v, const AssetRegistry&) { i.image_index = v.number(); }},
    {"image_speed",  [](Instance& i, const Value& v, const AssetRegistry&) { i.image_speed = v.number(); }},
    {"image_alpha",  [](Instance& i, const Value& v, const AssetRegistry&) { i.image_alpha = v.number(); }},
    {"depth",        [](Instance& i, const Value& v, const AssetRegistry&) { i.depth = v.number(); }},
    {"visible",      [](Instance& i, const Value& v, const AssetRegistry&) { i.visible = v.number() != 0; }},
    {"solid",        [](Instance& i, const Value& v, const AssetRegistry&) { i.solid = v.number() != 0; }},
    {"speed",        [](Instance& i, const Value& v, const AssetRegistry&) { i.set_speed(v.number()); }},
    {"direction",    [](Instance& i, const Value& v, const AssetRegistry&) { i.set_direction(v.number()); }},
    {"sprite",       [](Instance& i, const Value& v, const AssetRegistry& a) { i.sprite_index = a.sprite_index(v.text()); }},
};

}  // namespace

// Keys are matched against the built-in table first. A key that is also one of the type's own
// fields is written to both, and a key matching neither is passed over without an error.
void Game::apply_fields(Instance& i, const ValueMap& fields) {
    for (auto& [k, v] : fields)
        for (const BuiltinField& f : kBuiltinFields)
            if (k == f.name) {
                f.set(i, v, assets_);
                break;
            }
    // Then the type's own fields.
    FieldWriter w(fields);
    i.fields(w);
}

}  // namespace sortie
