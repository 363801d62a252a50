#include "engine/game.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/nearly_sorted.hpp"
#include "engine/core/shape.hpp"
#include "engine/geometry.hpp"
#include "engine/json_value.hpp"

namespace sortie {

namespace {
Game* g_current = nullptr;
std::uint64_t g_last_serial = 0;
std::vector<Game*> g_live_games;  // for references, which name their game by serial
constexpr double kDragThreshold = 12;  // GUI px before a press becomes a drag
constexpr int kTapFrames = 15;         // a press released sooner, unmoved, is a tap
}  // namespace

Game& game() {
    if (!g_current) throw std::runtime_error("no game is running");
    return *g_current;
}
bool has_game() { return g_current != nullptr; }

// ---------------------------------------------------------------------------
// Globals

GlobalRegistry& globals() {
    static GlobalRegistry reg;
    return reg;
}

void GlobalRegistry::add(std::string name, Value* v) {
    setters_[name] = [v](const Value& x) { *v = x; };
    entries_.emplace_back(std::move(name), [v] { return *v; });
}
void GlobalRegistry::add(std::string name, double* v) {
    setters_[name] = [v](const Value& x) { *v = x.number(); };
    entries_.emplace_back(std::move(name), [v] { return Value(*v); });
}
void GlobalRegistry::add(std::string name, int* v) {
    setters_[name] = [v](const Value& x) { *v = static_cast<int>(std::lround(x.number())); };
    entries_.emplace_back(std::move(name), [v] { return Value(*v); });
}
void GlobalRegistry::add(std::string name, std::string* v) {
    setters_[name] = [v](const Value& x) { *v = x.text(); };
    entries_.emplace_back(std::move(name), [v] { return Value(*v); });
}
bool GlobalRegistry::set(std::string_view name, const Value& v) {
    auto it = setters_.find(std::string(name));
    if (it == setters_.end()) return false;
    it->second(v);
    return true;
}
std::optional<Value> GlobalRegistry::get(std::string_view name) const {
    for (auto& [n, g] : entries_)
        if (n == name) return g();
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Life of the game

Game::Game(Services services) : services_(std::move(services)) {
    serial_ = ++g_last_serial;
    g_live_games.push_back(this);
    if (!services_.random) services_.random = std::make_unique<Random>(1);
    Random* rnd = services_.random.get();
    particles_ = std::make_unique<ParticleWorld>([rnd](double lo, double hi) { return rnd->real(lo, hi); });
    g_current = this;
}

Game::~Game() {
    if (g_current == this) g_current = nullptr;
    std::erase(g_live_games, this);
}

void Game::add_path(Path p) {
    std::string n = p.name;
    paths_[n] = std::move(p);
}

const Path* Game::path(std::string_view name) const {
    auto it = paths_.find(std::string(name));
    return it == paths_.end() ? nullptr : &it->second;
}

bool Game::start(std::string_view room) {
    g_current = this;
    TypeRegistry::get().finalize();
    if (services_.renderer) services_.renderer->attach(assets_);
    if (services_.audio) services_.audio->attach(assets_);
    const RoomDef* def = rooms_.find(room);
    if (!def) return false;
    running_ = true;
    started_ = false;
    load_room(*def);
    return true;
}

bool Game::start(std::string_view room, std::string_view first) {
    const RoomDef* from = rooms_.find(first);
    if (!from || first == room || !rooms_.find(room)) return start(room);
    g_current = this;
    TypeRegistry::get().finalize();
    for (auto& p : from->instances) {
        const int t = TypeRegistry::get().find(p.type);
        if (t < 0 || !TypeRegistry::get().type(t)->persistent) continue;
        Instance* i = instantiate(p.x, p.y, t, false);
        i->on_create();
        if (i->exists() && !p.fields.empty()) apply_fields(*i, p.fields);
    }
    return start(room);
}

void Game::end_game() {
    if (!running_) return;
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_game_end();
    for (Instance* i : live_snapshot())
        if (i->exists()) i->on_cleanup();
    running_ = false;
}

bool Game::step() {
    if (!running_) return false;
    g_current = this;
    ++frame_;

    // Asynchronous replies arrive between frames, in arrival order.
    if (services_.http) {
        std::vector<HttpReply> replies;
        services_.http->poll(replies);
        for (auto& r : replies) {
            AsyncEvent e;
            e.kind = AsyncEvent::Kind::Http;
            e.data["id"] = r.id;
            e.data["status"] = r.status;
            e.data["http_status"] = r.http_status;
            e.data["result"] = r.body;
            e.data["url"] = r.url;
            async_queue_.push_back(std::move(e));
        }
    }
    if (services_.ads) services_.ads->step(*this);
    if (services_.dialogs) services_.dialogs->step(*this);
    while (!async_queue_.empty()) {
        AsyncEvent e = std::move(async_queue_.front());
        async_queue_.pop_front();
        for (Instance* i : live_snapshot())
            if (i->exists() && i->active()) i->on_async(e);
    }

    // Each phase takes the instances standing when it starts, so one created
    // earlier in the frame joins every phase after the one that made it.
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_begin_step();

    for (Instance* i : live_snapshot()) {
        if (!i->exists() || !i->active() || !i->timers_on_) continue;
        bool running = false;  // most instances run no timer: one look at all of them
        for (int t : i->timers_) running |= t > 0;
        if (!running) {
            i->timers_on_ = false;
            continue;
        }
        for (int n = 0; n < kTimers; ++n) {
            if (i->timers_[n] > 0 && --i->timers_[n] == 0) {
                i->timers_[n] = -1;
                i->on_timer(n);
                if (!i->exists()) break;
            }
        }
    }

    process_input();

    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_step();

    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) {
            motion(*i);
            animate(*i);
        }

    run_collisions();

    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_end_step();

    particles_->step();
    for (auto& l : room_.layers) {
        l.x += l.hspeed;
        l.y += l.vspeed;
    }

    run_draw();
    if (services_.renderer) services_.renderer->present(frame_out_);
    if (services_.audio) services_.audio->advance(1.0 / kRoomSpeed);

    if (on_frame_end) on_frame_end(*this);

    purge();
    if (pending_restart_ || pending_room_) switch_room();
    return running_;
}

void Game::motion(Instance& i) {
    i.xprevious = i.x;
    i.yprevious = i.y;
    // The components a step set are what the instance moves by; its speed
    // and direction follow them from here on.
    i.settle_polar();
    if (i.gravity != 0) i.motion_add(i.gravity_direction, i.gravity);
    if (i.path_) {
        double len = i.path_->length();
        if (len > 0) {
            constexpr double kEnd = 1e-9;  // summed steps land a hair short of the end
            i.path_position += i.path_dir_ * i.path_speed / len;
            bool at_end = i.path_dir_ > 0 && i.path_position >= 1 - kEnd;
            bool at_start = i.path_dir_ < 0 && i.path_position <= kEnd;
            bool stopped = false;
            if (at_end) {
                switch (i.path_end_action_) {
                    case PathEnd::Stop: i.path_position = 1; stopped = true; break;
                    case PathEnd::Restart: i.path_position = std::max(0.0, i.path_position - 1); break;
                    case PathEnd::Continue: {
                        Point a = i.path_->at(0), b = i.path_->at(1);
                        i.path_xoff_ += b.x - a.x;
                        i.path_yoff_ += b.y - a.y;
                        i.path_position = std::max(0.0, i.path_position - 1);
                        break;
                    }
                    case PathEnd::Reverse: i.path_position = 1; i.path_dir_ = -1; break;
                }
            } else if (at_start) {
                i.path_position = 0;
                i.path_dir_ = 1;
            }
            Point p = i.path_->at(i.path_position);
            i.x = p.x + i.path_xoff_;
            i.y = p.y + i.path_yoff_;
            if (stopped) {
                i.path_ = nullptr;
                i.on_path_end();
            }
        }
    } else {
        i.x += i.hspeed_;
        i.y += i.vspeed_;
    }
    if (i.friction != 0 && i.speed_ != 0) {
        double s = i.speed_ > 0 ? std::max(0.0, i.speed_ - i.friction) : std::min(0.0, i.speed_ + i.friction);
        i.set_speed(s);
    }
}

void Game::animate(Instance& i) {
    int n = i.image_number();
    if (n <= 0 || i.image_speed == 0) return;
    i.image_index += i.image_speed;
    if (i.image_index >= n) {
        i.image_index -= n * std::floor(i.image_index / n);
        i.on_animation_end();
    } else if (i.image_index < 0) {
        i.image_index += n * std::ceil(-i.image_index / n);
        i.on_animation_end();
    }
}

// ---------------------------------------------------------------------------
// Rooms

bool Game::goto_room(std::string_view name) {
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
    std::string target = pending_room_ ? *pending_room_ : room_.name;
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
        Instance* i = instances_[n].get();
        if (!i->alive_ || i->persistent) continue;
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
    views_ = {};
    for (auto& v : def.views) {
        if (v.index < 0 || v.index >= kViews) continue;
        View& dst = views_[v.index];
        dst.visible = v.visible;
        dst.x = v.x, dst.y = v.y, dst.w = v.w, dst.h = v.h;
        dst.port_x = v.port_x, dst.port_y = v.port_y, dst.port_w = v.port_w, dst.port_h = v.port_h;
        dst.angle = v.angle;
    }
    if (!views_enabled_) views_[0].visible = true;
    std::vector<Instance*> placed;
    for (auto& p : def.instances) {
        int t = TypeRegistry::get().find(p.type);
        if (t < 0) throw std::runtime_error("room " + def.name + " places unknown type " + p.type);
        // A persistent instance already standing is not placed twice.
        bool skip = false;
        if (TypeRegistry::get().type(t)->persistent)
            for (auto& up : instances_)
                if (up->alive_ && up->type_ == t) skip = true;
        if (skip) continue;
        Instance* i = instantiate(p.x, p.y, t, false);
        if (!p.layer.empty())
            if (RoomLayer* l = layer(p.layer)) i->depth = l->depth;
        i->on_create();
        if (i->exists() && !p.fields.empty()) apply_fields(*i, p.fields);
        placed.push_back(i);
    }
    if (!started_) {
        started_ = true;
        for (Instance* i : live_snapshot())
            if (i->exists() && i->active()) i->on_game_start();
    }
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_room_start();
}

RoomLayer* Game::layer(std::string_view name) {
    for (auto& l : room_.layers)
        if (l.name == name) return &l;
    return nullptr;
}

RoomLayer& Game::create_layer(std::string_view name, double depth) {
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

// ---------------------------------------------------------------------------
// Instances

void Game::type_list_add(Instance* i) {
    if (static_cast<int>(by_type_.size()) <= i->type_) by_type_.resize(i->type_ + 1);
    by_type_[i->type_].push_back(i);
}

Instance* Game::instantiate(double x, double y, int t, bool run_create, const ValueMap* fields) {
    auto& reg = TypeRegistry::get();
    if (!reg.finalized()) reg.finalize();
    const ObjectType* type = reg.type(t);
    if (!type) throw std::runtime_error("cannot create an instance of an unknown type");
    std::unique_ptr<Instance> inst = type->make();
    Instance* i = inst.get();
    i->game_ = this;
    i->id_ = next_id_++;
    i->type_ = t;
    i->x = i->xstart = i->xprevious = x;
    i->y = i->ystart = i->yprevious = y;
    i->depth = type->depth;
    i->visible = type->visible;
    i->solid = type->solid;
    i->persistent = type->persistent;
    if (!type->sprite_name.empty()) i->sprite_index = assets_.sprite_index(type->sprite_name);
    if (!type->mask_name.empty()) i->mask_index = assets_.sprite_index(type->mask_name);
    instances_.push_back(std::move(inst));
    type_list_add(i);
    by_id_[i->id_] = i;
    if (run_create) {
        i->on_create();
        if (fields && i->exists()) apply_fields(*i, *fields);
    }
    return i;
}

Instance* Game::create(double x, double y, Kind kind) { return instantiate(x, y, kind.index, true); }

Instance* Game::create_on_layer(double x, double y, std::string_view layer_name, Kind kind) {
    Instance* i = instantiate(x, y, kind.index, false);
    if (RoomLayer* l = layer(layer_name)) i->depth = l->depth;
    i->on_create();
    return i;
}

Instance* Game::create_at_depth(double x, double y, double depth, Kind kind) {
    Instance* i = instantiate(x, y, kind.index, false);
    if (!i) return nullptr;
    i->depth = depth;
    i->on_create();
    return i;
}

void Game::destroy(Instance& inst, bool run_handler) {
    if (!inst.alive_) return;
    inst.alive_ = false;  // from here on no query sees it
    ++dead_in_storage_;
    if (run_handler) inst.on_destroy();
    inst.on_cleanup();
    inst.removed_ = true;
}

void Game::destroy_all(Kind kind, bool run_handler) {
    for (Instance* i : all(kind)) destroy(*i, run_handler);
}

Instance* Game::find_id(std::int64_t id) const {
    auto it = by_id_.find(id);
    if (it == by_id_.end() || !it->second->alive_ || !it->second->active_) return nullptr;
    return it->second;
}

Instance* lookup_instance(std::uint64_t game_serial, std::int64_t id) {
    for (Game* g : g_live_games)
        if (g->serial() == game_serial) return g->lookup(id);
    return nullptr;
}

Instance* Game::lookup(std::int64_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() || !it->second->alive_ ? nullptr : it->second;
}

void Game::purge() {
    if (dead_in_storage_ == 0) return;
    dead_in_storage_ = 0;
    for (auto& list : by_type_)
        list.erase(std::remove_if(list.begin(), list.end(), [](Instance* i) { return i->removed_; }), list.end());
    for (auto it = by_id_.begin(); it != by_id_.end();)
        it = it->second->removed_ ? by_id_.erase(it) : std::next(it);
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(), [](auto& up) { return up->removed_; }),
                     instances_.end());
}

