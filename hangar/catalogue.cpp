/*
 * Answers questions about an aircraft from two sources: the globals as the last reload left them,
 * and the record file as it is now. The disk readers fall back to the globals when a record cannot
 * be read, which lets a button act on a saved change before the reload delivers it. The remaining
 * functions write records, find the aircraft on screen and create the loader or the coin notice
 * when none exists.
 */
#include "hangar/catalogue.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "hangar/kinds.hpp"
#include "shell/kinds.hpp"
#include "shell/save_files.hpp"

namespace sortie {

double& stat_of(Stats& s, Stat k) {
    switch (k) {
        case Stat::Speed: return s.speed;
        case Stat::Bombs: return s.bombs;
        case Stat::Rockets: return s.rockets;
        case Stat::Gun: return s.gun;
        case Stat::Guided: return s.guided;
        case Stat::Cluster: return s.cluster;
        case Stat::Health: return s.health;
    }
    // Reached only by a value outside the enumerators.
    return s.speed;
}
// Casting const away lets one switch serve both overloads; the result is a copy, so s is never
// written.
double stat_of(const Stats& s, Stat k) { return stat_of(const_cast<Stats&>(s), k); }

bool owned(int index) { return approx_eq(aircraft.at(index).level_air.number(), 1); }

Stats held_stats(int index) {
    const AircraftGlobals& a = aircraft.at(index);
    // Filled by position: the order must follow the fields of Stats, with guided before cluster.
    return {a.speed_p.number(),       a.number_bomb1.number(),   a.number_racket1.number(),
            a.number_terbar.number(), a.number_hdraket.number(), a.bomb_khosh.number(),
            a.joonn.number()};
}

const std::string& owned_key(int index) { return aircraft_owned_key(index); }

namespace {

std::optional<ValueMap> record_on_disk(FileStore& store, int index) {
    auto r = store.inspect(aircraft_file(index));
    if (r.status != FileStore::LoadStatus::Ok && r.status != FileStore::LoadStatus::Recovered) return std::nullopt;
    return r.map;
}

}  // namespace

Stats saved_stats(FileStore& store, int index) {
    Stats s = held_stats(index);
    auto map = record_on_disk(store, index);
    if (!map) return s;
    // A missing or non-numeric key leaves the held value, so a partial record gives a mix of both
    // sources.
    auto take = [&](const char* key, double& v) {
        auto it = map->find(key);
        if (it != map->end() && it->second.is_numeric()) v = it->second.number();
    };
    take("Damage1", s.speed);
    take("Damage2", s.bombs);
    take("Damage3", s.rockets);
    take("Damage4", s.gun);
    take("Damage5", s.guided);
    take("Damage6", s.cluster);
    take("joon", s.health);
    return s;
}

bool saved_owned(FileStore& store, int index) {
    auto map = record_on_disk(store, index);
    if (!map) return owned(index);
    auto it = map->find(owned_key(index));
    // A readable record without the flag counts as not owned; the held flag serves only when the
    // record cannot be read.
    return it != map->end() && approx_eq(it->second.number(), 1);
}

void save_aircraft_record(FileStore& store, int index, const Stats& s, double damage0) {
    write_aircraft_record(store, index,
                          {.damage0 = damage0,
                           .speed = s.speed,
                           .bombs = s.bombs,
                           .rockets = s.rockets,
                           .gun = s.gun,
                           .guided = s.guided,
                           .cluster = index == kCobra ? 0.0 : s.cluster,
                           .hit_points = s.health});
}

void save_selected_aircraft(FileStore& store, int index) {
    write_selected_aircraft(store, index);
}

std::optional<int> shown_aircraft(Game& g) {
    // The lowest index wins if several panels exist at once.
    for (int i = 0; i < kAircraftCount; ++i)
        if (g.exists(kCatalogue[i].panel)) return i;
    return std::nullopt;
}

void create_loader_if_none(Game& g) {
    if (!g.exists(kinds::kStateLoader)) g.create(0, 0, kinds::kStateLoader);
}

void coin_shortage(Game& g) {
    // CoinNotice::on_create() moves the notice to the middle of the view, so this position does
    // not last.
    if (!g.exists(kinds::kCoinNotice)) g.create(201, 480, kinds::kCoinNotice);
}

void play_hangar_sound(Game& g, const char* name) { g.play_sound(name, false, 1, sound_vulom.number()); }

}  // namespace sortie
