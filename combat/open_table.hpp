// OpenTable and OpenContacts: tables that combat starts and the libraries
// above it complete with rows for their own kinds when they register them, so
// that combat's weapons meet the battlefield's targets without naming them.
#pragma once

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_type.hpp"

namespace sortie {

inline std::string_view row_kind(std::string_view name) { return name; }
template <class Row>
std::string_view row_kind(const Row& r) { return r.kind; }

// Rows keyed by a kind name, in an order several libraries make together:
// the owner's own rows, and groups of rows a higher library adds, each in
// before the row of a given kind (at the end when none is given). A group
// whose anchor comes from a library that has not added its rows yet waits
// for it, so the table comes out the same whichever registers first. Rows
// for a kind the table holds already are left out, so registering twice
// changes nothing.
template <class Row>
class OpenTable {
public:
    void set_own(std::span<const Row> own) {
        own_.assign(own.begin(), own.end());
        merge();
    }
    void add(std::span<const Row> rows, std::string_view before = {}) {
        Group g{{}, std::string(before)};
        for (const Row& r : rows)
            if (!has(row_kind(r)) && !in(g.rows, row_kind(r))) g.rows.push_back(r);
        if (g.rows.empty()) return;
        groups_.push_back(std::move(g));
        merge();
    }
    std::span<const Row> rows() const { return merged_; }
    bool has(std::string_view kind) const {
        if (in(own_, kind)) return true;
        for (const Group& g : groups_)
            if (in(g.rows, kind)) return true;
        return false;
    }

private:
    struct Group {
        std::vector<Row> rows;
        std::string before;
    };
    static bool in(const std::vector<Row>& rows, std::string_view kind) {
        return std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return row_kind(r) == kind; });
    }
    void merge() {
        merged_ = own_;
        std::vector<bool> placed(groups_.size(), false);
        // A group goes in once its anchor stands in the table; passes repeat
        // while one more group finds its anchor, the rest go at the end.
        for (bool more = true; more;) {
            more = false;
            for (std::size_t n = 0; n < groups_.size(); ++n) {
                if (placed[n]) continue;
                const Group& g = groups_[n];
                auto at = merged_.end();
                if (!g.before.empty()) {
                    at = std::find_if(merged_.begin(), merged_.end(),
                                      [&](const Row& r) { return row_kind(r) == g.before; });
                    if (at == merged_.end()) continue;
                }
                merged_.insert(at, g.rows.begin(), g.rows.end());
                placed[n] = more = true;
            }
        }
        for (std::size_t n = 0; n < groups_.size(); ++n)
            if (!placed[n]) merged_.insert(merged_.end(), groups_[n].rows.begin(), groups_[n].rows.end());
    }

    std::vector<Row> own_;
    std::vector<Group> groups_;
    std::vector<Row> merged_;
};

// The contact tables of a family of types, one OpenTable per type name; a
// type's collision partners are its table's kinds, in the table's order,
// kept so whether the type or the rows added to it register first.
template <class Row>
class OpenContacts {
public:
    // The type's own rows, given where it registers.
    void own(TypeDef def, std::span<const Row> rows) {
        Entry& e = entry(def.type().name);
        e.registered = true;
        e.table.set_own(rows);
        def.type().collision_names = kinds_of(e.table);
    }
    // Rows a higher library adds for its kinds; see OpenTable::add.
    void add(std::string_view type, std::span<const Row> rows, std::string_view before = {}) {
        Entry& e = entry(type);
        e.table.add(rows, before);
        if (!e.registered) return;
        TypeRegistry& r = TypeRegistry::get();
        if (ObjectType* t = r.mutable_type(r.find(type))) t->collision_names = kinds_of(e.table);
    }
    // The whole table of a type; empty for one that has none.
    std::span<const Row> of(std::string_view type) const {
        auto it = entries_.find(type);
        return it == entries_.end() ? std::span<const Row>() : it->second.table.rows();
    }

private:
    struct Entry {
        OpenTable<Row> table;
        bool registered = false;
    };
    Entry& entry(std::string_view type) {
        auto it = entries_.find(type);
        if (it == entries_.end()) it = entries_.emplace(std::string(type), Entry{}).first;
        return it->second;
    }
    static std::vector<std::string> kinds_of(const OpenTable<Row>& t) {
        std::vector<std::string> out;
        for (const Row& r : t.rows()) out.emplace_back(row_kind(r));
        return out;
    }
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace sortie