namespace {
std::vector<std::vector<Instance*>>& list_pool() {
    thread_local std::vector<std::vector<Instance*>> pool;
    return pool;
}
}  // namespace

InstanceList::InstanceList() {
    auto& pool = list_pool();
    if (!pool.empty()) {
        v_ = std::move(pool.back());
        pool.pop_back();
    }
    v_.clear();
}

InstanceList::~InstanceList() {
    if (!owned_) return;
    v_.clear();
    list_pool().push_back(std::move(v_));
}

InstanceList Game::live_snapshot() const {
    InstanceList out;
    auto& v = out.items();
    v.reserve(instances_.size());
    // Most frames destroy nothing before a phase starts: then every stored
    // instance is live, and the list is the storage's own order.
    if (dead_in_storage_ == 0) {
        v.resize(instances_.size());
        for (std::size_t n = 0; n < instances_.size(); ++n) v[n] = instances_[n].get();
        return out;
    }
    for (auto& up : instances_)
        if (up->alive_) v.push_back(up.get());
    return out;
}

template <class F>
Instance* Game::first_where(Kind kind, F&& f) const {
    auto pass = [&](Instance* i) { return i->alive_ && i->active_ && f(i); };
    if (kind.index == Kind::kAll) {
        for (auto& up : instances_)
            if (pass(up.get())) return up.get();
        return nullptr;
    }
    const ObjectType* t = TypeRegistry::get().type(kind.index);
    if (!t) return nullptr;
    if (t->descendants.size() == 1) {
        const int d = t->descendants.front();
        if (d >= static_cast<int>(by_type_.size())) return nullptr;
        for (Instance* i : by_type_[d])
            if (pass(i)) return i;
        return nullptr;
    }
    InstanceList list;
    auto& v = list.items();
    for (int d : t->descendants) {
        if (d >= static_cast<int>(by_type_.size())) continue;
        for (Instance* i : by_type_[d])
            if (i->alive_ && i->active_) v.push_back(i);
    }
    std::sort(v.begin(), v.end(), [](Instance* a, Instance* b) { return a->id_ < b->id_; });
    for (Instance* i : v)
        if (f(i)) return i;
    return nullptr;
}

