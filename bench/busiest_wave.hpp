// The busiest endless wave the spawn table allows, for the benchmarks: the
// largest valley in its last spawn phase, the field filled from that phase's
// list, the two fighters the air spawner keeps, and the jet held flying
// level over them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battlefield/kinds.hpp"
#include "campaign/endless.hpp"
#include "campaign/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"

namespace sortie::bench {

inline constexpr const char* kBusiestRoom = "benhaet_room_6";
inline constexpr int kBusiestPhase = 13;

struct BusiestWave {
    std::int64_t spawner = 0, jet = 0;
};

// Fills the endless room `g` has just started (and stepped once) with
// `units` units of the busiest phase.
inline std::optional<BusiestWave> fill_busiest_wave(Game& g, int units, std::string& err) {
    auto* sp = g.first_as<EndlessSpawner>(kinds::kEndlessSpawner);
    Instance* jet = g.first(kinds::kPlayerJet);
    if (!sp || !jet) {
        err = "the room has no spawner or no jet";
        return std::nullopt;
    }
    BusiestWave w{sp->id(), jet->id()};
    sp->timer = kSpawnPhases[kBusiestPhase - 1].from;
    g.destroy_all(kinds::kVehicles, false);
    // The phase's list in turn, half from each edge, spread a little so
    // they drive as a column does.
    const SpawnPhase& p = phase_row(kBusiestPhase);
    for (int n = 0; n < units; ++n) {
        const double x = n % 2 ? sp->locx1 + 40 * n : sp->locx2 - 40 * n;
        g.create(x, sp->locy, roster_type(p.list[size_t(n % p.size)]));
    }
    g.create(sp->x, sp->y, kinds::kAirSpawner);
    g.create(2000, 200, kinds::kFighters);
    g.create(9000, 250, kinds::kMig23b);
    return w;
}

// Keeps the wave as it is: the jet alive and level, no new unit, no overrun.
inline void hold_busiest_wave(Game& g, const BusiestWave& w) {
    constexpr double kCruise = 760;  // level below the 650 line, above the fire
    if (auto* s = dynamic_cast<EndlessSpawner*>(g.find_id(w.spawner))) {
        s->timer_set(EndlessSpawner::kSpawnTimer, 1000);
        s->anim_draw = 0;
        s->time_over = EndlessSpawner::kOverrunTicks;
    }
    if (auto* j = dynamic_cast<PlayerJet*>(g.find_id(w.jet))) {
        j->joon = 1e9;
        j->y = kCruise;
        j->set_direction(0);
    }
}

}  // namespace sortie::bench
