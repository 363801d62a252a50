// The pause panel with its resume button, and the game-over panel: the pause
// flag, the projectiles held still and given back, the counters shown.
#include <set>

#include "engine/object_type.hpp"
#include "flight/player_jet.hpp"
#include "results/game_over_panel.hpp"
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

// A round in flight: one of the jet's own bombs, as far as the freeze goes.
class Round : public Instance {};

// The enemy's rounds and missiles that the result screens hold still too.
constexpr std::string_view kEnemyProjectiles[] = {"ter1", "character_ract_obj", "tank_top_ter", "zed_have_obj",
                                                  "tank_raket2_ter_obj"};

// Most of these tests put a round in the air, bring up a panel and tell from the round's x whether
// it was held: at 4 pixels a frame, a single frame that slips through shows. The projectiles are
// plain instances under the real parent kinds, so they bring no logic of their own.
class PauseAndGameOver : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        TypeRegistry::get().add<Round>("t_round").parent("bomb").sprite("spr_box16");
        TypeRegistry::get().add<Round>("t_missile").parent("character_ract_obj").sprite("spr_box16");
        for (auto kind : kEnemyProjectiles)
            TypeRegistry::get().add<Round>(std::string("t_") + std::string(kind)).parent(kind).sprite("spr_box16");
        TypeRegistry::get().finalize();
    }
    // The returned reference can still be read while a panel holds the projectile, and gone()
    // tells whether an instance was destroyed.
    InstanceRef fly(const char* kind, double x, double y, double hspeed) {
        Instance* r = make(kind, x, y);
        r->set_hspeed(hspeed);
        return r;
    }
};

TEST_F(PauseAndGameOver, PauseHoldsTheBattleAndResumeGivesItBackWhereItStopped) {
    start_in("level9_room");
    InstanceRef round = fly("t_round", 100, 100, 4);
    InstanceRef missile = fly("t_missile", 100, 200, 4);
    run(2);
    ASSERT_DOUBLE_EQ(round->x, 108);
    make("puse_kadr");
    EXPECT_DOUBLE_EQ(inactive, 1);
    for (const char* b : {"play_obj", "try_agn_obj", "buy_obj1", "hoom_obj"}) EXPECT_EQ(count(b), 1) << b;
    run(10);
    EXPECT_DOUBLE_EQ(round->x, 108) << "the jet's ordnance stands still";
    EXPECT_DOUBLE_EQ(round->hspeed(), 4);
    EXPECT_GT(missile->x, 108) << "the pause leaves enemy missiles to their own logic";

    hold(0, 767, 242);
    run(1);
    EXPECT_DOUBLE_EQ(inactive, 0);
    for (const char* b : {"puse_kadr", "play_obj", "try_agn_obj", "buy_obj1", "hoom_obj"}) EXPECT_FALSE(exists(b)) << b;
    // The round stays at 108 during the frame of the resume and moves in the next one, 108 + 4 =
    // 112.
    run(1);
    EXPECT_DOUBLE_EQ(round->x, 112) << "on from where it stopped";
}

TEST_F(PauseAndGameOver, ResumeWaitsEightFramesAndHearsTwoFingers) {
    start_in("level9_room");
    make("puse_kadr");
    hold(2, 767, 242);
    // Twelve frames outlast the resume button's wait, so it is the finger's index that keeps the
    // panel up; index 1 is then heard at once.
    run(12);
    EXPECT_TRUE(exists("puse_kadr"));
    EXPECT_DOUBLE_EQ(inactive, 1);
    hold(1, 767, 250);
    run(1);
    EXPECT_FALSE(exists("puse_kadr"));
}

TEST_F(PauseAndGameOver, ResumeGivesTheJetBackItsGravity) {
    start_in("level9_room");
    InstanceRef jet = make("obj_airplane", 300, 200);
    // Set before the pause, as this is the value the resume has to bring back, rather than the 0
    // that stands when it is pressed.
    jet->gravity = 0.004;
    make("puse_kadr");
    jet->gravity = 0;  // the stick holds it at 0 while paused
    run(9);
    hold(0, 767, 242);
    run(1);
    ASSERT_FALSE(jet.gone());
    EXPECT_DOUBLE_EQ(jet->gravity, 0.004);
}

