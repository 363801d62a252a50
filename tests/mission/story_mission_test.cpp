// The story operations as a player meets them: the story room's cards, the
// briefing and its Play, and the missions with their controller: the fuel
// that is their clock, the weapon buttons they take away, the Baghdad
// wingman's bombs, an operation flown and won at its goal, and the oserak
// reactor brought down from its fuel depot.
#include <optional>
#include <utility>

#include "battlefield/missile_sites.hpp"
#include "battlefield/structures.hpp"
#include "battlefield/wingman.hpp"
#include "campaign/endless.hpp"
#include "campaign/loadout.hpp"
#include "campaign/story_cards.hpp"
#include "campaign/story_missions.hpp"
#include "flight/flight_hud.hpp"
#include "mission_fixture.hpp"
#include "results/results_common.hpp"
#include "results/won_screen.hpp"

namespace sortie::test {
namespace {

class StoryMission : public MissionFixture {
protected:
    // Aircraft 1, bought and selected, with the stars the operations ask.
    void f4_with_stars(double stars) {
        air_select = 1;
        aircraft[1].level_air = 1;
        sub_score = stars;
        // Rooms read them again from their files.
        auto set = [&](const char* file, const char* k, double v) {
            ValueMap m = g().store().load(file).map;
            m[k] = Value(v);
            g().store().save(file, m);
        };
        set("457_q2rt.dat", "Damage_su_f5", 1);
        set("457_q6.dat", "Damage_su_f4", 1);
        set("pos23.dat", "pos23", stars);
    }
    OperationCard* card(const char* type) { return g().first_as<OperationCard>(type); }
    // The first touch released over a card's play marker.
    void open_card(const char* type) {
        OperationCard* c = card(type);
        ASSERT_NE(c, nullptr) << type;
        Instance* m = c->f.get();
        ASSERT_NE(m, nullptr);
        const Point at = g().room_to_gui(m->x, m->y);
        tap(at.x, at.y);
    }
};

// What each room's row gives the subsystems that go by room: where the
// endless spawner brings its units in, the story mission's clock, and the
// story record with the globals it feeds.
struct RoomRuleCase {
    const char* room;
    std::optional<std::pair<double, double>> spawn;
    double fuel_per_frame;
    const char* record;
    Value* win_count;
    Value* won_flag;
};
const RoomRuleCase kRoomRuleCases[] = {
    {"benhaet_room_0",      std::pair{5375.0, 1107.0},  0,     nullptr,      nullptr,      nullptr},
    {"benhaet_room_1",      std::pair{6394.0, 1198.0},  0,     nullptr,      nullptr,      nullptr},
    {"benhaet_room_2",      std::pair{7432.0, 1089.0},  0,     nullptr,      nullptr,      nullptr},
    {"benhaet_room_3",      std::pair{8447.0, 865.0},   0,     nullptr,      nullptr,      nullptr},
    {"benhaet_room_4",      std::pair{9449.0, 1106.0},  0,     nullptr,      nullptr,      nullptr},
    {"benhaet_room_5",      std::pair{10427.0, 1080.0}, 0,     nullptr,      nullptr,      nullptr},
    {"benhaet_room_6",      std::pair{12430.0, 1056.0}, 0,     nullptr,      nullptr,      nullptr},
    {"benhaet_room_h3",     std::pair{7570.0, 1062.0},  0.03,  "oserak.dat", &oserak_num,  &oserak_win},
    {"benhaet_room_alvand", std::nullopt,               0.01,  "arvand.dat", &arvand_num,  &arvand_win},
    {"benhaet_room_baqdad", std::nullopt,               0.009, "bagdad.dat", &bagdad_num,  &bagdad_win},
    {"level1_room",         std::nullopt,               0,     nullptr,      nullptr,      nullptr},
    {"isis_room1",          std::nullopt,               0,     nullptr,      nullptr,      nullptr},
    {"room4",               std::nullopt,               0,     nullptr,      nullptr,      nullptr},
};

TEST(RoomRules, EachRoomsRowGivesItsSpawnPointItsClockAndItsRecord) {
    for (const auto& c : kRoomRuleCases) {
        SCOPED_TRACE(c.room);
        const auto p = spawn_point(c.room);
        EXPECT_EQ(p.has_value(), c.spawn.has_value());
        if (p && c.spawn) {
            EXPECT_EQ(p->right_x, c.spawn->first);
            EXPECT_EQ(p->ground_y, c.spawn->second);
        }
        EXPECT_EQ(StoryController::fuel_rate(c.room), c.fuel_per_frame);
        const StoryRow* op = story_operation(c.room);
        ASSERT_EQ(op != nullptr, c.record != nullptr);
        if (!op) continue;
        EXPECT_EQ(op->room, c.room);
        EXPECT_STREQ(op->file, c.record);
        EXPECT_EQ(op->win_count, c.win_count);
        EXPECT_EQ(op->won_flag, c.won_flag);
    }
}

// Each mission's clock, the fuel it burns a frame in flight, and the
// aircraft it counts as flown by when the choice in memory says another
// (the first aircraft here).
struct MissionClock {
    const char* room;
    double fuel_per_frame;
    double flown_as;
};
const MissionClock kMissionClocks[] = {
    {kBaghdadRoom, 0.009, 0},
    {kArvandRoom, 0.01, 1},
    {kOserakRoom, 0.03, 0},
};

TEST_F(StoryMission, EveryMissionBurnsItsFuelAsItsClockAndTakesFiveWeaponButtons) {
    for (const auto& r : kMissionClocks) {
        SCOPED_TRACE(std::string(r.room));
        new_game(5);
        f4_with_stars(500);
        start(std::string(r.room));
        ASSERT_TRUE(exists("manage_level"));
        run(12);
        for (auto name : kStoryRemovedButtons) EXPECT_FALSE(exists(std::string(name).c_str())) << name;
        EXPECT_TRUE(exists("control_bomb1_obj"));
        EXPECT_TRUE(exists("control_raket_obj1"));
        EXPECT_TRUE(exists("contrul_terbar1"));

        // On the ground nothing burns.
        const double parked = sokht;
        run(20);
        EXPECT_DOUBLE_EQ(sokht, parked);
        ASSERT_TRUE(take_off());
        steer(150);
        const double before = sokht;
        run(300);
        EXPECT_NEAR(before - sokht, 300 * r.fuel_per_frame, 1e-6) << "the aircraft's own burn is off";

        // Paused, the clock stops.
        inactive = 1;
        const double held = sokht;
        run(30);
        EXPECT_DOUBLE_EQ(sokht, held);
        inactive = 0;

        air_select = 0;
        run(5);
        EXPECT_EQ(air_select, Value(r.flown_as));
    }
}

TEST_F(StoryMission, TheFuelRunsDownToItsLastStepAndStops) {
    f4_with_stars(500);
    start("benhaet_room_h3");
    ASSERT_TRUE(take_off());
    steer(150);
    sokht = 0.05;
    run(5);
    EXPECT_LE(sokht, 0.01 + 1e-9);
    EXPECT_GT(sokht, 0.01 - 0.03 - 1e-9);
    const double last = sokht;
    run(3);
    EXPECT_DOUBLE_EQ(sokht, last);
}

TEST_F(StoryMission, TheBaghdadWingmanFliesInFormationAndBombsTenFramesAfterThePlayersDrop) {
    f4_with_stars(500);
    start("benhaet_room_baqdad");
    ASSERT_TRUE(take_off());
    run(2);
    auto* w = g().first_as<Wingman>("obj_airplane1");
    ASSERT_NE(w, nullptr) << "the wingman joins once the jet flies";
    const Ref<Wingman> wingman(w);
    EXPECT_DOUBLE_EQ(w->x, kBaghdadWingman[0]);
    EXPECT_EQ(w->dr, 1);
    EXPECT_NEAR(w->xx, jet()->x, 50);
    auto* controller = g().first_as<StoryController>("manage_level");
    EXPECT_EQ(controller->cr1, 1);

    const int bombs = count("bomb");
    tap_button("control_bomb1_obj");
    int first_drop = -1, wingman_drop = -1;
    for (int f = 0; f < 30; ++f) {
        const int now = count("bomb");
        if (now > bombs && first_drop < 0) first_drop = f;
        if (now > bombs + 1 && wingman_drop < 0) wingman_drop = f;
        run(1);
    }
    ASSERT_GE(first_drop, 0);
    ASSERT_GE(wingman_drop, 0) << "the wingman drops his own bomb";
    EXPECT_NEAR(wingman_drop - first_drop, 10, 1);

    // Past the release line it leaves for the east with 20 hit points.
    wingman->x = kBaghdadRelease - 10;
    run(2);
    EXPECT_EQ(controller->cr1, 2);
    EXPECT_DOUBLE_EQ(wingman->joon, 20);
    EXPECT_DOUBLE_EQ(wingman->xx, g().room_width());
    EXPECT_GE(wingman->yy, 400);
    EXPECT_LT(wingman->yy, 800);
}

TEST_F(StoryMission, TheOserakAlarmSkipsSevenAndReleasesTheSite) {
    f4_with_stars(500);
    start("benhaet_room_h3");
    ASSERT_TRUE(take_off());
    run(2);
    EXPECT_EQ(count("obj_airplane1"), 3) << "the three escorts set out";
    auto* hud = g().first_as<FlightHud>("contrul_puy");
    ASSERT_NE(hud, nullptr);
    auto* controller = g().first_as<StoryController>("manage_level");
    const Ref<StoryController> ctl(controller);
    // The airfield lies east of the run: nothing has started yet.
    EXPECT_GT(jet()->x, oserak::kDive);
    EXPECT_EQ(ctl->alm, 0);
    EXPECT_EQ(ctl->upp, 0);
    // Over the attack line, low.
    jet()->x = oserak::kRun - 100;
    run(2);
    EXPECT_EQ(ctl->alm, 1);
    EXPECT_EQ(ctl->upp, 1);
    std::vector<double> shown;
    for (int f = 0; f < 90 * 8 && jet(); ++f) {
        if (shown.empty() || !approx_eq(shown.back(), hud->alarm_jet)) shown.push_back(hud->alarm_jet);
        run(1);
    }
    ASSERT_GE(shown.size(), 8u);
    EXPECT_EQ(std::vector<double>(shown.begin(), shown.begin() + 8), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 8}));
    auto* site = dynamic_cast<ScriptedSite*>(g().first(Kind::find("s2_obj")));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->lonch, 1);
}