bool Game::candidate(const Instance* i, int kind) const {
    return i->alive_ && i->active_ && TypeRegistry::get().is_a(i->type_, kind);
}

InstanceList Game::all(Kind kind) const {
    InstanceList list;
    auto& out = list.items();
    if (kind.index == Kind::kAll) {
        for (auto& up : instances_)
            if (up->alive_ && up->active_) out.push_back(up.get());
        return list;
    }
    const ObjectType* t = TypeRegistry::get().type(kind.index);
    if (!t) return list;
    for (int d : t->descendants) {
        if (d >= static_cast<int>(by_type_.size())) continue;
        for (Instance* i : by_type_[d])
            if (i->alive_ && i->active_) out.push_back(i);
    }
    if (t->descendants.size() > 1)
        std::sort(out.begin(), out.end(), [](Instance* a, Instance* b) { return a->id_ < b->id_; });
    return list;
}

bool Game::exists(Kind kind) const {
    if (kind.index == Kind::kAll) {
        for (auto& up : instances_)
            if (up->alive_ && up->active_) return true;
        return false;
    }
    const ObjectType* t = TypeRegistry::get().type(kind.index);
    if (!t) return false;
    for (int d : t->descendants) {
        if (d >= static_cast<int>(by_type_.size())) continue;
        for (Instance* i : by_type_[d])
            if (i->alive_ && i->active_) return true;
    }
    return false;
}

int Game::count(Kind kind) const {
    int n = 0;
    first_where(kind, [&](Instance*) {
        ++n;
        return false;
    });
    return n;
}

Instance* Game::first(Kind kind) const {
    return first_where(kind, [](Instance*) { return true; });
}

Instance* Game::nth(Kind kind, int n) const {
    auto v = all(kind);
    return (n >= 0 && n < static_cast<int>(v.size())) ? v[n] : nullptr;
}

namespace {
geom::Box box_of(const Instance& i) {
    auto b = i.bbox();
    return {b.left, b.top, b.right, b.bottom};
}
}  // namespace

