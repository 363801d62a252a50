// The base attack's clock on the HUD ends the attack: the won screen as soon
// as every target is down, and when the time runs out the won screen for a
// graded attack or the game-over panel for one without a star.
#include "flight/flight_hud.hpp"
#include "flight/player_jet.hpp"
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

class AttackClock : public ResultsFixture {
protected:
    // A base-attack room with its HUD, the clock armed as a launcher arms it.
    std::int64_t arm(const char* room, int m, int s, double animq) {
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        start_in(room, {{"contrul_puy", "", 0, 0, {}}});
        auto* h = g().first_as<FlightHud>("contrul_puy");
        h->m = m, h->s = s, h->animq = animq;
        h->timer_set(FlightHud::kClock, 30);
        return h->id();
    }
    FlightHud* hud(std::int64_t id) { return dynamic_cast<FlightHud*>(g().find_id(id)); }
};

TEST_F(AttackClock, WhenTheTimeRunsOutTheStarsChooseTheScreen) {
    struct Case {
        const char* room;
        double left;  // targets standing, of 10
        const char* opens;
        const char* not_opened;
    } cases[] = {
        {"desghi_room_attack", 10, "game_over_plan", "win_obj1"},   // 0 stars
        {"desghi_room_attack", 6, "win_obj1", "game_over_plan"},    // 1 star
        {"desghi_room_attack", 4, "win_obj1", "game_over_plan"},    // 2 stars
        {"desghi_room_attack2", 9, "game_over_plan", "win_obj1"},   // practice, 0 stars
        {"desghi_room_attack2", 3, "win_obj1", "game_over_plan"},   // practice, 2 stars
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.left));
        const auto id = arm(c.room, 0, 3, 10);
        no_anim = c.left;
        run(89);  // three ticks, 0:3 to 0:0, the last one on frame 90
        EXPECT_FALSE(exists(c.opens));
        EXPECT_FALSE(exists(c.not_opened));
        run(1);
        EXPECT_EQ(count(c.opens), 1);
        EXPECT_FALSE(exists(c.not_opened));
        run(40);  // past the next tick, before a defeat banner leaves for the main menu
        EXPECT_EQ(count(c.opens), 1) << "one screen, never a second";
        ASSERT_NE(hud(id), nullptr);
        EXPECT_EQ(hud(id)->m, 0);
        EXPECT_EQ(hud(id)->s, 0) << "the clock stops at 0:0";
    }
}

TEST_F(AttackClock, TheLastTargetDownWinsAtTheNextTick) {
    const auto id = arm("desghi_room_attack", 2, 60, 13);
    no_anim = 5;
    run(30);
    EXPECT_EQ(hud(id)->starq, 2);
    EXPECT_FALSE(exists("win_obj1"));
    no_anim = 0;
    run(29);
    EXPECT_FALSE(exists("win_obj1"));
    run(1);
    EXPECT_EQ(count("win_obj1"), 1);
    EXPECT_FALSE(exists("game_over_plan"));
    EXPECT_EQ(hud(id)->starq, 3);
    EXPECT_DOUBLE_EQ(win_star, 2);
    EXPECT_EQ(hud(id)->m, 2);
    EXPECT_EQ(hud(id)->s, 58);
    run(90);
    EXPECT_EQ(count("win_obj1"), 1);
    EXPECT_EQ(hud(id)->s, 58) << "the attack is over";
}

TEST_F(AttackClock, ABaseWithNoCountedTargetIsWonAtTheFirstTick) {
    const auto id = arm("desghi_room_attack2", 1, 50, 0);
    no_anim = 0;
    run(30);
    EXPECT_EQ(count("win_obj1"), 1);
    EXPECT_EQ(hud(id)->starq, 3);
    EXPECT_DOUBLE_EQ(padash_gameover, 0) << "the practice attack pays no war reward";
}

}  // namespace
}  // namespace sortie::test
