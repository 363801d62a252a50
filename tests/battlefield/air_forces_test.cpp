// The missiles, their launchers and the aircraft of the air war, headless:
// the homing step's turn and speed cap, a flare drawing a missile, the
// surface-to-air site's cycle with the jet in and out of reach, a fighter's
// chase, aim line and ground escape, its bombs near a marker, the cap of five
// fighters, the wingman's missile, and what a missile's hit costs the jet.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_fixture.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "battlefield/enemy_jets.hpp"
#include "battlefield/missiles.hpp"
#include "battlefield/register.hpp"
#include "battlefield/wingman.hpp"
#include "combat/damage.hpp"
#include "combat/register.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/flight_globals.hpp"
#include "flight/player_jet.hpp"
#include "flight/register.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {
namespace {

constexpr double kGroundY = 1500;
constexpr double kSurface = kGroundY + 100;

class AirTest : public test::BattleFixture {
protected:
    void room(std::vector<PlacedInstance> placed, double width = 4096) {
        std::vector<PlacedInstance> all;
        for (int i = 0; i * 512.0 < width; ++i) all.push_back({"t2_obj", "", i * 512.0, kGroundY, {{"sprite", "t2_flat_sp"}}});
        all.insert(all.end(), placed.begin(), placed.end());
        // A room of its own for each case, so nothing of the last one stays.
        const std::string name = "air_room_" + std::to_string(rooms_++);
        add_room(name, all, width, 2200);
        start(name);

    }
    Instance* make(const char* kind, double x, double y) { return g().create(x, y, Kind::find(kind)); }
    int rooms_ = 0;
    template <class T>
    T* as(std::int64_t id) { return dynamic_cast<T*>(g().find_id(id)); }
    int count(const char* kind) { return g().count(Kind::find(kind)); }
    // The jet held where the test wants it, frame after frame.
    void pin(Instance& i, double x, double y) {
        i.x = x, i.y = y;
        i.set_speed(0);
    }
};

TEST_F(AirTest, AMissileNeverTurnsBeyondItsLimitAndItsSpeedGrowsToItsCap) {
    struct Case {
        const char* kind;
        double turn, cap, frames;
    };
    for (const Case c : {Case{"character_ract_obj", 8, 25, 199}, Case{"zed_have_obj", 4, 28, 300}}) {
        SCOPED_TRACE(c.kind);
        room({});
        auto* m = dynamic_cast<EnemyMissile*>(make(c.kind, 2000, 900));
        ASSERT_NE(m, nullptr);
        const auto id = m->id();
        double last = m->direction();
        for (int f = 0; f < c.frames; ++f) {
            // Always a point back on its left: every step turns as far as it may.
            m = as<EnemyMissile>(id);
            ASSERT_NE(m, nullptr) << "frame " << f;
            m->tx = m->x + 400 * std::cos((m->direction() + 150) * M_PI / 180);
            m->ty = m->y - 400 * std::sin((m->direction() + 150) * M_PI / 180);
            run(1);
            m = as<EnemyMissile>(id);
            ASSERT_NE(m, nullptr);
            EXPECT_LE(std::fabs(cycle(m->direction() - last, -180, 180)), c.turn + 1e-6) << "frame " << f;
            EXPECT_LE(m->speed(), m->sp + 1e-9);
            last = m->direction();
        }
        // The cap takes another 0.08 whenever it is still below its top, so
        // it may end one step over it: 28.04 for the surface-to-air missile.
        double expected = 5;
        for (int f = 0; f < c.frames; ++f)
            if (expected < c.cap - 1e-9) expected += 0.08;
        if (c.cap == 28) { EXPECT_NEAR(expected, 28.04, 1e-6); }
        EXPECT_NEAR(as<EnemyMissile>(id)->sp, expected, 1e-6);
        EXPECT_NEAR(as<EnemyMissile>(id)->speed(), expected, 1e-6);
    }
}

TEST_F(AirTest, APlayersFlareWithinReachDrawsTheMissileOffTheJet) {
    for (const double off : {150.0, 300.0, 600.0, 1500.0}) {
        SCOPED_TRACE(off);
        room({{"obj_airplane", "", 3500, 300, {}}});
        hilecopter_truee = 1;  // the jet holds where it stands
        for (auto k : {"palse_obj", "character_ract_obj"}) g().destroy_all(Kind::find(k), false);
        const auto id = make("character_ract_obj", 1500, 900)->id();
        Instance* held = make("palse_obj", 1500 - off, 900);
        held->set_speed(0);
        held->gravity = 0;
        const auto flare_id = held->id();
        run(1);
        auto* e = as<EnemyMissile>(id);
        Instance* flare = g().find_id(flare_id);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(flare, nullptr);
        if (gap_to(*e, "palse_obj") < 400) {
            EXPECT_LT(off, 400);
            EXPECT_NEAR(e->tx, flare->x, 10);
        } else {
            EXPECT_GT(off, 400);
            EXPECT_GT(e->tx, 3000) << "it chases the jet";
        }
    }
}

class SamTest : public AirTest {
protected:
    int first_launch(double jet_x) {
        room({{"obj_airplane", "", jet_x, 400, {}}, {"us_raket1", "", 1500, kSurface}}, 10240);
        hilecopter_truee = 1;
        const auto jet_id = g().first(Kind::find("obj_airplane"))->id();
        for (int f = 1; f <= 800; ++f) {
            if (Instance* j = g().find_id(jet_id)) pin(*j, jet_x, 400);
            run(1);
            if (count("zed_have_obj") > 0) return f;
        }
        return -1;
    }
};

TEST_F(SamTest, TheSiteFiresOnItsCycleWithTheJetInReach) {
    // 200 + 30 + 19 + 60 frames after its creation.
    EXPECT_NEAR(first_launch(3000), 309, 4);
}

TEST_F(SamTest, TheSiteHoldsItsFireWithTheJetBeyondReach) { EXPECT_EQ(first_launch(9000), -1); }

TEST_F(AirTest, AFighterChasesTheJetFiresAlongItsAimLineAndClimbsAwayFromTheGround) {
    room({{"obj_airplane", "", 3600, 300, {}}});
    hilecopter_truee = 1;
    const auto jet_id = g().first(Kind::find("obj_airplane"))->id();
    auto* f = dynamic_cast<Fighter*>(make("mig23_obj", 1000, 800));
    const auto id = f->id();
    f->pp = 100;
    const double to_jet0 = std::fabs(cycle(f->direction() - 360 + 0, -180, 180));
    // Behind it nothing lies on its aim line.
    for (int i = 0; i < 15; ++i) {
        if (Instance* j = g().find_id(jet_id)) pin(*j, as<Fighter>(id)->x - 600, 800);
        run(1);
    }
    f = as<Fighter>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->missle, 2);
    EXPECT_DOUBLE_EQ(f->ter, 10);
    EXPECT_GT(std::fabs(cycle(f->direction(), -180, 180)), to_jet0) << "it turns after the jet";
    // Dead ahead, the aim line finds it.
    f->set_direction(0);
    f->x = 1000, f->y = 800;
    bool fired = false;
    for (int i = 0; i < 300 && !fired; ++i) {
        f = as<Fighter>(id);
        ASSERT_NE(f, nullptr);
        if (Instance* j = g().find_id(jet_id)) {
            pin(*j, f->x + 450, f->y);
            j->image_angle = 0;
        }
        run(1);
        f = as<Fighter>(id);
        fired = f && (f->missle < 2 || f->ter < 10);
    }
    EXPECT_TRUE(fired);
    // Low over the ground it climbs away.
    f = as<Fighter>(id);
    ASSERT_NE(f, nullptr);
    f->x = 2000, f->y = kSurface - 120;
    f->set_direction(0);
    f->pp = 300;
    f->fl = 0;
    f->timer_set(Fighter::kFlightTimer, 1);
    run(1);
    f = as<Fighter>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fl, 1);
    EXPECT_GT(f->direction(), 0);
    EXPECT_LT(f->direction(), 180);
}

