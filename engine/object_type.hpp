// Object types, registered by name. Several names may share one class with
// different rows of data (a family of look-alike types is one class and a
// table). Parents give membership: an instance "is" its type and every
// ancestor, which is how weapons test a whole target class at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/instance.hpp"
#include "engine/name_map.hpp"

namespace sortie {

struct ObjectType {
    std::string name;
    int index = -1;
    std::string parent_name;
    int parent = -1;
    std::function<std::unique_ptr<Instance>()> make;
    std::vector<std::string> collision_names;  // its own partners
    std::vector<int> collides;      // resolved: the ancestors' partners, then its own
    std::string sprite_name;        // default sprite
    std::string mask_name;
    double depth = 0;
    bool visible = true, solid = false, persistent = false;
    const void* row = nullptr;      // the family's row for this name
    std::vector<int> ancestors;     // itself first, then its parent, ...
    std::vector<int> descendants;   // itself and every type below it

    template <class Row>
    const Row& data() const { return *static_cast<const Row*>(row); }
};

// Returned by TypeRegistry::add so registration reads as one line per type.
class TypeDef {
public:
    explicit TypeDef(ObjectType& t) : t_(t) {}
    TypeDef& parent(std::string_view p) { t_.parent_name = p; return *this; }
    TypeDef& sprite(std::string_view s) { t_.sprite_name = s; return *this; }
    TypeDef& mask(std::string_view s) { t_.mask_name = s; return *this; }
    TypeDef& depth(double d) { t_.depth = d; return *this; }
    TypeDef& visible(bool v) { t_.visible = v; return *this; }
    TypeDef& solid(bool v) { t_.solid = v; return *this; }
    TypeDef& persistent(bool v) { t_.persistent = v; return *this; }
    TypeDef& collides(std::initializer_list<std::string_view> kinds) {
        for (auto k : kinds) t_.collision_names.emplace_back(k);
        return *this;
    }
    TypeDef& row(const void* r) { t_.row = r; return *this; }
    ObjectType& type() { return t_; }

private:
    ObjectType& t_;
};

class TypeRegistry {
public:
    static TypeRegistry& get();

    template <class T>
    TypeDef add(std::string_view name) {
        return add_factory(name, [] { return std::unique_ptr<Instance>(new T()); });
    }
    // A type with no behaviour of its own beyond its parent's (a plain class
    // marker or an inert prop).
    TypeDef add_plain(std::string_view name) { return add<Instance>(name); }
    TypeDef add_factory(std::string_view name, std::function<std::unique_ptr<Instance>()> make);

    int find(std::string_view name) const;  // -1 when unknown
    const ObjectType* type(int index) const;
    ObjectType* mutable_type(int index);
    int size() const { return static_cast<int>(types_.size()); }

    // Resolves parents and collision kinds; run again after late additions.
    void finalize();
    bool finalized() const { return !dirty_; }
    // Whether type `t` is `kind` or one of its descendants.
    bool is_a(int t, int kind) const;

private:
    std::vector<std::unique_ptr<ObjectType>> types_;
    NameMap names_;
    std::vector<std::uint8_t> is_a_;  // row t, column kind: whether t is that kind
    int is_a_n_ = 0;
    bool dirty_ = true;
};

}  // namespace sortie
