// One frame of a busy room: 2,000 moving instances of a few types, with
// collision handlers between them, drawn into the recorded draw lists.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/game.hpp"

using namespace sortie;

namespace {

class Plane : public Instance {
public:
    int hits = 0;
    void on_create() override { motion_set(game().random().real(0, 360), game().random().real(1, 4)); }
    void on_step() override {
        // Speed is constant, so one reversed step undoes the step that crossed the edge: at x -2
        // with hspeed -3 the plane goes to 1 and does not flip again.
        if (x < 0 || x > game().room_width()) set_hspeed(-hspeed());
        if (y < 0 || y > game().room_height()) set_vspeed(-vspeed());
    }
    void on_collision(Instance& /*other*/, int) override { ++hits; }
};

// Keeps the plane's motion but swaps in a handler that checks the partner's type on each contact.
class Shell : public Plane {
public:
    void on_collision(Instance& other, int) override {
        if (other.is("b_plane")) ++hits;
    }
};

// Has no handler and registers no partners, so it takes part in collisions just as something for
// planes to run into.
class Tank : public Instance {
public:
    void on_create() override { set_hspeed(game().random().real(-1, 1)); }
    void on_step() override {
        if (x < 0 || x > game().room_width()) set_hspeed(-hspeed());
    }
};

void BM_Frame2000(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "sortie-bench";
    Game g(Services::for_tests(dir, 7));
    SpriteInfo s;
    s.name = "b_spr";
    s.width = s.height = 24;
    s.xorigin = s.yorigin = 12;
    s.bbox_right = s.bbox_bottom = 24;
    g.assets().add_sprite(s);
    auto& r = TypeRegistry::get();
    r.add<Plane>("b_plane").sprite("b_spr").collides({"b_tank", "b_shell"});
    r.add<Shell>("b_shell").sprite("b_spr").collides({"b_plane"});
    r.add<Tank>("b_tank").sprite("b_spr");
    RoomDef room;
    room.name = "bench";
    room.width = 6000;
    room.height = 2000;
    g.rooms().add(room);
    g.start("bench");
    // Indices 0 to 1999 give 667 planes, 667 shells and 666 tanks; the fixed seed repeats their
    // places from run to run.
    for (int i = 0; i < 2000; ++i) {
        const char* kind = i % 3 == 0 ? "b_plane" : i % 3 == 1 ? "b_shell" : "b_tank";
        g.create(g.random().real(0, room.width), g.random().real(0, room.height), kind);
    }
    // Setup stays outside the timing. Iterations are successive frames of one game, so positions
    // and hits carry over.
    for (auto _ : state) g.step();
    state.counters["instances"] = g.instance_count();
}
BENCHMARK(BM_Frame2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