TEST_F(AirTest, ASixthFighterGoesDownAtOnceWithItsReward) {
    room({});
    for (int i = 0; i < 5; ++i) make(i % 2 ? "mig23_obj1" : "mig23_obj", 500 + i * 400, 600);
    ASSERT_EQ(count("mig23_obj"), 5);
    const double coins = coin1.number();
    make("mig23_obj", 3000, 600);
    EXPECT_EQ(count("mig23_obj"), 5);
    EXPECT_DOUBLE_EQ(a_air_des, 1);
    EXPECT_DOUBLE_EQ(coin1.number(), coins + 20);
    EXPECT_DOUBLE_EQ(coin_give, 20);
    EXPECT_DOUBLE_EQ(score_anime, 10);
}

// A room marks where fighters bomb the ground: within 1200 px of a marker
// they drop bombs now and then, farther off never.
TEST_F(AirTest, AFighterBombsOnlyNearABombingMarker) {
    struct Case {
        double marker_gap;
        bool bombs;
    } cases[] = {{600, true}, {1100, true}, {1400, false}};
    room({});
    for (const Case& c : cases) {
        for (const char* k : {"object61611", "mig23_obj", "bomb1"}) g().destroy_all(Kind::find(k), false);
        ASSERT_NE(make("object61611", 2000, 800 + c.marker_gap), nullptr) << "a room can place the marker";
        Instance* fighter = make("mig23_obj", 2000, 800);
        ASSERT_NE(fighter, nullptr);
        const auto id = fighter->id();
        bool dropped = false;
        for (int i = 0; i < 3000 && !dropped; ++i) {
            if (Instance* f = g().find_id(id)) pin(*f, 2000, 800);
            run(1);
            dropped = count("bomb1") > 0;
        }
        EXPECT_EQ(dropped, c.bombs) << "marker " << c.marker_gap << " px below";
    }
}

