// What a frame costs in a real window at 1600 x 900: the game's own SDL
// renderer on whatever driver the display gives it (under Xvfb, the software
// GL rasteriser or SDL's software renderer), for the main menu and for the
// busiest endless wave in flight. Besides the wall time a frame takes, it
// reports the CPU time of the whole process (a software GL driver draws on
// threads of its own), the cores that adds up to, and the fill: output
// pixels covered per frame, in screens of the window.
//
// Needs a display; without one it says so and exits 0, so CI can build and
// run it anywhere. Under Xvfb:
//     Xvfb :99 -screen 0 1600x900x24 & DISPLAY=:99 build/bench/window_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "app/register.hpp"
#include "busiest_wave.hpp"
#include "campaign/endless.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/player_jet.hpp"
#include "platform/sdl/platform.hpp"
#include "services/temp_dir.hpp"
#include "shell/startup.hpp"

using namespace sortie;

namespace {

constexpr int kWidth = 1600, kHeight = 900;

double process_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

double wall_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

const AssetRegistry& no_assets() {
    static AssetRegistry none;
    return none;
}

// A game that presents into a 1600 x 900 window, with no sound and no vsync
// (the wall time is the frame's own, not the display's).
struct WindowGame {
    std::unique_ptr<Game> game;
    sdl::SdlRenderer* renderer = nullptr;
    std::string error;

    explicit WindowGame(const std::filesystem::path& save) {
        sdl::WindowOptions o;
        o.width = kWidth, o.height = kHeight;
        o.vsync = false;
        o.sound = false;
        auto p = sdl::make_window_platform(no_assets(), o, &error);
        if (!p) return;
        Services s = Services::for_tests(save, 5);
        renderer = p->sdl_renderer;
        s.renderer = std::move(p->renderer);
        register_all_types();
        game = std::make_unique<Game>(std::move(s));
        const auto root = find_data_root(nullptr);
        if (!game->assets().load(root, &error) || !game->rooms().load(root / "rooms", &error)) game.reset();
    }
};

void measure(benchmark::State& state, WindowGame& w, const std::function<void()>& before_step) {
    double cpu = 0, wall = 0, pixels = 0;
    std::int64_t frames = 0;
    const std::int64_t redraws = w.renderer->world_redraws();
    const std::int64_t layer_redraws = w.renderer->soft_layer_redraws();
    const std::int64_t cpu_bottoms = w.renderer->cpu_bottoms();
    for (auto _ : state) {
        SDL_PumpEvents();  // the window manager's messages, as the game's own loop takes them
        before_step();
        const double c0 = process_cpu_seconds(), t0 = wall_seconds();
        w.game->step();
        cpu += process_cpu_seconds() - c0;
        wall += wall_seconds() - t0;
        pixels += w.renderer->last_stats().pixels;
        ++frames;
    }
    if (frames == 0) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(w.renderer->window()), &ow, &oh);
    state.counters["cpu_ms"] = 1000 * cpu / frames;
    state.counters["cores"] = wall > 0 ? cpu / wall : 0;
    state.counters["fps"] = wall > 0 ? frames / wall : 0;
    state.counters["screens"] = ow > 0 && oh > 0 ? pixels / frames / (double(ow) * oh) : 0;
    state.counters["pieces"] = double(w.renderer->last_stats().drawn);
    state.counters["culled"] = double(w.renderer->last_stats().culled);
    // How often the room's wide layers were drawn again into their smaller
    // picture, a frame that looks the same keeping it (1: every frame).
    state.counters["world_redraws"] = double(w.renderer->world_redraws() - redraws) / frames;
    // Soft layers (the haze over a room) drawn again, a frame.
    state.counters["soft_layer_redraws"] = double(w.renderer->soft_layer_redraws() - layer_redraws) / frames;
    // Frames whose smaller picture had its bottom blended on the CPU.
    state.counters["cpu_bottoms"] = double(w.renderer->cpu_bottoms() - cpu_bottoms) / frames;
    state.counters["picture_mb"] = double(w.renderer->picture_bytes()) / (1 << 20);
}

