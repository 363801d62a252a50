/*
 * Keeps each instance in three places that have to agree: the owning storage, a list per type and
 * a map by id. instantiate fills all three, destroy only marks the instance dead so that pointers
 * held by running loops stay valid, and purge later takes it out of all three. live_snapshot
 * copies the live pointers into a pooled InstanceList, so storage can grow while a loop walks the
 * copy.
 */
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/game.hpp"

namespace sortie {

// Where instances live: made, found by id, destroyed, and freed at the end of
// the frame; and the pooled lists every loop over them takes.

void Game::type_list_add(Instance* i) {
    if (static_cast<int>(by_type_.size()) <= i->type_) by_type_.resize(i->type_ + 1);
    by_type_[i->type_].push_back(i);
}

Instance* Game::instantiate(double x, double y, int t, bool run_create, const ValueMap* fields) {
    if (auto& list = TypeRegistry::get(); !list.finalized()) list.finalize();
    if (!types_.finalized()) types_.finalize();
    const ObjectType* type = types_.type(t);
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
        // Runs once the instance is in all the lists, so that its create code can already find it.
        // That code may destroy the instance, hence the exists check; fields come afterwards and
        // so override what it set.
        i->on_create();
        if (fields && i->exists()) apply_fields(*i, *fields);
    }
    return i;
}

Instance* Game::create(double x, double y, Kind kind) { return instantiate(x, y, kind.index, true); }

Instance* Game::create_on_layer(double x, double y, std::string_view layer_name, Kind kind) {
    Instance* i = instantiate(x, y, kind.index, false);
    // Set before on_create so that the create code sees the layer's depth; an unknown layer name
    // leaves the type's own.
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
    // A second call, such as one from the destroy handler itself, ends here, so the handlers run
    // once.
    if (!inst.alive_) return;
    inst.alive_ = false;  // from here on no query sees it
    ++dead_in_storage_;
    if (run_handler) inst.run_destroy();
    inst.on_cleanup();
    // Set last, because purge frees only what carries this mark: an instance whose handlers are
    // still running stays in memory.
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

Instance* Game::lookup(std::int64_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() || !it->second->alive_ ? nullptr : it->second;
}

void Game::purge() {
    if (dead_in_storage_ == 0) return;
    dead_in_storage_ = 0;
    // The type lists and the id map read removed_ through raw pointers, so they have to be cleaned
    // before instances_ frees the objects.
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

// Takes a used buffer from the pool with its capacity intact, which saves an allocation per loop;
// nested loops each take their own.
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

// Instances created later aren't in the list, and ones destroyed later still are, so a loop over
// it has to check that each is still alive.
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

}  // namespace sortie