TEST_F(PauseAndGameOver, AWinDuringThePauseClosesThePanelAndCannotBeDismissed) {
    start_in("level9_room");
    InstanceRef round = fly("t_round", 100, 100, 4);
    make("puse_kadr");
    make("win_obj1");  // the landing roll goes on under the pause
    EXPECT_FALSE(exists("puse_kadr"));
    EXPECT_FALSE(exists("play_obj"));
    EXPECT_EQ(count("try_agn_obj"), 1) << "only the won screen's own buttons";
    // The round had no frame of flight before the pause, and the hold passes to the won screen
    // without a free frame, which would put it at 104.
    run(10);
    EXPECT_DOUBLE_EQ(round->x, 100) << "the won screen holds the projectiles";
    EXPECT_TRUE(exists("win_obj1"));
    EXPECT_DOUBLE_EQ(inactive, 1);
}

TEST_F(PauseAndGameOver, TheGameOverPanelShowsTheMissionsCounters) {
    start_in("level9_room");
    score_anime = 1250;
    coin_give = 85;
    // Each counter has its own value, so that two swapped places on the panel would show.
    a_car_des = 1, a_tank_des = 2, a_air_des = 3, a_shipe_des = 4;
    a_us_missle_des = 5, a_human_des = 6, a_helecop_des = 7, a_truck_des = 8;
    make("game_over_plan");
    EXPECT_DOUBLE_EQ(inactive, 1);
    run(1);
    struct Shown {
        double x, y;
        const char* text;
    };
    const Shown shown[] = {
        {576, 329, "1250"}, {328, 329, "85"}, {153, 395, "1"}, {153, 454, "2"}, {347, 395, "3"},
        {347, 454, "4"},   {517, 395, "5"},  {517, 454, "6"}, {668, 395, "7"}, {668, 454, "8"},
    };
    for (const auto& s : shown) EXPECT_EQ(gui_text_at(s.x, s.y).value_or("none"), s.text) << s.x << "," << s.y;
    // A kill paid while the panel is up shows at once.
    a_tank_des = 3;
    // The text follows the counter and is not copied once when the panel opens, so a single frame
    // brings the new number.
    run(1);
    EXPECT_EQ(gui_text_at(153, 454).value_or("none"), "3");
}

TEST_F(PauseAndGameOver, ALossThatMakesTwoPanelsLeavesOneWithTheProjectilesHeld) {
    start_in("level9_room");
    InstanceRef round = fly("t_round", 100, 100, 4);
    make("game_over_plan");
    // The second panel ends as it is made, and its end must not release the rounds that the first
    // one holds.
    InstanceRef second = make("game_over_plan");
    EXPECT_TRUE(second.gone());
    EXPECT_EQ(count("game_over_plan"), 1);
    run(3);
    EXPECT_DOUBLE_EQ(round->x, 100);
    // Two more frames, five in all, give a second set of buttons time to appear if there were one.
    run(2);
    EXPECT_EQ(count("try_agn_obj"), 1);
    EXPECT_DOUBLE_EQ(g().first("try_agn_obj")->y, 221);
}

TEST_F(PauseAndGameOver, AWonMissionIsNeverTakenBackByAGameOverPanel) {
    // Whatever the draw of each panel, the won screen stays.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        make_game(seed);
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        start_in("level9_room");
        make("win_obj1");
        make("game_over_plan");
        run(3);
        EXPECT_TRUE(exists("win_obj1")) << seed;
        EXPECT_FALSE(exists("game_over_plan")) << seed;
    }
}

TEST_F(PauseAndGameOver, ProjectilesComeBackOnlyWhenTheLastResultScreenGoes) {
    start_in("level9_room");
    InstanceRef round = fly("t_round", 100, 100, 4);
    InstanceRef lost = make("game_over_plan");
    InstanceRef won = make("win_obj1");
    // The order is the reverse of the test above: the game-over panel is there first, and the win
    // still replaces it.
    run(2);
    EXPECT_TRUE(lost.gone()) << "the won screen takes the game-over panel away";
    run(2);
    EXPECT_DOUBLE_EQ(round->x, 100) << "the won screen still holds it";
    ASSERT_FALSE(won.gone());
    // The screen is ended directly, without a button, so the projectiles come back while inactive
    // stays 1. Two free frames then take the round from 100 to 108.
    won->destroy();
    run(2);
    EXPECT_DOUBLE_EQ(round->x, 108);
    EXPECT_DOUBLE_EQ(inactive, 1) << "only resume or the next mission clears the pause flag";
}

