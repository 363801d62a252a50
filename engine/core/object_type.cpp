#include "engine/object_type.hpp"

#include <algorithm>
#include <stdexcept>

namespace sortie {

TypeRegistry& TypeRegistry::get() {
    static TypeRegistry reg;
    return reg;
}

TypeDef TypeRegistry::add_factory(std::string_view name, std::function<std::unique_ptr<Instance>()> make) {
    std::string key(name);
    auto it = names_.find(key);
    dirty_ = true;
    if (it != names_.end()) {
        // Registering a name again replaces its definition but keeps its number,
        // so instances and room files that refer to it stay valid.
        ObjectType& t = *types_[it->second];
        int idx = t.index;
        t = ObjectType{};
        t.name = key;
        t.index = idx;
        t.make = std::move(make);
        return TypeDef(t);
    }
    auto t = std::make_unique<ObjectType>();
    t->name = key;
    t->index = static_cast<int>(types_.size());
    t->make = std::move(make);
    names_[key] = t->index;
    types_.push_back(std::move(t));
    return TypeDef(*types_.back());
}

int TypeRegistry::find(std::string_view name) const {
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

const ObjectType* TypeRegistry::type(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return types_[index].get();
}

ObjectType* TypeRegistry::mutable_type(int index) {
    if (index < 0 || index >= size()) return nullptr;
    return types_[index].get();
}

void TypeRegistry::finalize() {
    const int n = size();
    for (auto& t : types_) {
        t->parent = t->parent_name.empty() ? -1 : find(t->parent_name);
        if (!t->parent_name.empty() && t->parent < 0)
            throw std::runtime_error("type " + t->name + " has unknown parent " + t->parent_name);
        t->ancestors.clear();
        t->descendants.clear();
    }
    is_a_.assign(static_cast<std::size_t>(n) * n, 0);
    is_a_n_ = n;
    for (auto& t : types_) {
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
    if (kind == Kind::kAll) return t >= 0 && t < size();
    const int n = is_a_n_;
    if (t < 0 || kind < 0 || t >= n || kind >= n) return false;
    return is_a_[static_cast<std::size_t>(t) * n + kind] != 0;
}

Kind Kind::find(std::string_view name) { return Kind(TypeRegistry::get().find(name)); }

Kind::Kind(std::string_view name) : index(TypeRegistry::get().find(name)) {
    if (index < 0) throw std::runtime_error("unknown object type " + std::string(name));
}

}  // namespace sortie