Instance* Game::nearest(double x, double y, Kind kind) const {
    Instance* best = nullptr;
    double bd = 0;
    first_where(kind, [&](Instance* i) {
        double d = geom::box_gap(box_of(*i), geom::Box{x, y, x, y});
        if (!best || d < bd) best = i, bd = d;
        return false;
    });
    return best;
}

Instance* Game::nearest(const Instance& from, Kind kind) const {
    Instance* best = nullptr;
    double bd = 0;
    const geom::Box me = box_of(from);
    first_where(kind, [&](Instance* i) {
        if (i == &from) return false;
        double d = geom::box_gap(me, box_of(*i));
        if (!best || d < bd) best = i, bd = d;
        return false;
    });
    return best;
}

Instance* Game::furthest(double x, double y, Kind kind) const {
    Instance* best = nullptr;
    double bd = 0;
    first_where(kind, [&](Instance* i) {
        double d = geom::box_gap(box_of(*i), geom::Box{x, y, x, y});
        if (!best || d > bd) best = i, bd = d;
        return false;
    });
    return best;
}

Instance* Game::collision_point(double x, double y, Kind kind, const Instance* notme) const {
    return first_where(kind, [&](Instance* i) {
        if (i == notme || !shape_may_meet(*i, geom::Box{x, y, x, y}, assets_)) return false;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid || !s.box.contains(x, y)) return false;
        return s.rect || geom::point_in_polygon(s.poly, x, y);
    });
}

bool Game::point_on(const Instance& i, double x, double y) const {
    const Shape& s = instance_shape(i, i.x, i.y, assets_);
    if (!s.valid || !s.box.contains(x, y)) return false;
    return s.rect || geom::point_in_polygon(s.poly, x, y);
}

Instance* Game::collision_rectangle(double x1, double y1, double x2, double y2, Kind kind,
                                    const Instance* notme) const {
    Shape r;
    r.valid = true;
    r.box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    r.poly = {{r.box.left, r.box.top}, {r.box.right, r.box.top}, {r.box.right, r.box.bottom}, {r.box.left, r.box.bottom}};
    return first_where(kind, [&](Instance* i) {
        return i != notme && shape_may_meet(*i, r.box, assets_) &&
               shapes_overlap(r, instance_shape(*i, i->x, i->y, assets_));
    });
}

Instance* Game::collision_line(double x1, double y1, double x2, double y2, Kind kind, const Instance* notme) const {
    geom::Box lb{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1e-9, std::max(y1, y2) + 1e-9};
    return first_where(kind, [&](Instance* i) {
        if (i == notme || !shape_may_meet(*i, lb, assets_)) return false;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid || !s.box.overlaps(lb)) return false;
        return geom::segment_hits_polygon({x1, y1}, {x2, y2}, s.poly);
    });
}

Instance* Game::collision_circle(double x, double y, double r, Kind kind, const Instance* notme) const {
    geom::Box cb{x - r, y - r, x + r, y + r};
    return first_where(kind, [&](Instance* i) {
        if (i == notme || !shape_may_meet(*i, cb, assets_)) return false;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid || !s.box.overlaps(cb)) return false;
        return geom::circle_hits_polygon(x, y, r, s.poly);
    });
}

std::vector<Instance*> Game::instances_place(const Instance& self, double x, double y, Kind kind) const {
    std::vector<Instance*> out;
    const Shape& me = instance_shape(self, x, y, assets_);
    if (!me.valid) return out;
    first_where(kind, [&](Instance* i) {
        if (i != &self && shape_may_meet(*i, me.box, assets_) && shapes_overlap(me, instance_shape(*i, i->x, i->y, assets_)))
            out.push_back(i);
        return false;
    });
    return out;
}

Instance* Game::solid_place(const Instance& self, double x, double y) const {
    const Shape& me = instance_shape(self, x, y, assets_);
    if (!me.valid) return nullptr;
    return first_where(Kind::all(), [&](Instance* i) {
        return i != &self && i->solid && shape_may_meet(*i, me.box, assets_) &&
               shapes_overlap(me, instance_shape(*i, i->x, i->y, assets_));
    });
}

Instance* Game::instance_place(const Instance& self, double x, double y, Kind kind) const {
    const Shape& me = instance_shape(self, x, y, assets_);
    if (!me.valid) return nullptr;
    return first_where(kind, [&](Instance* i) {
        return i != &self && shape_may_meet(*i, me.box, assets_) &&
               shapes_overlap(me, instance_shape(*i, i->x, i->y, assets_));
    });
}

bool Game::overlaps(const Instance& a, const Instance& b) const {
    return shapes_overlap(instance_shape(a, a.x, a.y, assets_), instance_shape(b, b.x, b.y, assets_));
}

double Game::box_distance(const Instance& a, const Instance& b) const { return geom::box_gap(box_of(a), box_of(b)); }

