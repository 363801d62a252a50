/*
 * Ties names to variables owned elsewhere so that they can be read and written as Value. Each add
 * overload keeps two closures around the same raw pointer, one that writes and one that reads, so
 * the variable must stay alive and in place for as long as set or get may reach it.
 */
#include <cmath>

#include "engine/game.hpp"

namespace sortie {

// Globals the state dump shows, and the setters the automation layer uses.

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
    // Rounds to the nearest whole number, so 2.6 is stored as 3, not 2.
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

}  // namespace sortie
