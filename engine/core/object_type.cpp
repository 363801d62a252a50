#include "engine/object_type.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/game.hpp"

namespace sortie {

TypeRegistry& TypeRegistry::get() {
    static TypeRegistry reg;
    return reg;
}

std::string class_name_of(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && plain ? plain.get() : t.name();
    for (std::string_view cut : {"sortie::", "(anonymous namespace)::"})
        for (auto at = s.find(cut); at != std::string::npos; at = s.find(cut)) s.erase(at, cut.size());
    return s;
}

int TypeRegistry::number_for(std::string_view name) {
    if (list_) return list_->number_for(name);
    auto it = names_.find(name);
    if (it != names_.end()) return it->second;
    const int n = static_cast<int>(types_.size());
    types_.emplace_back();  // no definition in the list until one is registered
    names_.emplace(std::string(name), n);
    return n;
}

void TypeRegistry::touch(ObjectType& t) {
    dirty_ = true;
    if (!list_) t.changed = ++changes_;
}

TypeDef TypeRegistry::add_factory(std::string_view name, std::function<std::unique_ptr<Instance>()> make,
                                  std::source_location at) {
    const int n = number_for(name);
    if (list_) {
        sync();
        if (types_.size() <= static_cast<std::size_t>(n)) types_.resize(n + 1);
        if (own_.size() < types_.size()) own_.resize(types_.size());
        own_[n] = true;
    }
    auto& slot = types_[n];
    if (!slot) slot = std::make_unique<ObjectType>();
    // Registering a name again replaces its definition but keeps its number,
    // so instances and room files that refer to it stay valid.
    ObjectType& t = *slot;
    t = ObjectType{};
    t.name = std::string(name);
    t.index = n;
    t.make = std::move(make);
    t.registered_in = at.file_name();
    touch(t);
    return TypeDef(t);
}

void TypeRegistry::sync() const {
    if (!stale()) return;
    const TypeRegistry& list = *list_;
    if (types_.size() < list.types_.size()) types_.resize(list.types_.size());
    if (own_.size() < types_.size()) own_.resize(types_.size());
    for (std::size_t n = 0; n < list.types_.size(); ++n) {
        const ObjectType* from = list.types_[n].get();
        if (!from || own_[n] || from->changed <= synced_) continue;
        auto& slot = types_[n];
        if (!slot) {
            slot = std::make_unique<ObjectType>();
            slot->index = static_cast<int>(n);
        }
        // The definition only: what this registry resolved stays until it
        // resolves again, as the list's own does.
        static_cast<TypeSpec&>(*slot) = static_cast<const TypeSpec&>(*from);
        dirty_ = true;
    }
    synced_ = list.changes_;
}

int TypeRegistry::find(std::string_view name) const {
    const NameMap& names = list_ ? list_->names_ : names_;
    auto it = names.find(name);
    if (it == names.end()) return -1;
    sync();
    const int n = it->second;
    return n < static_cast<int>(types_.size()) && types_[n] ? n : -1;
}

ObjectType* TypeRegistry::mutable_type(int index) {
    sync();
    if (index < 0 || index >= static_cast<int>(types_.size()) || !types_[index]) return nullptr;
    ObjectType* t = types_[index].get();
    if (list_) own_[index] = true;  // changed for this game: the list no longer overrides it
    touch(*t);
    return t;
}

int TypeRegistry::size() const {
    sync();
    return static_cast<int>(types_.size());
}

bool TypeRegistry::finalized() const {
    sync();
    return !dirty_;
}

void TypeRegistry::finalize() {
    sync();
    const int n = static_cast<int>(types_.size());
    for (auto& t : types_) {
        if (!t) continue;
        t->parent = t->parent_name.empty() ? -1 : find(t->parent_name);
        if (!t->parent_name.empty() && t->parent < 0)
            throw std::runtime_error("type " + t->name + " has unknown parent " + t->parent_name);
        t->ancestors.clear();
        t->descendants.clear();
    }
    is_a_.assign(static_cast<std::size_t>(n) * n, 0);
    is_a_n_ = n;
    for (auto& t : types_) {
        if (!t) continue;
        int cur = t->index;
        int guard = 0;
        while (cur >= 0) {
            if (++guard > n + 1) throw std::runtime_error("type " + t->name + " has a parent cycle");
            t->ancestors.push_back(cur);
            is_a_[static_cast<std::size_t>(t->index) * n + cur] = 1;
            types_[cur]->descendants.push_back(t->index);
            cur = types_[cur]->parent;
        }
    }
    // A type collides with what its ancestors collide with, then with its own
    // partners; a kind listed twice on the way down still fires once.
    for (auto& t : types_) {
        if (!t) continue;
        t->collides.clear();
        for (auto a = t->ancestors.rbegin(); a != t->ancestors.rend(); ++a) {
            const ObjectType& from = *types_[*a];
            for (auto& c : from.collision_names) {
                int k = find(c);
                if (k < 0) throw std::runtime_error("type " + from.name + " collides with unknown type " + c);
                if (std::find(t->collides.begin(), t->collides.end(), k) == t->collides.end())
                    t->collides.push_back(k);
            }
        }
    }
    dirty_ = false;
}

bool TypeRegistry::is_a(int t, int kind) const {
    if (kind == Kind::kAll) return t >= 0 && t < size() && types_[t];
    const int n = is_a_n_;
    if (t < 0 || kind < 0 || t >= n || kind >= n) return false;
    return is_a_[static_cast<std::size_t>(t) * n + kind] != 0;
}

namespace {
// Names mean what the game now running says, so a test's stand-in is found
// in its own game; with no game, what the registered list says.
const TypeRegistry& names_now() { return has_game() ? game().types() : TypeRegistry::get(); }
}  // namespace

Kind Kind::find(std::string_view name) { return Kind(names_now().find(name)); }

Kind::Kind(std::string_view name) : index(names_now().find(name)) {
    if (index < 0) throw std::runtime_error("unknown object type " + std::string(name));
}

}  // namespace sortie
