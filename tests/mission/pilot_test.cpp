// Every room of the game's order flown by one pilot that knows none of them:
// each runway room taken off from and landed in again, each pad set down on,
// and the first five jet levels won by their counted targets (the first
// helicopter level is won by the same pilot in heli_mission_test.cpp).
#include "heli_pilot.hpp"
#include "pilot.hpp"

namespace sortie::test {
namespace {

std::string test_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

class RunwayRoom : public Pilot, public ::testing::WithParamInterface<std::string> {};

// Take off with the button and the stick, climb out over the relief, fly
// round and back in level at the landing zone's height heading east, and
// roll to a stop on the runway: parked again, one landing counted.
TEST_P(RunwayRoom, TakesOffFliesACircuitAndLandsAgain) {
    const std::string room = GetParam();
    start(room);
    ASSERT_NE(jet(), nullptr) << "no jet";
    ASSERT_NE(zone(), nullptr) << "no landing zone";
    ASSERT_TRUE(exists("contrul_fast1")) << "no take-off button";
    reflex = [this] { flare_in_time(); };
    const std::int64_t start_frame = g().frame();
    const auto z = zone()->bbox();
    SCOPED_TRACE("landing zone " + std::to_string(int(z.left)) + ".." + std::to_string(int(z.right)) + " x, " +
                 std::to_string(int(z.top)) + ".." + std::to_string(int(z.bottom)) + " y");
    const std::string r = circuit();
    EXPECT_EQ(r, "") << "jet at " << (jet() ? jet()->x : -1) << ", " << (jet() ? jet()->y : -1) << " frame "
                     << g().frame();
    EXPECT_DOUBLE_EQ(number_tikup, 1) << "one landing";
    RecordProperty("frames", std::to_string(g().frame() - start_frame));
    EXPECT_LT(g().frame() - start_frame, 4000) << "a circuit is a few thousand frames at most";
}

// The endless rooms are left out: their spawner keeps the jet in flight from
// the start, so there is neither a take-off nor a landing to make.
INSTANTIATE_TEST_SUITE_P(Order, RunwayRoom, ::testing::ValuesIn(ordered_rooms_holding("solite_air", "creat_anime")),
                         test_name);

// ---- pads ---------------------------------------------------------------------------

class PadRoom : public HeliPilot, public ::testing::WithParamInterface<std::string> {};

// The helicopter lifts off its pad with the throttle, flies out, and sets
// down on every pad of the room in turn, west to east, lifting off again
// between them; it ends back on the one it started from. Where it waits for
// the jet, the jet flies its circuit first and its landing hands over.
TEST_P(PadRoom, LiftsOffAndSetsDownOnEveryPad) {
    choose_the_cobra();
    start(GetParam());
    run(15);
    ASSERT_NE(heli(), nullptr) << "no helicopter";
    if (approx_eq(hilecopter_truee, 0) && jet() && exists("contrul_fast1")) {
        // The jet's mission, flown in the jet chosen in the hangar (with the
        // Cobra chosen it has no cruise speed); the landing arms the
        // helicopter itself.
        new_game(4);
        start(GetParam());
        reflex = [this] { flare_when_a_missile_closes(); };
        ASSERT_EQ(circuit(), "") << "the jet's circuit before the hand-over";
        reflex = nullptr;
        run(5);
    }
    ASSERT_TRUE(approx_eq(hilecopter_truee, 1)) << "the helicopter is not the aircraft flown";
    survey();
    note_rest();
    std::vector<std::int64_t> pads;
    for (Instance* p : g().all(Kind::find("frod_hil"))) pads.push_back(p->id());
    std::sort(pads.begin(), pads.end(), [&](auto a, auto b) { return g().find_id(a)->x < g().find_id(b)->x; });
    ASSERT_FALSE(pads.empty());
    Instance* home = g().find_id(pads.front());
    for (std::int64_t id : pads)
        if (std::fabs(g().find_id(id)->x - heli()->x) < std::fabs(home->x - heli()->x)) home = g().find_id(id);
    pads.push_back(home->id());
    const std::int64_t start_frame = g().frame();
    for (std::int64_t id : pads) {
        SCOPED_TRACE("pad at " + std::to_string(int(g().find_id(id)->x)));
        ASSERT_TRUE(lift_off()) << "no lift-off " << heli_state();
        // Out and away from the pad it left, so each set-down is flown, on
        // the side away from the enemy.
        const bool right = away_from_the_targets(1200);
        const double from = heli()->x, away = right ? from + 1200 : from - 1200;
        const double h = safe_over(std::min(from, away) - 200, std::max(from, away) + 200);
        ASSERT_TRUE(fly_heli(at_height(h, right), [&] { return std::fabs(heli()->x - from) > 1200; }, 1500))
            << "lost flying out " << heli_lost_;
        ASSERT_TRUE(land_on_pad(id)) << "no set-down " << heli_lost_ << heli_state();
        const auto hb = heli()->bbox(), p = g().find_id(id)->bbox();
        EXPECT_TRUE(hb.left < p.right && p.left < hb.right) << "set down off the pad";
    }
    EXPECT_LT(g().frame() - start_frame, 2500 * static_cast<std::int64_t>(pads.size()));
}

INSTANTIATE_TEST_SUITE_P(Order, PadRoom, ::testing::ValuesIn(ordered_rooms_holding("frod_hil")), test_name);

// ---- the first levels won ----------------------------------------------------------

// A level and the jet it is flown in: a new player's F-5 as the game starts
// it, or one after a few hangar visits (four bombs, four rockets, fifty
// rounds, four guided missiles, 60 hit points), what the coast's warship
// asks for.
struct LevelFlown {
    const char* room;
    bool hangar_kit;
};
constexpr LevelFlown kFirstLevels[] = {
    {"level1_room", false}, {"level2_room", false}, {"level3_room", false},
    {"level4_room", true},  {"level5_room", false},
};
void PrintTo(const LevelFlown& l, std::ostream* os) { *os << l.room; }
std::string level_name(const ::testing::TestParamInfo<LevelFlown>& info) { return info.param.room; }

class JetLevel : public Pilot, public ::testing::WithParamInterface<LevelFlown> {};

// The counted targets as the room holds them, attacked over as many sorties
// as the racks need, and a landing with none left: the won screen.
TEST_P(JetLevel, WonByDestroyingItsCountedTargetsAndLanding) {
    if (GetParam().hangar_kit)
        g().store().save(kMissionLoadout, {{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 4}, {"Damage3", 4},
                                           {"Damage4", 50}, {"Damage5", 4}, {"Damage6", 0}, {"joon", 60}});
    start(GetParam().room);
    ASSERT_NE(jet(), nullptr);
    run(3);
    ASSERT_GE(no_anim, 1) << "no counted target";
    reflex = [this] { flare_when_a_missile_closes(); };
    EXPECT_EQ(win_by_attacks(), "");
    EXPECT_TRUE(exists("win_obj1"));
    EXPECT_LE(no_anim, 0);
}

INSTANTIATE_TEST_SUITE_P(First, JetLevel, ::testing::ValuesIn(kFirstLevels), level_name);

// ---- pictures of the rooms ----------------------------------------------------------

// The rooms tools/contact_sheet.py asks for, and where it wants the flights:
// with no folder given there is nothing to picture.
std::vector<std::string> rooms_to_picture() {
    const char* dir = std::getenv("SORTIE_PILOT_SCRIPTS");
    if (!dir || !*dir) return {};
    std::vector<std::string> rooms;
    if (const char* list = std::getenv("SORTIE_PILOT_ROOMS"); list && *list) {
        std::stringstream in(list);
        for (std::string r; std::getline(in, r, ',');)
            if (!r.empty()) rooms.push_back(r);
    }
    return rooms;
}

class RoomPicture : public HeliPilot, public ::testing::WithParamInterface<std::string> {
protected:
    // The targets whose whole box is on the screen now: the counted ones,
    // or in a room that spawns its own (none counted at the start), any.
    int targets_in_view(bool counted_only) {
        int n = 0;
        for (Instance* i : g().all(Kind::all()))
            if (auto* t = dynamic_cast<Target*>(i); t && (!counted_only || t->in_count()) && in_view(*i)) ++n;
        return n;
    }
};

// A flight over the room, jet or helicopter, that keeps the frame with the
// most targets on the screen; the touches up to it go out as an input
// script for the game binary, the frame in its first line.
TEST_P(RoomPicture, FliesOverTheTargets) {
    const std::string room = GetParam();
    start(room);
    run(3);
    const bool counted = no_anim > 0;
    int best = -1;
    std::int64_t best_frame = g().frame();
    auto look = [&] {
        const int n = targets_in_view(counted);
        if (n > best) best = n, best_frame = g().frame();
        return false;
    };
    survey();
    if (jet() && exists("contrul_fast1")) {
        if (take_off()) {
            const double w = g().room_width();
            double gone = 0, last = jet()->x;
            cruise(false, [&] {
                double dx = jet()->x - last;
                if (dx > w / 2) dx -= w;
                if (dx < -w / 2) dx += w;
                last = jet()->x;
                gone -= dx;
                look();
                return gone > w;
            }, 1e9, 2500);
        }
    } else if (heli() && exists("frod_hil")) {
        note_rest();
        if (lift_off()) {
            const double h = safe_over(0, g().room_width());
            fly_heli(at_height(h, true), look, 1500);
        }
    } else {
        for (int i = 0; i < 300; ++i) run(1), look();
    }
    // The script to the frame pictured, as the game binary reads it.
    std::vector<ScriptEvent> kept;
    for (const auto& e : script_)
        if (e.frame <= best_frame) kept.push_back(e);
    script_ = kept;
    std::ofstream out(std::filesystem::path(std::getenv("SORTIE_PILOT_SCRIPTS")) / (room + ".input.txt"));
    out << "# picture at frame " << std::max<std::int64_t>(best_frame, 1) << "\n" << script_text();
}
INSTANTIATE_TEST_SUITE_P(Flown, RoomPicture, ::testing::ValuesIn(rooms_to_picture()), test_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RoomPicture);

}  // namespace
}  // namespace sortie::test