TEST_F(StoryMission, FromTheStoryRoomThroughTheBriefingToTheArvandMissionWon) {
    new_game(3);
    f4_with_stars(330);
    start("room_missile");
    run(8);
    ASSERT_EQ(card("ui_amaleat_arvand_1")->open, 1);
    ASSERT_EQ(card("ui_amaleat_baqdad_2")->open, 1);
    EXPECT_EQ(card("ui_amaleat_oserak_3")->open, 0) << "oserak asks 410 stars";
    EXPECT_EQ(card("ui_amaleat_arvand_1")->gold, 3000);
    open_card("ui_amaleat_arvand_1");
    run(1);
    ASSERT_EQ(g().room_name(), "story_room_alvand");

    // Play is dead until the briefing has run its course.
    run(100);
    tap(800, 455);
    run(1);
    EXPECT_EQ(g().room_name(), "story_room_alvand");
    EXPECT_TRUE(exists("tetx_obj11"));
    EXPECT_TRUE(exists("mohr_obj"));
    run(150);
    number_bomb1 = 3;
    number_bobm_temp = 0;
    tap(800, 455);
    run(1);
    ASSERT_EQ(g().room_name(), "benhaet_room_alvand");
    EXPECT_DOUBLE_EQ(key("457_q1.dat", "Damage2"), 3);

    // One sortie: every target down, then on east to the command tower on
    // the far bank; flying into it wins, in flight, with no landing.
    run(3);
    ASSERT_DOUBLE_EQ(no_anim, 4) << "three targets and the goal";
    ASSERT_TRUE(take_off());
    ASSERT_TRUE(wrap_left(kHigh));
    ASSERT_TRUE(turn_east(kTurnX));
    const auto goal = g().first(Kind::find("alrashid_obj"))->id();
    for (const char* t : {"magar1_obj", "palaeshgah_tanker_1", "magar1_obj1"}) {
        Instance* i = g().first(Kind::find(t));
        ASSERT_NE(i, nullptr) << t;
        ASSERT_TRUE(bomb_on(*i, kHigh, true)) << t;
    }
    ASSERT_TRUE(hold_height(kHigh, true, [&] { return exists("win_obj1"); }));
    EXPECT_DOUBLE_EQ(no_anim, 0);
    EXPECT_EQ(dynamic_cast<StoryGoal*>(g().find_id(goal))->p, 1);
    EXPECT_DOUBLE_EQ(number_tikup, 0) << "won without a landing";
    ASSERT_NE(jet(), nullptr) << "the jet flies through its goal unhurt";
    EXPECT_EQ(count("win_obj1"), 1);
    run(40);
    EXPECT_DOUBLE_EQ(arvand_win.number(), 1);
    EXPECT_DOUBLE_EQ(key("arvand.dat", "star2"), 1);
    EXPECT_GE(coin1.number(), 3000) << "the first win pays the story bonus";
}

