// Object types, registered by name. Several names may share one class with
// different rows of data (a family of look-alike types is one class and a
// table). Parents give membership: an instance "is" its type and every
// ancestor, which is how weapons test a whole target class at once.
//
// The subsystems register their types once, one line each, in the
// registered list (TypeRegistry::get()). Every Game builds its own registry
// from that list and reads it afresh whenever the list changes; a type added
// to one game's registry (a test's stand-in) lives in that game alone, even
// under the name of a registered type. A name has one number in every
// registry, so a Kind means the same in any game that knows it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/instance.hpp"
#include "engine/name_map.hpp"

namespace sortie {

// What a registration line says about a type.
struct TypeSpec {
    std::string name;
    std::string parent_name;
    std::function<std::unique_ptr<Instance>()> make;
    std::vector<std::string> collision_names;  // its own partners
    std::string sprite_name;        // default sprite
    std::string mask_name;
    double depth = 0;
    bool visible = true, solid = false, persistent = false;
    const void* row = nullptr;      // the family's row for this name
    std::string class_name;         // the class that runs it, for the type index
    std::string registered_in;      // the source file of its registration line
};

// A type as a registry resolved it.
struct ObjectType : TypeSpec {
    int index = -1;
    int parent = -1;
    std::vector<int> collides;      // resolved: the ancestors' partners, then its own
    std::vector<int> ancestors;     // itself first, then its parent, ...
    std::vector<int> descendants;   // itself and every type below it
    std::uint64_t changed = 0;      // the list's change count when last defined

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

// The readable name of a class, for the type index.
std::string class_name_of(const std::type_info& t);

class TypeRegistry {
public:
    // The registered list, which every game's registry is built from.
    static TypeRegistry& get();

    TypeRegistry() = default;
    // A game's registry, built from `list` (the registered list unless a
    // test gives another).
    explicit TypeRegistry(TypeRegistry* list) : list_(list) {}
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    TypeDef add(std::string_view name, std::source_location at = std::source_location::current()) {
        TypeDef d = add_factory(name, [] { return std::unique_ptr<Instance>(new T()); }, at);
        d.type().class_name = class_name_of(typeid(T));
        return d;
    }
    // A type with no behaviour of its own beyond its parent's (a plain class
    // marker or an inert prop).
    TypeDef add_plain(std::string_view name, std::source_location at = std::source_location::current()) {
        return add<Instance>(name, at);
    }
    TypeDef add_factory(std::string_view name, std::function<std::unique_ptr<Instance>()> make,
                        std::source_location at = std::source_location::current());

    int find(std::string_view name) const;  // -1 when unknown
    const ObjectType* type(int index) const {
        if (stale()) sync();
        if (index < 0 || index >= static_cast<int>(types_.size())) return nullptr;
        return types_[index].get();
    }
    // A change made through it reaches every game's registry.
    ObjectType* mutable_type(int index);
    int size() const;

    // Resolves parents and collision kinds; run again after late additions.
    void finalize();
    bool finalized() const;
    // Whether type `t` is `kind` or one of its descendants.
    bool is_a(int t, int kind) const;

private:
    // The number of a name, given it afresh when the list has none.
    int number_for(std::string_view name);
    void touch(ObjectType& t);
    // A game's registry: takes in what changed in the list since last time.
    bool stale() const { return list_ && (synced_ != list_->changes_ || types_.size() < list_->types_.size()); }
    void sync() const;

    TypeRegistry* list_ = nullptr;  // null for the list itself
    mutable std::vector<std::unique_ptr<ObjectType>> types_;  // by number; null where this registry has none
    NameMap names_;                 // the list's: every name ever given a number
    std::uint64_t changes_ = 0;     // the list's: counts every definition made or changed
    mutable std::uint64_t synced_ = 0;  // a game's: the list's count when last read
    mutable std::vector<bool> own_;  // a game's: numbers it defines itself
    std::vector<std::uint8_t> is_a_;  // row t, column kind: whether t is that kind
    int is_a_n_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace sortie
