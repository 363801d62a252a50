// The shell's two costs a player waits on: a state reload (every save file
// read again, some written back) and a cold start, from nothing to the first
// frame of the main menu through the logo and the splash, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/backend_setup.hpp"
#include "app/register.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "shell/startup.hpp"
#include "shell/state_loader.hpp"

using namespace sortie;

namespace {

std::filesystem::path fresh_dir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("sortie-bench-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_StateReload(benchmark::State& state) {
    const auto dir = fresh_dir("reload");
    Game g(Services::for_tests(dir, 7));
    register_all_types();
    RoomDef room;
    room.name = "bench";
    g.rooms().add(room);
    g.start("bench");
    state_reload(g);  // the first run makes every file; the ones measured read them
    for (auto _ : state) state_reload(g);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StateReload)->Unit(benchmark::kMillisecond);

// What the game binary does with --headless, up to the first frame that
// runs in the main menu.
void cold_start(const std::filesystem::path& save, benchmark::State& state) {
    std::string error;
    Options o;
    o.headless = true;
    auto platform = open_platform(o, &error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    Services s;
    platform->install(s);
    const auto data = find_data_root(nullptr);
    s.data_root = data;
    s.fill_defaults(save, 7);
    Game g(std::move(s));
    if (!g.assets().load(data, &error) || !g.rooms().load(data / "rooms", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!g.room_exists(kMainMenuRoom)) {
        state.SkipWithError("the data holds no main menu room");
        return;
    }
    register_all_types();
    g.start(g.rooms().by_number(0)->name);
    int frames = 0;
    while (g.room_name() != kMainMenuRoom && frames < 1000) {
        g.step();
        ++frames;
    }
    g.step();  // the menu's first frame
    state.counters["frames"] = frames + 1;
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
    const auto save = fresh_dir("start");
    {
        // A returning player: the save folder exists from an earlier run.
        Game g(Services::for_tests(save, 7));
        register_all_types();
        RoomDef room;
        room.name = "bench";
        g.rooms().add(room);
        g.start("bench");
        state_reload(g);
    }
    for (auto _ : state) cold_start(save, state);
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ColdStartNewInstall(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto save = fresh_dir("install");
        state.ResumeTiming();
        cold_start(save, state);
    }
}
BENCHMARK(BM_ColdStartNewInstall)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