TEST_F(StoryMission, OserakWarnsAHighJetReleasesTheSiteAndSendsAFighterOnceItGoesLow) {
    f4_with_stars(500);
    start("benhaet_room_h3");
    ASSERT_TRUE(take_off());
    steer(180);
    const Ref<StoryController> ctl(g().first_as<StoryController>("manage_level"));
    auto* hud = g().first_as<FlightHud>("contrul_puy");
    jet()->x = oserak::kDive - 100, jet()->y = 1000;
    run(2);
    EXPECT_EQ(hud->red_h, 1) << "the altimeter flashes";
    EXPECT_TRUE(ctl->timer_running(StoryController::kSpeedWarning));
    auto* site = dynamic_cast<ScriptedSite*>(g().first(Kind::find("s2_obj")));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->lonch, 0);

    jet()->x = oserak::kRelease - 100, jet()->y = 1000;
    run(2);
    EXPECT_EQ(site->lonch, 1);
    // While it stays high the fighter's wait starts again every frame.
    for (int f = 0; f < 250; ++f) {
        jet()->y = 1000;
        run(1);
    }
    EXPECT_EQ(count("mig21_obj2"), 0);
    jet()->y = 1500;
    for (int f = 0; f < 205 && count("mig21_obj2") == 0; ++f) {
        jet()->y = 1500;
        run(1);
    }
    EXPECT_EQ(count("mig21_obj2"), 1) << "200 frames after the jet goes low";
    EXPECT_EQ(hud->red_h, 0);
}