int Game::instance_count() const {
    int n = 0;
    for (auto& up : instances_)
        if (up->alive_ && up->active_) ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Deactivation

void Game::deactivate(Kind kind) {
    for (Instance* i : all(kind)) i->active_ = false;
}

void Game::deactivate_all(const Instance* notme) {
    for (auto& up : instances_)
        if (up->alive_ && up.get() != notme) up->active_ = false;
}

void Game::activate(Kind kind) {
    // Reaches instances that no query sees any more: walk storage, not queries.
    for (auto& up : instances_)
        if (up->alive_ && !up->active_ && TypeRegistry::get().is_a(up->type_, kind.index)) up->active_ = true;
}

void Game::activate_all() {
    for (auto& up : instances_)
        if (up->alive_) up->active_ = true;
}

void Game::deactivate_instance(Instance& i) { i.active_ = false; }
void Game::activate_instance(Instance& i) {
    if (i.alive_) i.active_ = true;
}

void Game::deactivate_region(double left, double top, double w, double h, bool inside) {
    geom::Box r{left, top, left + w, top + h};
    for (auto& up : instances_) {
        if (!up->alive_ || !up->active_) continue;
        auto b = up->bbox();
        bool in = geom::Box{b.left, b.top, b.right + 1e-9, b.bottom + 1e-9}.overlaps(r);
        if (in == inside) up->active_ = false;
    }
}

void Game::activate_region(double left, double top, double w, double h, bool inside) {
    geom::Box r{left, top, left + w, top + h};
    for (auto& up : instances_) {
        if (!up->alive_ || up->active_) continue;
        auto b = up->bbox();
        bool in = geom::Box{b.left, b.top, b.right + 1e-9, b.bottom + 1e-9}.overlaps(r);
        if (in == inside) up->active_ = true;
    }
}

// ---------------------------------------------------------------------------
// Views and coordinates

Point Game::gui_to_room(double gx, double gy) const {
    if (!views_enabled_) return {gx, gy};
    // A point on another visible view's port is a point on what that view
    // shows; views are drawn in index order, so the highest one is on top.
    int on = 0;
    for (int i = kViews - 1; i >= 1 && on == 0; --i) {
        const View& o = views_[i];
        if (o.visible && o.port_w > 0 && o.port_h > 0 && gx >= o.port_x && gx < o.port_x + o.port_w &&
            gy >= o.port_y && gy < o.port_y + o.port_h)
            on = i;
    }
    const View& v = views_[on];
    double fx = v.port_w != 0 ? (gx - v.port_x) / v.port_w : 0;
    double fy = v.port_h != 0 ? (gy - v.port_y) / v.port_h : 0;
    return {v.x + fx * v.w, v.y + fy * v.h};
}

Point Game::room_to_gui(double rx, double ry) const {
    const View& v = views_[0];
    if (!views_enabled_) return {rx, ry};
    double fx = v.w != 0 ? (rx - v.x) / v.w : 0;
    double fy = v.h != 0 ? (ry - v.y) / v.h : 0;
    return {v.port_x + fx * v.port_w, v.port_y + fy * v.port_h};
}

// ---------------------------------------------------------------------------
// Input

int Game::first_released() const {
    for (int f = 0; f < kTouchPoints; ++f)
        if (touches_[f].released) return f;
    return -1;
}

void Game::deliver_touch(const TouchEvent& e, bool on_instance) {
    for (Instance* i : live_snapshot()) {
        if (!i->exists() || !i->active()) continue;
        if (on_instance) {
            const Shape& s = instance_shape(*i, i->x, i->y, assets_);
            if (!s.valid || !s.box.contains(e.rx, e.ry)) continue;
            if (!s.rect && !geom::point_in_polygon(s.poly, e.rx, e.ry)) continue;
        }
        i->on_touch(e);
    }
}

void Game::deliver_gesture(const GestureEvent& e) {
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_gesture(e);
}

void Game::process_input() {
    for (auto& t : touches_) t.pressed = t.released = false;
    // A finger let go in the frame it came down was kept held through that
    // frame's steps; it lets go now.
    for (auto& t : touches_)
        if (t.release_pending) t.held = t.release_pending = false;
    std::vector<RawInput> raw;
    if (services_.input) services_.input->poll(frame_, raw);
    raw.insert(raw.end(), pending_input_.begin(), pending_input_.end());
    pending_input_.clear();

    std::unordered_set<int> dragged_this_frame;
    for (const RawInput& r : raw) {
        if (r.type == RawInput::Type::Quit) {
            end_game();
            return;
        }
        if (r.type == RawInput::Type::KeyDown && r.key == Key::Fullscreen) {
            // The window's business, never the game's.
            if (services_.renderer) services_.renderer->set_fullscreen(!services_.renderer->fullscreen());
            continue;
        }
        bool taken = (services_.dialogs && services_.dialogs->showing() && services_.dialogs->input(*this, r)) ||
                     (services_.ads && services_.ads->showing() && services_.ads->input(*this, r));
        if (taken) {
            // A finger lifted over an overlay still lets go, or a stick held
            // when the overlay opened would stay held after it closed.
            if (r.type == RawInput::Type::Up) {
                TouchPoint& t = touches_[std::clamp(r.finger, 0, kTouchPoints - 1)];
                t.held = t.dragging = false;
            }
            continue;
        }
        int f = std::clamp(r.finger, 0, kTouchPoints - 1);
        TouchPoint& t = touches_[f];
        Point rp = gui_to_room(r.gx, r.gy);
        TouchEvent te{TouchEvent::Type::Press, f, r.gx, r.gy, rp.x, rp.y};
        switch (r.type) {
            case RawInput::Type::Down: {
                t.held = true;
                t.release_pending = false;
                t.pressed = true;
                t.gx = t.start_gx = t.last_drag_gx = r.gx;
                t.gy = t.start_gy = t.last_drag_gy = r.gy;
                t.down_frame = frame_;
                t.dragging = false;
                last_touch_ = f;
                te.type = TouchEvent::Type::Press;
                deliver_touch(te, true);
                te.type = TouchEvent::Type::GlobalPress;
                deliver_touch(te, false);
                break;
            }
            case RawInput::Type::Move: {
                if (!t.held || t.release_pending) break;
                t.gx = r.gx;
                t.gy = r.gy;
                last_touch_ = f;
                if (!t.dragging && geom::point_distance(t.start_gx, t.start_gy, r.gx, r.gy) >= kDragThreshold) {
                    t.dragging = true;
                    GestureEvent g{GestureEvent::Type::DragStart, f, r.gx, r.gy, rp.x, rp.y, 0, 0, t.start_gx, t.start_gy};
                    deliver_gesture(g);
                    dragged_this_frame.insert(f);
                }
                break;
            }
            case RawInput::Type::Up: {
                if (!t.held || t.release_pending) break;
                t.gx = r.gx;
                t.gy = r.gy;
                // Pressed and released in one frame (a fast click, a touchpad
                // tap): the release and the tap come now, but the finger stays
                // held through this frame's steps, so whatever acts on a held
                // touch sees it; it lets go at the next input phase.
                if (t.pressed) t.release_pending = true;
                else t.held = false;
                t.released = true;
                last_touch_ = f;
                te.type = TouchEvent::Type::Release;
                deliver_touch(te, true);
                te.type = TouchEvent::Type::GlobalRelease;
                deliver_touch(te, false);
                if (t.dragging) {
                    GestureEvent g{GestureEvent::Type::DragEnd, f, r.gx, r.gy, rp.x, rp.y,
                                   r.gx - t.last_drag_gx, r.gy - t.last_drag_gy, t.start_gx, t.start_gy};
                    deliver_gesture(g);
                    t.dragging = false;
                } else if (frame_ - t.down_frame <= kTapFrames) {
                    GestureEvent g{GestureEvent::Type::Tap, f, r.gx, r.gy, rp.x, rp.y, 0, 0, t.start_gx, t.start_gy};
                    deliver_gesture(g);
                }
                break;
            }
            case RawInput::Type::KeyDown:
                for (Instance* i : live_snapshot())
                    if (i->exists() && i->active()) i->on_key(r.key, r.ch);
                break;
            default: break;
        }
        if (!running_) return;
    }
    // A drag reports every frame while the finger stays down.
    for (int f = 0; f < kTouchPoints; ++f) {
        TouchPoint& t = touches_[f];
        if (!t.held || !t.dragging || dragged_this_frame.count(f)) continue;
        Point rp = gui_to_room(t.gx, t.gy);
        GestureEvent g{GestureEvent::Type::Dragging, f, t.gx, t.gy, rp.x, rp.y,
                       t.gx - t.last_drag_gx, t.gy - t.last_drag_gy, t.start_gx, t.start_gy};
        t.last_drag_gx = t.gx;
        t.last_drag_gy = t.gy;
        deliver_gesture(g);
    }
}

// ---------------------------------------------------------------------------
// Collisions: a sweep along x keeps 2,000 movers from testing every pair.

bool Game::entries_overlap(const CollisionEntry& a, const CollisionEntry& b) const {
    if (!a.box.overlaps(b.box)) return false;
    if (a.rect && b.rect) return true;
    return geom::polygons_overlap(std::span<const Point>(col_points_.data() + a.first, a.count),
                                  std::span<const Point>(col_points_.data() + b.first, b.count));
}

void Game::run_collisions() {
    auto live = live_snapshot();
    const TypeRegistry& types = TypeRegistry::get();
    bool any = false;
    for (Instance* i : live)
        if (i->active_ && !types.type(i->type_)->collides.empty()) {
            any = true;
            break;
        }
    if (!any) return;
    // Each shape as it stands at the start of the pass: a handler that moves
    // an instance does not change the pairs the pass tests after it.
    auto& entries = col_entries_;
    auto& points = col_points_;
    entries.clear();
    points.clear();
    for (Instance* i : live) {
        if (!i->active_) continue;
        const Shape& s = instance_shape(*i, i->x, i->y, assets_);
        if (!s.valid) continue;
        entries.push_back({i, s.box, s.rect, static_cast<std::uint32_t>(points.size()),
                           static_cast<std::uint32_t>(s.poly.size()), i->id_});
        points.insert(points.end(), s.poly.begin(), s.poly.end());
    }
    const int n_entries = static_cast<int>(entries.size());
    // Broad phase: sweep the boxes along x. Every pair whose boxes overlap is
    // found (and no other), and only such pairs can touch, so the events are
    // those a test of every pair would give, in the same order.
    auto by_left = [](const SweepBox& p, const SweepBox& q) {
        return p.box.left < q.box.left || (p.box.left == q.box.left && p.n < q.n);
    };
    auto& order = col_order_;
    auto& fresh = col_new_;
    order.clear();
    fresh.clear();
    // Last pass's order first (those still here, in the places they had),
    // then the newcomers: the sort then has little left to do.
    // Both lists run in creation order, so one walk pairs them.
    auto& slots = col_slots_;
    slots.assign(col_last_count_, -1);
    std::size_t last = 0;
    const std::size_t n_last = col_last_ids_.size();
    for (int n = 0; n < n_entries; ++n) {
        const geom::Box& b = entries[n].box;
        // A box with a NaN edge overlaps nothing (and would upset the sort).
        if (!(b.left == b.left && b.right == b.right && b.top == b.top && b.bottom == b.bottom)) continue;
        while (last < n_last && col_last_ids_[last] < entries[n].id) ++last;
        if (last < n_last && col_last_ids_[last] == entries[n].id && col_last_rank_[last] < slots.size() &&
            slots[col_last_rank_[last]] < 0)
            slots[col_last_rank_[last]] = n;
        else
            fresh.push_back({b, n});
    }
    for (int n : slots)
        if (n >= 0) order.push_back({entries[n].box, n});
    sort_nearly_sorted(order, by_left);
    if (!fresh.empty()) {
        std::sort(fresh.begin(), fresh.end(), by_left);
        col_merged_.clear();
        std::merge(order.begin(), order.end(), fresh.begin(), fresh.end(), std::back_inserter(col_merged_), by_left);
        order.swap(col_merged_);
    }
    col_last_count_ = order.size();
    auto& rank = col_rank_;
    rank.assign(n_entries, static_cast<std::uint32_t>(order.size()));  // swept by none: no place
    for (std::size_t k = 0; k < order.size(); ++k) rank[order[k].n] = static_cast<std::uint32_t>(k);
    col_last_ids_.resize(n_entries);
    for (int n = 0; n < n_entries; ++n) col_last_ids_[n] = entries[n].id;
    col_last_rank_.swap(rank);
    // Each entry's partners, oldest first, as the events run.
    auto& pairs = col_pairs_;
    pairs.clear();
    if (plain_collisions_) {
        for (int n = 0; n < n_entries; ++n)
            for (int m = n + 1; m < n_entries; ++m) pairs.emplace_back(n, m);
    } else {
        const SweepBox* box = order.data();
        const std::size_t n_boxes = order.size();
        auto& hits = col_slots_;
        for (std::size_t i = 0; i < n_boxes; ++i) {
            const geom::Box a = box[i].box;
            std::size_t end = i + 1;
            while (end < n_boxes && box[end].box.left < a.right) ++end;
            if (end == i + 1) continue;
            // Few of the boxes along x meet in y too: the test is made for
            // each without a branch, the hits kept by moving the end on.
            if (hits.size() < end - i) hits.resize(2 * (end - i));
            int* out = hits.data();
            std::size_t k = 0;
            for (std::size_t j = i + 1; j < end; ++j) {
                const geom::Box& b = box[j].box;
                out[k] = box[j].n;
                k += (a.left < b.right) & (b.left < a.right) & (a.top < b.bottom) & (b.top < a.bottom);
            }
            for (std::size_t h = 0; h < k; ++h) pairs.emplace_back(box[i].n, out[h]);
        }
    }
    auto& start = col_partner_start_;
    auto& partners = col_partners_;
    auto& fill = col_slots_;
    start.assign(n_entries + 1, 0);
    for (auto [n, m] : pairs) ++start[n + 1], ++start[m + 1];
    for (int n = 0; n < n_entries; ++n) start[n + 1] += start[n];
    partners.resize(start[n_entries]);
    fill.assign(start.begin(), start.end() - 1);
    for (auto [n, m] : pairs) {
        partners[fill[n]++] = m;
        partners[fill[m]++] = n;
    }
    for (int n = 0; n < n_entries; ++n) std::sort(partners.begin() + start[n], partners.begin() + start[n + 1]);

    for (int n = 0; n < n_entries; ++n) {
        if (start[n] == start[n + 1]) continue;
        Instance* a = entries[n].inst;
        const auto& kinds = types.type(a->type_)->collides;
        for (int kind : kinds) {
            for (int k = start[n]; k < start[n + 1]; ++k) {
                if (!a->alive_ || !a->active_) break;
                const int m = partners[k];
                Instance* o = entries[m].inst;
                if (!o->alive_ || !o->active_ || !types.is_a(o->type_, kind)) continue;
                if (entries_overlap(entries[n], entries[m])) a->on_collision(*o, kind);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing

void Game::run_draw() {
    // Emptied, not made anew: the lists keep their room from frame to frame.
    frame_out_.world.clear();
    frame_out_.gui.clear();
    frame_out_.views.clear();
    frame_out_.background = room_.background;
    frame_out_.draw_background = room_.draw_background;
    frame_out_.room = room_.name;
    for (int v = 0; v < kViews; ++v) {
        const View& src = views_[v];
        if (!src.visible) continue;
        if (!views_enabled_ && v != 0) continue;
        ViewFrame vf;
        vf.index = v;
        if (views_enabled_) {
            vf.x = src.x, vf.y = src.y, vf.w = src.w, vf.h = src.h;
            vf.port_x = src.port_x, vf.port_y = src.port_y, vf.port_w = src.port_w, vf.port_h = src.port_h;
            vf.angle = src.angle;
        }
        frame_out_.views.push_back(vf);
    }

    using Item = DrawItem;
    auto& items = draw_items_;
    items.clear();
    for (auto& up : instances_)
        if (up->alive_ && up->active_ && up->visible) items.push_back({up->depth, up->id_, 0, up.get(), 0});
    // The effects made behind the objects go just behind the deepest
    // instance drawn, so they stay in front of the room's background layers
    // (a sky at any depth) and behind everything that stands in the room.
    // With nothing drawn they go in front of every layer, still behind the
    // effects made above.
    double behind = ParticleWorld::kEffectsAboveDepth;
    for (std::size_t n = 0; n < items.size(); ++n)
        if (n == 0 || items[n].depth > behind) behind = items[n].depth;
    for (auto& [sys, d] : particles_->systems_by_depth()) {
        if (sys == ParticleWorld::kEffectsBelow) items.push_back({behind, -1, 1, nullptr, sys});
        else items.push_back({d, 0, 1, nullptr, sys});
    }
    for (int n = 0; n < static_cast<int>(room_.layers.size()); ++n)
        if (room_.layers[n].visible && !room_.layers[n].sprite.empty())
            items.push_back({room_.layers[n].depth, -1000000 + n, 2, nullptr, n});
    // Further back first; equals in the order they were listed (a sort that
    // needs no extra room, unlike a stable one).
    auto by_depth = [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    };
    for (std::size_t n = 0; n < items.size(); ++n) items[n].seq = static_cast<int>(n);
    sort_nearly_sorted(items, by_depth);

    in_draw_ = true;
    set_draw_target(&frame_out_.world);
    // Layers may be removed by a draw handler: copy what is drawn now.
    auto& layers = draw_layers_;
    layers = room_.layers;
    for (const Item& it : items) {
        if (it.kind == 0) {
            if (!it.inst->alive_ || !it.inst->active_ || !it.inst->visible) continue;
            font = 0, colour = colors::white, alpha = 1, halign = HAlign::Left, valign = VAlign::Top;
            it.inst->on_draw();
            set_blend(Blend::Normal);
        } else if (it.kind == 1) {
            particles_->draw(it.index, frame_out_.world);
        } else {
            const RoomLayer& l = layers[it.index];
            int spr = assets_.sprite_index(l.sprite);
            if (spr < 0) continue;
            if (l.stretch) {
                const SpriteInfo* si = assets_.sprite(spr);
                SpriteCmd c;
                c.sprite = spr;
                c.x = si->xorigin * room_.width / si->width;
                c.y = si->yorigin * room_.height / si->height;
                c.xscale = room_.width / si->width;
                c.yscale = room_.height / si->height;
                c.color = l.colour;
                c.alpha = l.alpha;
                frame_out_.world.push_back(c);
            } else {
                TiledCmd c;
                c.sprite = spr;
                c.x = l.x, c.y = l.y, c.xscale = l.xscale, c.yscale = l.yscale;
                c.htile = l.htile, c.vtile = l.vtile, c.color = l.colour, c.alpha = l.alpha;
                frame_out_.world.push_back(c);
            }
        }
    }
    // Listed again, in the same depth order: an instance made by a draw
    // handler takes this frame's draw GUI.
    auto& gui = gui_items_;
    gui.clear();
    for (auto& up : instances_)
        if (up->alive_ && up->active_ && up->visible) gui.push_back({up->depth, up->id_, 0, up.get(), 0});
    for (std::size_t n = 0; n < gui.size(); ++n) gui[n].seq = static_cast<int>(n);
    sort_nearly_sorted(gui, by_depth);
    set_draw_target(&frame_out_.gui);
    for (const Item& it : gui) {
        if (!it.inst->alive_ || !it.inst->active_ || !it.inst->visible) continue;
        font = 0, colour = colors::white, alpha = 1, halign = HAlign::Left, valign = VAlign::Top;
        it.inst->on_draw_gui();
        set_blend(Blend::Normal);
    }
    if (services_.ads && services_.ads->showing()) services_.ads->draw(*this, frame_out_.gui);
    if (services_.dialogs && services_.dialogs->showing()) services_.dialogs->draw(*this, frame_out_.gui);
    set_draw_target(&scratch_);
    scratch_.clear();
    in_draw_ = false;
}

void Game::draw_sprite(int sprite, double frame, double x, double y) {
    draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, colors::white, alpha);
}

void Game::draw_sprite_ext(int sprite, double frame, double x, double y, double xs, double ys, double angle, Color c,
                           double a) {
    if (!draw_target_ || sprite < 0) return;
    const SpriteInfo* si = assets_.sprite(sprite);
    int n = si ? std::max(1, si->frames) : 1;
    int f = static_cast<int>(std::floor(frame));
    f = ((f % n) + n) % n;
    draw_target_->emplace_back(std::in_place_type<SpriteCmd>, SpriteCmd{sprite, f, x, y, xs, ys, angle, c, a});
}

void Game::draw_instance(Instance& i) {
    if (!i.alive_) return;
    i.on_draw();
}

void Game::draw_text(double x, double y, std::string text) { draw_text_ext(x, y, std::move(text), 1, 1, 0); }

void Game::draw_text_ext(double x, double y, std::string text, double xs, double ys, double angle) {
    if (!draw_target_) return;
    TextCmd t;
    t.font = font;
    t.text = std::move(text);
    t.x = x, t.y = y, t.halign = halign, t.valign = valign, t.color = colour, t.alpha = alpha;
    t.xscale = xs, t.yscale = ys, t.angle = angle;
    draw(std::move(t));
}

void Game::draw_rect(double x1, double y1, double x2, double y2, bool outline) {
    draw_rect_colour(x1, y1, x2, y2, colour, colour, colour, colour, outline);
}

void Game::draw_rect_colour(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                            bool outline) {
    if (!draw_target_) return;
    RectCmd r;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.c[0] = c1, r.c[1] = c2, r.c[2] = c3, r.c[3] = c4;
    r.alpha = alpha;
    r.outline = outline;
    draw(r);
}

void Game::draw_line(double x1, double y1, double x2, double y2, double width) {
    draw_line_colour(x1, y1, x2, y2, width, colour, colour);
}

void Game::draw_line_colour(double x1, double y1, double x2, double y2, double width, Color c1, Color c2) {
    if (!draw_target_) return;
    draw(LineCmd{x1, y1, x2, y2, width, c1, c2, alpha});
}

void Game::draw_circle(double x, double y, double r, bool outline) {
    if (!draw_target_) return;
    draw(CircleCmd{x, y, r, colour, colour, alpha, outline});
}

void Game::draw_light(double x, double y, double radius, Color c, double a) {
    if (!draw_target_) return;
    draw(LightCmd{x, y, radius, c, a});
}

void Game::draw_flash(Color c, double a) {
    if (!draw_target_) return;
    draw(FlashCmd{c, a});
}

void Game::set_blend(Blend b) {
    // The blending a list already has is not said again: a handler that
    // leaves it as it was adds nothing for the renderer to play.
    if (draw_target_ && b != blend_now_) draw(BlendCmd{b});
}

double Game::text_width(std::string_view text) const {
    return services_.renderer ? services_.renderer->text_width(font, std::string(text)) : 0;
}

double Game::text_height(std::string_view text) const {
    return services_.renderer ? services_.renderer->text_height(font, std::string(text)) : 0;
}

// ---------------------------------------------------------------------------
// Audio

SoundHandle Game::play_sound(std::string_view name, bool loop, int priority, double gain) {
    int s = assets_.sound_index(name);
    if (s < 0 || !services_.audio) return 0;
    return services_.audio->play(s, loop, priority, std::max(0.0, gain), 1.0);
}

SoundHandle Game::play_room_sound(std::string_view name, bool loop, int priority, double gain) {
    const SoundHandle h = play_sound(name, loop, priority, gain);
    if (!h) return h;
    // Finished one-shots need no stopping; dropping them keeps the list short.
    std::erase_if(room_sounds_, [this](SoundHandle k) { return !services_.audio->is_playing(k); });
    room_sounds_.push_back(h);
    return h;
}

bool Game::sound_playing(std::string_view name) const {
    const int s = assets_.sound_index(name);
    return s >= 0 && services_.audio && services_.audio->is_sound_playing(s);
}

void Game::stop_sound(std::string_view name) {
    const int s = assets_.sound_index(name);
    if (s >= 0 && services_.audio) services_.audio->stop_sound(s);
}

// ---------------------------------------------------------------------------
// Room-file fields and the state dump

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

class FieldWriter : public FieldVisitor {
public:
    explicit FieldWriter(const ValueMap& m) : m_(m) {}
    void field(std::string_view n, double& v) override {
        if (auto* x = find(n)) v = x->number();
    }
    void field(std::string_view n, int& v) override {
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

void Game::apply_fields(Instance& i, const ValueMap& fields) {
    for (auto& [k, v] : fields) {
        double d = v.number();
        if (k == "image_xscale") i.image_xscale = d;
        else if (k == "image_yscale") i.image_yscale = d;
        else if (k == "image_angle") i.image_angle = d;
        else if (k == "image_index") i.image_index = d;
        else if (k == "image_speed") i.image_speed = d;
        else if (k == "image_alpha") i.image_alpha = d;
        else if (k == "depth") i.depth = d;
        else if (k == "visible") i.visible = d != 0;
        else if (k == "solid") i.solid = d != 0;
        else if (k == "speed") i.set_speed(d);
        else if (k == "direction") i.set_direction(d);
        else if (k == "sprite") i.sprite_index = assets_.sprite_index(v.text());
    }
    FieldWriter w(fields);
    i.fields(w);
}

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
