// One frame of game logic in the busiest endless wave: the largest valley in
// the last spawn phase, the field filled from that phase's list to the 24
// units after which the spawner waits, the two fighters the air spawner
// keeps, and the jet flying over them. The frame's drawing is recorded as a
// headless run records it (no picture is rasterised). The unit count is the
// benchmark's argument, so the figures show how the cost grows with it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/register.hpp"
#include "campaign/endless.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/obj_airplane.hpp"
#include "services/temp_dir.hpp"
#include "shell/saved_state.hpp"

using namespace sortie;

// Every allocation the process makes is counted, so a frame can report how
// many it made.
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr const char* kRoom = "benhaet_room_6";
constexpr int kBusiest = 13;
constexpr double kCruise = 760;  // level below the 650 line, above the fire

struct Wave {
    std::unique_ptr<Game> game;
    std::int64_t spawner = 0, jet = 0;
};

bool build_wave(Wave& w, const std::filesystem::path& save, int units, std::string& err) {
    register_all_types();
    w.game = std::make_unique<Game>(Services::for_tests(save, 5));
    Game& g = *w.game;
    const auto root = find_data_root(nullptr);
    if (!g.assets().load(root, &err) || !g.rooms().load(root / "rooms", &err)) return false;
    if (!g.start(kRoom)) {
        err = "no endless room";
        return false;
    }
    g.step();
    auto* sp = g.first_as<EndlessSpawner>("creat_anime");
    Instance* jet = g.first(Kind::find("obj_airplane"));
    if (!sp || !jet) {
        err = "the room has no spawner or no jet";
        return false;
    }
    w.spawner = sp->id();
    w.jet = jet->id();
    sp->timer = kSpawnPhases[kBusiest - 1].from;
    g.destroy_all(Kind::find("abrams_obj1"), false);
    // The phase's list in turn, half from each edge, spread a little so
    // they drive as a column does.
    const SpawnPhase& p = phase_row(kBusiest);
    for (int n = 0; n < units; ++n) {
        const double x = n % 2 ? sp->locx1 + 40 * n : sp->locx2 - 40 * n;
        g.create(x, sp->locy, Kind::find(roster_type(p.list[size_t(n % p.size)])));
    }
    g.create(sp->x, sp->y, Kind::find("creat_anime_air"));
    g.create(2000, 200, Kind::find("mig23_obj"));
    g.create(9000, 250, Kind::find("mig23_obj1"));
    return true;
}

// Keeps the wave as it is: the jet alive and level, no new unit, no overrun.
void hold(Wave& w) {
    Game& g = *w.game;
    if (auto* s = dynamic_cast<EndlessSpawner*>(g.find_id(w.spawner))) {
        s->timer_set(EndlessSpawner::kSpawnTimer, 1000);
        s->anim_draw = 0;
        s->time_over = EndlessSpawner::kOverrunTicks;
    }
    if (auto* j = dynamic_cast<ObjAirplane*>(g.find_id(w.jet))) {
        j->joon = 1e9;
        j->y = kCruise;
        j->set_direction(0);
    }
}

void BM_BusiestEndlessFrame(benchmark::State& state) {
    const int units = int(state.range(0));
    test::TempDir dir;
    Wave w;
    std::string err;
    if (!build_wave(w, dir.path() / "save", units, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    // Into its steady state: the turrets up, the first rounds in the air.
    for (int i = 0; i < 90; ++i) {
        hold(w);
        w.game->step();
    }
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        hold(w);
        w.game->step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(g_allocations.load() - before) / double(frames) : 0;
    Game& g = *w.game;
    const int live = g.count(Kind::all());
    state.counters["instances"] = live;
    state.counters["units"] = g.count(Kind::find("abrams_obj1"));
    state.SetComplexityN(units);
}

}  // namespace

BENCHMARK(BM_BusiestEndlessFrame)->Arg(6)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