TEST_F(StoryMission, EveryStoryRoomHoldsWhatItsOperationNeeds) {
    struct Need {
        const char* room;
        std::vector<const char*> kinds;
    };
    for (const Need& n : {Need{"benhaet_room_h3", {"manage_level", "air_747", "oserak_raktor", "s2_obj"}},
                          Need{"benhaet_room_alvand", {"manage_level", "alrashid_obj"}},
                          Need{"benhaet_room_baqdad", {"manage_level", "alrashid_obj"}}}) {
        SCOPED_TRACE(n.room);
        start(n.room);
        run(3);
        for (const char* k : n.kinds) EXPECT_TRUE(exists(k)) << k;
        EXPECT_GE(no_anim, 2) << "the goal or the reactor, and something to clear first";
    }
}

TEST_F(StoryMission, OneBombInTheOserakDepotBringsTheReactorDownAndTurnsTheAirlinerForHome) {
    f4_with_stars(500);
    start("benhaet_room_h3");
    ASSERT_TRUE(take_off());
    Instance* liner = g().first(Kind::find("air_747"));
    ASSERT_NE(liner, nullptr);
    const auto liner_id = liner->id();
    run(2);
    EXPECT_DOUBLE_EQ(g().find_id(liner_id)->image_xscale, 1);
    EXPECT_DOUBLE_EQ(g().find_id(liner_id)->hspeed(), 0.2);

    Instance* reactor = g().first(Kind::find("oserak_raktor"));
    ASSERT_NE(reactor, nullptr);
    const auto reactor_id = reactor->id();
    EXPECT_DOUBLE_EQ(dynamic_cast<Target*>(reactor)->joon, 100);
    const double rx = reactor->x;
    // The hall shields the stores piled under it: the run west bombs the
    // one at the depot's east end, in the open.
    Instance* store = nullptr;
    for (Instance* i : g().all(Kind::find("object185")))
        if (!store || i->x > store->x) store = i;
    ASSERT_NE(store, nullptr);
    const int stores = count("object185") + count("eroshin");
    ASSERT_GE(stores, 8);
    const double before = no_anim;
    jet()->x = rx + 2400, jet()->y = kHigh;
    ASSERT_TRUE(bomb_on(*store, kHigh, false));
    for (int f = 0; f < 200 && g().find_id(reactor_id); ++f) {
        hold_height(kHigh, false, [] { return false; }, 1);
    }
    EXPECT_EQ(g().find_id(reactor_id), nullptr) << "the depot's blasts bring the hall down";
    EXPECT_EQ(count("object185") + count("eroshin"), 0) << "one store sets off the next";
    EXPECT_DOUBLE_EQ(no_anim, before - stores - 1);
    EXPECT_EQ(count("smok_khoramshar"), 1);
    run(1);
    EXPECT_DOUBLE_EQ(g().find_id(liner_id)->image_xscale, -1);
    EXPECT_DOUBLE_EQ(g().find_id(liner_id)->hspeed(), -0.2);
}

