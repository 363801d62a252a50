// One frame of game logic in an attack on the fullest legal base: every slot
// of the catalogue at its count, rebuilt into the practice attack room, the
// jet flying over it. The frame's drawing is recorded as a headless run
// records it (no picture is rasterised).
#include <benchmark/benchmark.h>

#include <string>

#include "app/register.hpp"
#include "base/base_layout.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "net/base_catalogue.hpp"
#include "services/temp_dir.hpp"

using namespace sortie;

namespace {

// Every kind at its count (and the one symbol a base may show), spread along
// the ground of the attack room.
std::string fullest_layout() {
    std::string text;
    int n = 0;
    bool symbol = false;
    for (const net::PieceKind& k : net::kCatalogue) {
        if (k.family == net::PieceFamily::symbol) {
            if (symbol) continue;
            symbol = true;
        }
        const int count = k.family == net::PieceFamily::symbol ? 1 : k.per_base;
        for (int c = 0; c < count; ++c, ++n)
            text += std::string(k.type) + ":" + std::to_string(900 + (n * 79) % 18000) + ":1300:1:*";
    }
    return text;
}

void BM_FullestBaseAttackFrame(benchmark::State& state) {
    test::TempDir dir;
    register_all_types();
    Game g(Services::for_tests(dir.path() / "save", 9));
    const auto root = find_data_root(nullptr);
    std::string err;
    if (!g.assets().load(root, &err) || !g.rooms().load(root / "rooms", &err) || !g.start("desghi_room_attack2")) {
        state.SkipWithError(err.empty() ? "no attack room" : err.c_str());
        return;
    }
    g.step();
    const RebuildResult built = rebuild_base(g, fullest_layout(), false);
    if (!built.ok) {
        state.SkipWithError("the fullest base was refused");
        return;
    }
    auto hold = [&] {
        if (auto* j = dynamic_cast<PlayerJet*>(g.first(kinds::kPlayerJet))) {
            j->joon = 1e9;
            j->y = 700;
        }
    };
    for (int i = 0; i < 60; ++i) {
        hold();
        g.step();
    }
    for (auto _ : state) {
        hold();
        g.step();
    }
    state.counters["pieces"] = built.built;
    state.counters["instances"] = g.count(Kind::all());
}

}  // namespace

BENCHMARK(BM_FullestBaseAttackFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5);

BENCHMARK_MAIN();