TEST_F(AirTest, TheWingmansGuidedMissileLeavesThePlayersCountAsItWas) {
    room({{"obj_airplane", "", 3800, 300, {}}});
    hilecopter_truee = 1;
    number_hdraket = 3;
    speed_p = 8;
    const auto w = make("obj_airplane1", 1500, 700)->id();
    const auto f = make("mig21_obj2", 1650, 700)->id();
    // The dogfight waits for twenty frames in a row without the reaction
    // loop's draw; the test lets that run of luck happen now.
    run(60);
    if (Instance* a = g().find_id(w)) {
        a->timer_cancel(Wingman::kReactTimer);
        a->timer_set(Wingman::kDogfightTimer, 1);
    }
    bool launched = false;
    for (int i = 0; i < 30 && !launched; ++i) {
        if (Instance* a = g().find_id(w)) pin(*a, 1500, 700);
        if (Instance* b = g().find_id(f)) pin(*b, 1650, 700);
        run(1);
        launched = count("racket_hdaet_obj") > 0;
    }
    EXPECT_TRUE(launched);
    EXPECT_DOUBLE_EQ(number_hdraket.number(), 3);
}

TEST_F(AirTest, AMissilesHitOnTheJetCostsItsDamageOnce) {
    struct Case {
        const char* kind;
        double cost;
    };
    for (const Case c : {Case{"character_ract_obj", 25}, Case{"tank_raket2_ter_obj", 25}, Case{"zed_have_obj", 150}}) {
        SCOPED_TRACE(c.kind);
        room({{"obj_airplane", "", 2000, 600, {}}});
        inactive = 1;  // both hold still; the contact still runs
        auto* jet = g().first_as<PlayerJet>("obj_airplane");
        jet->joon = 300;
        const auto jet_id = jet->id();
        make(c.kind, 2000, 600);
        run(3);
        EXPECT_EQ(count(c.kind), 0);
        jet = dynamic_cast<PlayerJet*>(g().find_id(jet_id));
        ASSERT_NE(jet, nullptr);
        EXPECT_DOUBLE_EQ(jet->joon, 300 - c.cost);
    }
}

// A drone shot down over a fuel tank leaves air bursts and a flak burst,
// smoke that hurts nothing, never a rocket blast that would set the tank off.
TEST_F(AirTest, ADestroyedDroneLeavesAFlakBurstThatHurtsNothingNear) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        make_game(seed);
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        room({});
        Instance* tank = make("palaeshgah_tanker_2", 2000, kSurface - 40);
        ASSERT_NE(tank, nullptr);
        const auto tank_id = tank->id();
        run(1);
        const double before = joon_of(*g().find_id(tank_id));
        Instance* drone = make("uav_isis_obj", 2000, kSurface - 60);
        ASSERT_NE(drone, nullptr);
        drone->destroy();
        EXPECT_EQ(count("racket_ex1") + count("racket_ex2"), 0);
        EXPECT_EQ(count("flak_burst1_obj") + count("flak_burst2_obj"), 1);
        for (int i = 0; i < 40; ++i) run(1);
        ASSERT_NE(g().find_id(tank_id), nullptr);
        EXPECT_DOUBLE_EQ(joon_of(*g().find_id(tank_id)), before);
    }
}

}  // namespace
}  // namespace sortie