// The raid as a player flies it: low all the way west, under the warnings,
// a bomb on each target the run meets and one on the depot's open end, the
// half loop home, and the landing with nothing left standing, inside the
// mission's fuel.
TEST_F(StoryMission, TheOserakRaidIsFlownLowBombedAndWonWithTheLandingAtHome) {
    f4_with_stars(500);
    start("benhaet_room_h3");
    run(3);
    number_bomb1 = 6;  // what the briefing's shop sold him for this raid
    const double landing_x = g().first(Kind::find("frod_obj"))->x;
    const auto liner = g().first(Kind::find("air_747"))->id();
    const auto reactor = g().first(Kind::find("oserak_raktor"))->id();
    ASSERT_TRUE(take_off());
    EXPECT_GT(jet()->x, oserak::kDive) << "the run starts east of the warning line";

    // Westward, in the order the run meets them; the stores under the hall
    // go up with the one at the depot's east end.
    std::vector<std::int64_t> run_west;
    for (const char* k : {"raket_andaz_small_obj1", "magar1_obj", "palaeshgah_tanker_1"})
        for (Instance* i : g().all(Kind::find(k))) run_west.push_back(i->id());
    Instance* east_store = nullptr;
    for (Instance* i : g().all(Kind::find("object185")))
        if (!east_store || i->x > east_store->x) east_store = i;
    run_west.push_back(east_store->id());
    std::sort(run_west.begin(), run_west.end(),
              [&](auto a, auto b) { return g().find_id(a)->x > g().find_id(b)->x; });
    for (auto id : run_west) {
        Instance* t = g().find_id(id);
        if (!t) continue;  // gone up with a neighbour
        ASSERT_TRUE(bomb_on(*t, kHigh, false)) << t->type().name << " at " << t->x;
    }
    const auto* ctl = g().first_as<StoryController>("manage_level");
    EXPECT_EQ(ctl->upp, 1) << "over the attack line";
    ASSERT_TRUE(turn_east(6300));
    ASSERT_TRUE(hold_height(kHigh, true, [&] { return !exists("bomb"); }));
    EXPECT_EQ(g().find_id(reactor), nullptr);
    EXPECT_DOUBLE_EQ(no_anim, 0) << "nothing left standing";
    EXPECT_DOUBLE_EQ(g().find_id(liner)->image_xscale, -1) << "the airliner has turned for home";

    ASSERT_TRUE(hold_height(kHigh, true, [&] { return jet()->x > landing_x - 2500; }));
    EXPECT_GT(sokht, 0.01) << "home inside the mission's fuel";
    const double landings = number_tikup;
    ASSERT_TRUE(finals());
    let_go_of_stick();
    for (int i = 0; i < 600 && approx_eq(number_tikup, landings) && !exists("win_obj1"); ++i) run(1);
    EXPECT_TRUE(exists("win_obj1"));
    EXPECT_FALSE(exists("game_over_plan"));
    run(40);
    EXPECT_DOUBLE_EQ(oserak_win.number(), 1);
}

}  // namespace
}  // namespace sortie::test
