// Headless frames per second of the first mission, won: the mission is flown
// once by the whole-mission tests' pilot to get its touches, then replayed
// from them as a headless run plays it (the software renderer, no screenshot
// asked for), start to won screen.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "battlefield/kinds.hpp"
#include "engine/input_script.hpp"
#include "mission/mission_fixture.hpp"
#include "platform/sdl/platform.hpp"
#include "results/kinds.hpp"
#include "services/temp_dir.hpp"

using namespace sortie;

namespace {

// The tests' pilot outside a test run: fly the mission once, keep its touches.
class Pilot : public test::MissionFixture {
public:
    void TestBody() override {}

    struct Flight {
        std::string script;
        std::int64_t frames = 0;
        bool won = false;
    };

    Flight fly(std::uint64_t seed) {
        SetUp();
        new_game(seed);
        start_mission();
        run(3);
        // The pilot takes C strings: each constant views a whole literal, so
        // its text ends in the literal's NUL.
        if (sortie({kinds::kGroundTarget.data(), kinds::kRefineryTank.data()}).empty())
            sortie({kinds::kGroundTarget2.data()});
        run(40);  // the won screen's stars
        Flight f{script_text(), g().frame(), g().exists(kinds::kWonPanel)};
        TearDown();
        return f;
    }

};

const Pilot::Flight& flight() {
    static const Pilot::Flight f = [] {
        Pilot p;
        return p.fly(3);
    }();
    return f;
}

void BM_Level1WonMissionHeadless(benchmark::State& state) {
    const Pilot::Flight& f = flight();
    if (!f.won) {
        state.SkipWithError("the pilot did not win the mission");
        return;
    }
    std::string err;
    auto events = parse_input_script(f.script, &err);
    if (!events) {
        state.SkipWithError(err.c_str());
        return;
    }
    const auto root = find_data_root(nullptr);
    // The save files a first start creates, made once: a player's mission
    // reads them, and 240 synced new files would be most of what is timed.
    test::TempDir saved;
    {
        Game first(Services::for_tests(saved.path() / "save", 3));
        if (!first.assets().load(root, &err) || !first.rooms().load(root / "rooms", &err) || !first.start("level1_room")) {
            state.SkipWithError(err.c_str());
            return;
        }
        first.step();
    }
    std::int64_t frames = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        test::TempDir dir;
        std::filesystem::copy(saved.path() / "save", dir.path() / "save", std::filesystem::copy_options::recursive);
        Services s = Services::for_tests(dir.path() / "save", 3);
        AssetRegistry none;
        auto platform = sdl::make_headless_platform(none, &err);
        if (!platform) {
            state.SkipWithError(err.c_str());
            return;
        }
        s.renderer = std::move(platform->renderer);
        s.input = std::make_unique<ScriptInput>(*events);
        auto game = std::make_unique<Game>(std::move(s));
        if (!game->assets().load(root, &err) || !game->rooms().load(root / "rooms", &err) ||
            !game->start("level1_room")) {
            state.SkipWithError(err.c_str());
            return;
        }
        state.ResumeTiming();
        while (game->frame() < f.frames) game->step();
        state.PauseTiming();
        won = won && game->exists(kinds::kWonPanel);
        frames += game->frame();
        game.reset();
        state.ResumeTiming();
    }
    if (!won) state.SkipWithError("the replay did not end on the won screen");
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1WonMissionHeadless)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