TEST_F(PauseAndGameOver, TheResultScreensHoldTheEnemysRoundsAndMissilesToo) {
    for (const char* screen : {"win_obj1", "game_over_plan"}) {
        SCOPED_TRACE(screen);
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        start_in("level9_room");
        // Ids are kept because the lookup is itself the check: find_id gives null for a held shot
        // and finds it again once the screen is gone.
        std::vector<std::int64_t> shots;
        for (auto kind : kEnemyProjectiles)
            shots.push_back(fly((std::string("t_") + std::string(kind)).c_str(), 100, 100, 4)->id());
        run(1);
        const auto up = make(screen)->id();
        run(10);
        // Held still, a shot is out of every query until the screen goes.
        for (std::size_t i = 0; i < shots.size(); ++i)
            EXPECT_EQ(g().find_id(shots[i]), nullptr) << kEnemyProjectiles[i] << " is held";
        g().find_id(up)->destroy();
        // One frame of flight before the screen and one after it make 100 + 4 + 4 = 108; the ten
        // frames between add nothing.
        run(1);
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const Instance* shot = g().find_id(shots[i]);
            ASSERT_NE(shot, nullptr) << kEnemyProjectiles[i];
            EXPECT_DOUBLE_EQ(shot->x, 108) << kEnemyProjectiles[i] << " flies on from where it stopped";
        }
    }
}

// A helicopter hovering by an enemy rifleman, with a rocket already on its
// way: under each panel nothing of the infantry war moves or fires, so the
// helicopter comes back with the hit points it had.
TEST_F(PauseAndGameOver, UnderEveryPanelTheInfantryHoldsItsFireOffTheHelicopter) {
    constexpr double kGround = 1500, kSurface = kGround + 100;
    for (const char* panel : {"puse_kadr", "win_obj1", "game_over_plan"}) {
        SCOPED_TRACE(panel);
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        std::vector<PlacedInstance> ground;
        // Eight tiles, 512 apart, floor the whole 4096 of the room's width.
        for (int i = 0; i < 8; ++i) ground.push_back({"t2_obj", "", i * 512.0, kGround, {{"sprite", "t2_flat_sp"}}});
        start_in(std::string("heli_panel_") + panel, ground, 4096, 2200);
        InstanceRef heli = make("hilecopter_obj", 2150, kSurface - 60);
        make("irag_soljer1", 2000, kSurface - 20);
        make("iranian_soljer", 2700, kSurface - 20);
        // With no gravity here and its speed cleared on each frame below, the helicopter stays
        // beside the rifleman, where fire could reach it.
        heli->gravity = 0;
        run(1);
        // The rocket starts 90 pixels from the helicopter and gets one frame before the panel, so
        // it is under way when the hold begins.
        InstanceRef rocket = make("character_ract_obj1", 2060, kSurface - 60);
        run(1);
        ASSERT_FALSE(heli.gone());
        const double before = joon_of(*heli);
        make(panel);
        std::set<std::int64_t> seen;
        for (int f = 0; f < 300; ++f) {
            heli->set_speed(0);
            run(1);
            ASSERT_FALSE(heli.gone()) << "frame " << f;
            // A held rocket is out of g().all, so the one made earlier must not show up either;
            // whatever is found here is loose under the panel. The set counts a round once,
            // however many frames it lives.
            for (auto kind : {"ter12_hile_human", "ter12_hile_human_iran", "ter_tr_hile_human1", "iran_ter",
                              "character_ract_obj1", "iran_ract_obj"})
                for (Instance* r : g().all(Kind::find(kind))) seen.insert(r->id());
        }
        EXPECT_TRUE(seen.empty()) << seen.size() << " rounds or rockets moved under the panel";
        EXPECT_DOUBLE_EQ(joon_of(*heli), before);
        EXPECT_FALSE(rocket.gone()) << "the rocket is held, not spent";
    }
}

}  // namespace
}  // namespace sortie::test
