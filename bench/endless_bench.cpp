// One frame of game logic in the busiest endless wave: the largest valley in
// the last spawn phase, the field filled from that phase's list to the 24
// units after which the spawner waits, the two fighters the air spawner
// keeps, and the jet flying over them. The frame's drawing is recorded as a
// headless run records it (no picture is rasterised). The unit count is the
// benchmark's argument, so the figures show how the cost grows with it.
//
// Every row times the same stretch of the same seeded game (frames 91 to
// 690), so rows differ by their units alone. The field without units (the
// jet, the fighters, the ground, the views: the 0 row) has a cost of its
// own; each row also times that empty field just before its own frames, so
// that "us_per_unit" (what a unit adds to a frame) is measured under the
// same load as the row. "us_per_unit_whole" is the whole frame over the
// units, the empty field's share included.
#include <benchmark/benchmark.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

#include "app/register.hpp"
#include "battlefield/kinds.hpp"
#include "busiest_wave.hpp"
#include "campaign/endless.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/player_jet.hpp"
#include "services/temp_dir.hpp"
#include "shell/saved_state.hpp"

using namespace sortie;

// Every allocation the process makes is counted, so a frame can report how
// many it made. With SORTIE_TRACE_ALLOCS=N in the environment, the call
// stacks of the allocations of N steady frames go to the standard error
// (raw addresses: `addr2line -f -C -e endless_bench` names them).
namespace {
std::atomic<long> g_allocations{0};
bool g_tracing = false;
thread_local bool g_in_trace = false;
}
// The counting operator new hands out malloc's memory and delete gives it
// back to free; GCC sees the replaced pair inlined and takes it for a
// mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing && !g_in_trace) {
        g_in_trace = true;
        void* stack[32];
        const int depth = backtrace(stack, 32);
        std::fprintf(stderr, "allocation of %zu bytes:\n", n);
        backtrace_symbols_fd(stack, depth, 2);
        g_in_trace = false;
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

struct Wave {
    std::unique_ptr<Game> game;
    bench::BusiestWave ids;
};

bool build_wave(Wave& w, const std::filesystem::path& save, int units, std::string& err) {
    register_all_types();
    w.game = std::make_unique<Game>(Services::for_tests(save, 5));
    Game& g = *w.game;
    const auto root = find_data_root(nullptr);
    if (!g.assets().load(root, &err) || !g.rooms().load(root / "rooms", &err)) return false;
    if (!g.start(bench::kBusiestRoom)) {
        err = "no endless room";
        return false;
    }
    g.step();
    auto ids = bench::fill_busiest_wave(g, units, err);
    if (!ids) return false;
    w.ids = *ids;
    return true;
}

void hold(Wave& w) { bench::hold_busiest_wave(*w.game, w.ids); }

// Frames 1 to 90 bring the wave into its steady state (the turrets up, the
// first rounds in the air); every row then times the next kFrames.
constexpr int kWarmUp = 90;
constexpr int kFrames = 600;

void warm_up(Wave& w) {
    for (int i = 0; i < kWarmUp; ++i) {
        hold(w);
        w.game->step();
    }
}

// The processor time of this thread: a loaded machine's other work does
// not count in it.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The empty field's frame, in microseconds, over the frames every row times.
double empty_frame_us(const std::filesystem::path& save, std::string& err) {
    Wave w;
    if (!build_wave(w, save, 0, err)) return -1;
    warm_up(w);
    const double t0 = thread_seconds();
    for (int i = 0; i < kFrames; ++i) {
        hold(w);
        w.game->step();
    }
    return (thread_seconds() - t0) * 1e6 / kFrames;
}

void BM_BusiestEndlessFrame(benchmark::State& state) {
    const int units = int(state.range(0));
    test::TempDir dir;
    std::string err;
    const double empty_us = units > 0 ? empty_frame_us(dir.path() / "empty", err) : 0;
    Wave w;
    if (empty_us < 0 || !build_wave(w, dir.path() / "save", units, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    warm_up(w);
    if (const char* trace = std::getenv("SORTIE_TRACE_ALLOCS")) {
        // backtrace() loads its unwinder on first use: once before tracing.
        void* warm[1];
        backtrace(warm, 1);
        g_tracing = true;
        for (int i = 0, n = std::atoi(trace); i < n; ++i) {
            std::fprintf(stderr, "frame %lld\n", static_cast<long long>(w.game->frame() + 1));
            hold(w);
            w.game->step();
        }
        g_tracing = false;
    }
    const long before = g_allocations.load();
    long frames = 0;
    const double t0 = thread_seconds();
    for (auto _ : state) {
        hold(w);
        w.game->step();
        ++frames;
    }
    const double frame_us = frames ? (thread_seconds() - t0) * 1e6 / double(frames) : 0;
    state.counters["allocs_per_frame"] = frames ? double(g_allocations.load() - before) / double(frames) : 0;
    Game& g = *w.game;
    const int live = g.count(Kind::all());
    state.counters["instances"] = live;
    state.counters["units"] = g.count(kinds::kVehicles);
    state.counters["empty_us"] = units > 0 ? empty_us : frame_us;
    state.counters["us_per_unit"] = units > 0 ? (frame_us - empty_us) / units : 0;
    state.counters["us_per_unit_whole"] = units > 0 ? frame_us / units : 0;
}

}  // namespace

BENCHMARK(BM_BusiestEndlessFrame)
    ->Arg(0)
    ->Arg(6)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Arg(96)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