// The main menu's frames from frame `from` on.
void main_menu_from(benchmark::State& state, int from) {
    test::TempDir dir;
    WindowGame w(dir.path() / "save");
    if (!w.game || !w.game->start(kMainMenuRoom)) {
        state.SkipWithError(w.error.empty() ? "no main menu" : w.error.c_str());
        return;
    }
    for (int i = 0; i < from; ++i) w.game->step();
    measure(state, w, [] {});
}

void BM_MainMenuWindow(benchmark::State& state) { main_menu_from(state, 60); }  // past its opening animation
BENCHMARK(BM_MainMenuWindow)->Unit(benchmark::kMillisecond)->Iterations(90)->UseRealTime();

// The menu once its sky has settled: from the eighth second on, three skies
// cross-fade over one another at once, each zooming and fading every frame.
void BM_MainMenuSettledWindow(benchmark::State& state) { main_menu_from(state, 240); }
BENCHMARK(BM_MainMenuSettledWindow)->Unit(benchmark::kMillisecond)->Iterations(90)->UseRealTime();

// The busiest endless wave, as the endless benchmark builds it, with 24
// units: the jet flies level over the valley, so the view scrolls.
constexpr int kUnits = 24;

void BM_BusiestMissionWindow(benchmark::State& state) {
    test::TempDir dir;
    WindowGame w(dir.path() / "save");
    if (!w.game || !w.game->start(bench::kBusiestRoom)) {
        state.SkipWithError(w.error.empty() ? "no endless room" : w.error.c_str());
        return;
    }
    Game& g = *w.game;
    g.step();
    std::string err;
    const auto ids = bench::fill_busiest_wave(g, kUnits, err);
    if (!ids) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto hold = [&g, ids] { bench::hold_busiest_wave(g, *ids); };
    for (int i = 0; i < 90; ++i) {
        hold();
        g.step();
    }
    measure(state, w, hold);
}
BENCHMARK(BM_BusiestMissionWindow)->Unit(benchmark::kMillisecond)->Iterations(90)->UseRealTime();

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double status_mb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    return 0;
}

// The memory of one process going through the rooms a player visits in
// turn: the main menu, a campaign level, the endless mode, the base editor
// and the menu again, five seconds each. Reports the resident megabytes after
// each room, their peak, and the picture textures held at the end.
void BM_RoomsInTurn(benchmark::State& state) {
    test::TempDir dir;
    WindowGame w(dir.path() / "save");
    if (!w.game || !w.game->start(kMainMenuRoom)) {
        state.SkipWithError(w.error.empty() ? "no main menu" : w.error.c_str());
        return;
    }
    const std::pair<const char*, const char*> rooms[] = {
        {"menu", "room4"}, {"level1", "level1_room"}, {"endless", "benhaet_room_6"},
        {"base_editor", "desghi_room"}, {"menu_again", "room4"}};
    for (auto _ : state) {
        for (const auto& [label, room] : rooms) {
            if (w.game->room_name() != room && !w.game->goto_room(room)) {
                state.SkipWithError(std::string("no room ").append(room).c_str());
                return;
            }
            for (int i = 0; i < 150 && w.game->running(); ++i) {
                SDL_PumpEvents();
                w.game->step();
            }
            state.counters[std::string("rss_mb_") + label] = status_mb("VmRSS");
            state.counters[std::string("picture_mb_") + label] = double(w.renderer->picture_bytes()) / (1 << 20);
        }
    }
    state.counters["rss_mb_peak"] = status_mb("VmHWM");
}
BENCHMARK(BM_RoomsInTurn)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!driver || !*driver)) {
        std::printf("window_bench: no display (set DISPLAY, e.g. under Xvfb); skipped\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
