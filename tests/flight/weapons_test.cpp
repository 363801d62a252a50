// The weapons, headless: the buttons fire what they should by scripted taps,
// counts go down, ordnance leaves the jet and hits, the locks hold, the guided
// missile homes and is decoyed, the missile camera opens and closes, and the
// pause freezes the jet's projectiles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battlefield/register.hpp"
#include "combat/blasts.hpp"
#include "combat/bombs.hpp"
#include "combat/damage.hpp"
#include "combat/register.hpp"
#include "combat/rockets.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/flight_globals.hpp"
#include "flight/player_jet.hpp"
#include "flight/register.hpp"
#include "flight/weapon_buttons.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"
#include "support/game_fixture.hpp"

namespace sortie {
namespace {

// A stand-in for the endless mode's spawner, which the endless check looks
// for by name: its owner is above flight, so this binary has none.
void register_stand_ins() {
    auto& r = TypeRegistry::get();
    r.add_plain("creat_anime");
    set_mode_controller(ModeController::Endless, Kind::find("creat_anime"));
}

constexpr double kGroundY = 1500;  // top of the ground pictures; the surface lies 100 px lower
constexpr double kJetX = 800, kJetY = 900;

class WeaponsTest : public test::GameFixture {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            register_battlefield_types();
            register_flight_types();
            register_target_types();
            register_fx_types();
            register_weapon_types();
            register_stand_ins();
            TypeRegistry::get().finalize();
            registered = true;
        }
        GameFixture::SetUp();
        start_as(5);  // aircraft 5 carries every weapon: 3 bombs, 4 rockets, 50 rounds, 2 guided, 2 cluster
        // The jet has made its eight buttons, once each.
        for (auto name : {"control_flarchlr1", "control_bombbig", "control_bombbig2", "control_bomb1_obj",
                          "control_raket_obj1", "contrul_raket_hdaet", "contrul_terbar1", "contrul_khosh_bomb"})
            ASSERT_EQ(g().count(name), 1) << name;
        run(12);  // in flight (tekup 1) and past the input guard
        ASSERT_EQ(tekup, 1);
        ASSERT_EQ(invent_view, 1);
    }

    // A fresh game in the weapons room with aircraft `air` flying, in the
    // endless mode when asked (its spawner stands in as a plain object).
    void start_as(int air, bool endless_mode = false) {
        make_game();
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        air_select = air;
        sound_vulom = 1;
        hilecopter_truee = 0;
        inactive = 0;
        no_anim = 0;
        g().store().save(kMissionLoadout, {{"Damage0", air}, {"Damage1", 8}, {"Damage2", 3}, {"Damage3", 4},
                                           {"Damage4", 50}, {"Damage5", 2}, {"Damage6", 2}, {"joon", 100}});
        std::vector<PlacedInstance> placed;
        for (int i = 0; i < 8; ++i) placed.push_back({"t2_obj", "", i * 512.0, kGroundY, {{"sprite", "t2_flat_sp"}}});
        if (endless_mode) placed.push_back({"creat_anime", "", 0, 0, {}});
        placed.push_back({"target_jet", "", kJetX + 100, kJetY, {}});
        placed.push_back({"obj_airplane", "", kJetX, kJetY, {}});
        add_room("weapons_room", placed, 4096, 2200);
        start("weapons_room");
        jet()->image_angle = 0;  // nose to the right, in level flight
        jet()->image_yscale = 1;
        jet()->up_t = kAirborne;
    }

    PlayerJet* jet() { return g().first_as<PlayerJet>("obj_airplane"); }
    WeaponButton* button(const char* name) { return g().first_as<WeaponButton>(name); }
    void tap(double x, double y) {
        down(0, x, y);
        up(0, x, y);
    }
    void tap_button(const char* name) {
        auto* b = button(name);
        tap(b->circle_x(), b->circle_y());
    }
    // The tap reaches the buttons in the next frame; the launch comes 5 frames later.
    void fire(const char* name) {
        tap_button(name);
        run(1 + WeaponButton::kLaunchDelay);
    }
    // A target placed for a test; kinds that have no picture of their own yet
    // (the vehicle class) get a box so they can be hit.
    Instance* place(const char* kind, double x, double y) {
        Instance* i = spawn(g(), x, y, kind);
        if (i && i->sprite_index < 0) i->sprite_index = g().sprite_index("spr_box32c");
        return i;
    }
    // Once a shot is on its way the jet climbs out of the line of fire, so
    // that it doesn't ram what the test puts there.
    void clear_jet() { jet()->y -= 600; }
};

// ---- every weapon from its button --------------------------------------------------

struct FireCase {
    const char* button;
    const char* fired;
    int made;                  // instances a use makes
    double (*count)();
    double ordnance_change;    // of number_missile_c
};

double bombs() { return number_bomb1.number(); }
double rockets() { return number_racket1.number(); }
double guided() { return number_hdraket.number(); }
double cluster() { return bomb_khosh.number(); }
double flares() { return number_flar; }
double second() { return bomb_fader; }

TEST_F(WeaponsTest, EachButtonLaunchesFromTheJetFiveFramesAfterItsTapAndCountsDown) {
    const FireCase cases[] = {
        {"control_bomb1_obj", "bomb", 1, bombs, -1},
        {"control_raket_obj1", "racket_obj", 1, rockets, -1},
        {"contrul_raket_hdaet", "racket_hdaet_obj", 1, guided, -1},
        {"contrul_khosh_bomb", "bomb_khoshe", 1, cluster, -1},
        {"control_flarchlr1", "palse_obj", 2, flares, 0},
        {"control_bombbig2", "big_bomb1", 1, second, 0},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.button);
        const double before = c.count(), ordnance = number_missile_c;
        ASSERT_GT(before, 0);
        tap_button(c.button);
        run(WeaponButton::kLaunchDelay);
        EXPECT_EQ(g().count(c.fired), 0) << "not before the fifth frame after the tap";
        run(1);
        ASSERT_EQ(g().count(c.fired), c.made);
        Instance* shot = g().first(c.fired);
        EXPECT_NEAR(shot->x, jet()->x, 40);
        EXPECT_NEAR(shot->y, jet()->y, 40);
        EXPECT_DOUBLE_EQ(c.count(), before - 1);
        EXPECT_DOUBLE_EQ(number_missile_c, ordnance + c.ordnance_change);
        g().destroy_all(c.fired, false);
    }
}

// The buttons each aircraft gets, as the weapons it carries (one row per
// aircraft, the buttons in the order of kButtonNames): flare, big bomb,
// second big bomb, bomb, rocket, guided missile, gun, cluster bomb.
TEST_F(WeaponsTest, EachAircraftGetsTheButtonsOfItsWeapons) {
    // clang-format off
    constexpr const char* kHas[kAircraft] = {
        "1--11111",  // 0
        "11-11111",  // 1
        "11-11111",  // 2
        "11111111",  // 3
        "11111111",  // 4
        "11111111",  // 5
        "11111111",  // 6
        "11111111",  // 7
        "11111111",  // 8
        "----111-",  // 9, the helicopter that carries no bombs
        "---11111",  // 10
    };
    // clang-format on
    for (int air = 0; air < kAircraft; ++air) {
        start_as(air);
        run(1);
        for (int b = 0; b < 8; ++b)
            EXPECT_EQ(g().count(Kind::find(kButtonNames[b])), kHas[air][b] == '1' ? 1 : 0)
                << "aircraft " << air << ", " << kButtonNames[b];
    }
}

// In the endless mode each spent weapon comes back on the aircraft's own
// clock: the first bomb, rocket or flare after its first delay, a big bomb,
// a guided missile or a cluster bomb after its interval; the gun a round per
// interval. Aircraft 8 gets no guided missiles or cluster bombs back.
TEST_F(WeaponsTest, EndlessRefillTimesFollowTheAircraft) {
    struct Row {
        int first, big, gun, guided, cluster;  // frames; 0: never
    };
    // clang-format off
    constexpr Row kRows[] = {
        {85,   0,   30,  500,  950},  // 0
        {75,   900, 25,  480,  900},  // 1
        {70,   850, 20,  450,  850},  // 2
        {60,   800, 15,  430,  800},  // 3
        {50,   750, 15,  400,  750},  // 4
        {40,   700, 10,  390,  700},  // 5
        {45,   650, 10,  350,  650},  // 6
        {40,   600, 10,  350,  600},  // 7
        {30,   500, 8,   0,    0},    // 8
    };
    // clang-format on
    // Frames from the launch until the count is one higher again (-1: not within `limit`).
    auto back_after = [&](const char* name, int limit) {
        sokht = 100;  // the long waits must not run the tank dry
        WeaponButton* b = button(name);
        const double before = b->count();
        fire(name);
        if (!(button(name)->count() < before)) return -2;  // nothing left the rack
        for (int f = 1; f <= limit; ++f) {
            run(1);
            if (button(name)->count() > before - 1 + kEpsilon) return f;
        }
        return -1;
    };
    auto near = [](int measured, int frames) {
        // A timer set by the launch's own timer counts that frame already.
        return frames == 0 ? measured == -1 : std::abs(measured - frames) <= 1;
    };
    for (int air = 0; air <= 8; ++air) {
        SCOPED_TRACE("aircraft " + std::to_string(air));
        const Row& r = kRows[air];
        start_as(air, true);
        run(12);
        // The gun: three rounds fired, then one back per interval.
        auto* gun = button("contrul_terbar1");
        const double x = gun->circle_x(), y = gun->circle_y();
        down(0, x, y);
        run(3);
        up(0, x, y);
        run(1);
        std::vector<int> rises;
        double last = button("contrul_terbar1")->count();
        for (int f = 1; f <= 100 && rises.size() < 3; ++f) {
            run(1);
            const double now = button("contrul_terbar1")->count();
            if (now > last + kEpsilon) rises.push_back(f);
            last = now;
        }
        ASSERT_EQ(rises.size(), 3u);
        EXPECT_EQ(rises[2] - rises[1], r.gun);
        EXPECT_EQ(rises[1] - rises[0], r.gun);
        int m = back_after("control_raket_obj1", 200);
        EXPECT_TRUE(near(m, r.first)) << "rocket back after " << m;
        m = back_after("control_bomb1_obj", 200);
        EXPECT_TRUE(near(m, r.first)) << "bomb back after " << m;
        m = back_after("control_flarchlr1", 200);
        EXPECT_TRUE(near(m, r.first)) << "flare back after " << m;
        if (r.big > 0) {
            m = back_after("control_bombbig", 1000);
            EXPECT_TRUE(near(m, r.big)) << "big bomb back after " << m;
        }
        m = back_after("contrul_raket_hdaet", 1000);
        EXPECT_TRUE(near(m, r.guided)) << "guided missile back after " << m;
        m = back_after("contrul_khosh_bomb", 1000);
        EXPECT_TRUE(near(m, r.cluster)) << "cluster bomb back after " << m;
    }
}

TEST_F(WeaponsTest, BigBombComesFromItsOwnCountAndLeavesTheOrdnanceCountAlone) {
    auto* big = button("control_bombbig");
    ASSERT_EQ(big->bombb, 5);  // aircraft 5
    const double ordnance = number_missile_c;
    fire("control_bombbig");
    EXPECT_EQ(g().count("big_bomb"), 1);
    EXPECT_EQ(big->bombb, 4);
    EXPECT_DOUBLE_EQ(number_missile_c, ordnance);
    EXPECT_DOUBLE_EQ(number_missile_c, number_bomb1.number() + number_racket1.number() +
                                           number_hdraket.number() + bomb_khosh.number());
}

// Where a heavy bomb ends: a shock ring of its size, and the big explosion
// at its own random size (mirrored half the time), or for the second heavy
// bomb at exactly four times on both axes and never mirrored.
TEST_F(WeaponsTest, HeavyBombsLeaveTheirRingAndTheirExplosionSize) {
    struct Case {
        const char* bomb;
        double ring;
        double fixed_scale;  // 0: the explosion's own size
    } cases[] = {{"big_bomb", 4, 0}, {"big_bomb1", 9, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bomb);
        int mirrored = 0;
        const int drops = 24;
        for (int i = 0; i < drops; ++i) {
            g().destroy_all("moj_obj", false);
            g().destroy_all("big_ex_obj", false);
            run(1);
            g().create(kJetX, kJetY - 300, c.bomb)->destroy();
            ASSERT_EQ(g().count("moj_obj"), 1);
            ASSERT_EQ(g().count("big_ex_obj"), 1);
            EXPECT_DOUBLE_EQ(g().first_as<ShockRing>("moj_obj")->d, c.ring);
            const Instance* ex = g().first("big_ex_obj");
            if (c.fixed_scale > 0) {
                EXPECT_DOUBLE_EQ(ex->image_xscale, c.fixed_scale);
                EXPECT_DOUBLE_EQ(ex->image_yscale, c.fixed_scale);
            } else {
                EXPECT_GE(ex->image_yscale, 1.8);
                EXPECT_LE(ex->image_yscale, 2.3);
                EXPECT_DOUBLE_EQ(std::abs(ex->image_xscale), ex->image_yscale);
            }
            if (ex->image_xscale < 0) ++mirrored;
        }
        if (c.fixed_scale > 0) EXPECT_EQ(mirrored, 0);
        else EXPECT_TRUE(mirrored > 0 && mirrored < drops) << mirrored;
    }
}

TEST_F(WeaponsTest, GunFiresARoundPerHeldFingerAndFrameAndKeepsTheLastTwo) {
    auto* gun = button("contrul_terbar1");
    number_terbar = 6;
    down(0, gun->gx, gun->gy);
    down(1, gun->gx + 5, gun->gy);
    run(1);
    EXPECT_EQ(g().count("ter_air"), 2) << "two fingers, two rounds a frame";
    EXPECT_EQ(number_terbar.number(), 4);
    run(3);
    EXPECT_EQ(number_terbar.number(), 2) << "the last two rounds never leave";
    up(0, gun->gx, gun->gy);
    up(1, gun->gx + 5, gun->gy);
    run(1);
}

// ---- the ordnance hits ---------------------------------------------------------------

TEST_F(WeaponsTest, BombFallsWithTheJetsLaunchVelocity) {
    struct Case {
        double direction, vspeed, hspeed;
    };
    // speed_p 8 gives 7 toward the facing; straight up or down counts as right.
    const Case cases[] = {{0, 0, 7}, {30, -4, 7}, {90, -8, 7}, {135, -5, -7}, {180, 0, -7}, {269, 3, -7}, {270, 8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        speed_p = 8;
        jet()->set_direction(c.direction);
        jet()->set_speed(8);
        jet()->set_vspeed(c.vspeed);
        const double vs = jet()->vspeed();
        auto* b = dynamic_cast<FallingBomb*>(g().create(jet()->x, jet()->y + 6, "bomb"));
        EXPECT_DOUBLE_EQ(b->hspeed(), c.hspeed);
        EXPECT_DOUBLE_EQ(b->vspeed(), vs);
        EXPECT_DOUBLE_EQ(b->gravity, 0.4);
        EXPECT_EQ(b->image_xscale, c.hspeed < 0 ? -1 : 1);
        b->destroy();
    }
}

TEST_F(WeaponsTest, OrdnanceHitsAStructureOrTargetInItsPath) {
    struct Case {
        const char* button;
        const char* fired;
        const char* victim;
        double ahead;  // frames of flight at which the victim stands in the path
        double loss;   // hit points it loses; below 0: destroyed
    };
    const Case cases[] = {
        {"control_bomb1_obj", "bomb", "build_green_obj1", 8, 30},    // the bomb ends on it
        {"contrul_terbar1", "ter_air", "shelter_obj", 1, 1},           // the round ends on it
        {"control_raket_obj1", "racket_obj", "kantenr2", 3, -1},      // container and rocket go together
        {"contrul_raket_hdaet", "racket_hdaet_obj", "abrams_obj1", 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = button(c.button);
        if (std::string(c.button) == "contrul_terbar1") {
            down(0, b->gx, b->gy);
            run(1);
            up(0, b->gx, b->gy);
        } else {
            fire(c.button);
        }
        Instance* shot = g().first(c.fired);
        ASSERT_NE(shot, nullptr);
        clear_jet();
        // Where the shot will be after `ahead` frames of its own motion.
        double px = shot->x, py = shot->y, vx = shot->hspeed(), vy = shot->vspeed();
        for (int f = 0; f < c.ahead; ++f) vy += shot->gravity, px += vx, py += vy;
        Instance* victim = place(c.victim, px, py);
        ASSERT_NE(victim, nullptr);
        const std::int64_t id = victim->id();
        const double hp = joon_of(*victim);
        run(static_cast<int>(c.ahead) + 6);
        Instance* after = g().find_id(id);
        if (c.loss < 0) {
            EXPECT_TRUE(!after || !after->exists()) << c.victim << " destroyed";
        } else {
            ASSERT_TRUE(after && after->exists());
            EXPECT_DOUBLE_EQ(joon_of(*after), hp - c.loss);
        }
        EXPECT_EQ(g().count(c.fired), 0) << "the shot ended on it";
        for (auto k : {"build_green_obj1", "shelter_obj", "kantenr2", "ter_air"}) g().destroy_all(k, false);
        up(0, b->gx, b->gy);
    }
}

TEST_F(WeaponsTest, ClusterBombStrikingAGroundTargetBlastsBelowItAndSplitsHigherUp) {
    fire("contrul_khosh_bomb");
    Instance* cb = g().first("bomb_khoshe");
    ASSERT_NE(cb, nullptr);
    clear_jet();
    place("magar1_obj", cb->x + cb->hspeed(), cb->y + 20);
    run(3);
    EXPECT_EQ(g().count("bomb_khoshe"), 0);
    EXPECT_EQ(g().count("khoshee_bomb_part"), 0) << "no bomblets before the split";
    for (auto k : {"ex2", "ex3_obj", "ex4_obj"}) EXPECT_EQ(g().count(k), 1) << k;
    // High up it splits into five bomblets after 45 to 60 frames.
    g().destroy_all("magar1_obj", false);
    fire("contrul_khosh_bomb");
    run(44);
    EXPECT_EQ(g().count("bomb_khoshe"), 1);
    run(16);
    EXPECT_EQ(g().count("bomb_khoshe"), 0);
    EXPECT_EQ(g().count("khoshee_bomb_part"), ClusterBomb::kBomblets);
}

// ---- taps and locks -------------------------------------------------------------------

TEST_F(WeaponsTest, ATapBurstWithinFiveFramesLaunchesOnceAfterTheLastTap) {
    for (const char* name : {"control_raket_obj1", "control_bomb1_obj"}) {
        SCOPED_TRACE(name);
        const char* fired = std::string(name) == "control_raket_obj1" ? "racket_obj" : "bomb";
        for (int i = 0; i < 3; ++i) {
            tap_button(name);
            run(2);
        }
        run(3);
        EXPECT_EQ(g().count(fired), 0) << "5 frames after the last tap, not the first";
        run(1);
        EXPECT_EQ(g().count(fired), 1);
        run(10);
        EXPECT_EQ(g().count(fired), 1);
        g().destroy_all(fired, false);
    }
}

TEST_F(WeaponsTest, TapsCountOnlyInsideTheCircleInFlightUnpausedAndPastTheGuard) {
    struct Case {
        const char* what;
        double dx;
        double tekup_v, inactive_v, guard_v;
        bool fires;
    };
    const Case cases[] = {
        {"inside", 0, 1, 0, 1, true},       {"outside the circle", 61, 1, 0, 1, false},
        {"on the ground", 0, 0, 0, 1, false}, {"paused", 0, 1, 1, 1, false},
        {"before the guard", 0, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = button("control_raket_obj1");
        tekup = c.tekup_v, inactive = c.inactive_v, invent_view = c.guard_v;
        tap(b->circle_x() + c.dx, b->circle_y());
        run(1);
        tekup = 1, inactive = 0, invent_view = 1;
        run(5);
        EXPECT_EQ(g().count("racket_obj"), c.fires ? 1 : 0);
        g().destroy_all("racket_obj", false);
    }
}

TEST_F(WeaponsTest, LockedButtonsIgnoreTapsUntilTheyUnlock) {
    struct Case {
        const char* button;
        const char* fired;
        int lock;  // frames after the launch's frame
    };
    // The guided missile's lock runs 300 frames from the tap; the second big
    // bomb's 420 from the launch, that frame included.
    const Case cases[] = {{"contrul_raket_hdaet", "racket_hdaet_obj", 295}, {"control_bombbig2", "big_bomb1", 419}};
    number_hdraket = 3;
    bomb_fader = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = button(c.button);
        fire(c.button);
        ASSERT_EQ(g().count(c.fired), 1);
        EXPECT_EQ(b->locked, 1);
        EXPECT_EQ(b->image_alpha, 0) << "hidden while locked";
        g().destroy_all(c.fired, false);
        tap_button(c.button);
        run(c.lock - 1);
        EXPECT_EQ(g().count(c.fired), 0);
        EXPECT_EQ(b->locked, 1);
        run(1);
        EXPECT_EQ(b->locked, 0);
        EXPECT_GT(b->image_alpha, 0);
        fire(c.button);
        EXPECT_EQ(g().count(c.fired), 1);
        g().destroy_all(c.fired, false);
    }
}

TEST_F(WeaponsTest, AnEmptyBombTapDropsNothingAndClearsRt) {
    auto* b = button("control_bomb1_obj");
    number_bomb1 = 0;
    tap_button("control_bomb1_obj");
    run(1);
    EXPECT_EQ(b->rt, 1);
    EXPECT_EQ(b->pressed, 1);
    run(5);
    EXPECT_EQ(g().count("bomb"), 0);
    EXPECT_EQ(b->rt, 0);
    EXPECT_EQ(b->pressed, 0);
}

// ---- guided missile -----------------------------------------------------------------------

class GuidedTest : public WeaponsTest {
protected:
    GuidedMissile* launch() {
        fire("contrul_raket_hdaet");
        return g().first_as<GuidedMissile>("racket_hdaet_obj");
    }
};

TEST_F(GuidedTest, PicksTheFirstKindOfItsListInRangeAndTurnsAtMostItsStep) {
    struct Case {
        const char* what;
        double fighter_dx;  // from the missile; the ground target stands 300 px ahead
        double aim_dx;
    };
    const Case cases[] = {{"fighter in range beats a nearer ground target", 1500, 1500},
                          {"fighter out of range", 2600, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuidedMissile* m = launch();
        ASSERT_NE(m, nullptr);
        Instance* fighter = place("mig21_obj2", m->x + c.fighter_dx, m->y - 200);
        Instance* ground = place("magar1_obj", m->x + 300, m->y - 200);
        ASSERT_TRUE(fighter && ground);
        run(19);
        ASSERT_EQ(m->aim, GuidedMissile::Aim::None) << "free fall until frame 20";
        const double dir = m->direction();
        const double ax = m->x + c.aim_dx, want = geom::point_direction(m->x, m->y, ax, fighter->y);
        fighter->x = m->x + c.fighter_dx, ground->x = m->x + 300;  // stand still against the missile
        run(1);
        EXPECT_EQ(m->aim, GuidedMissile::Aim::Target);
        EXPECT_DOUBLE_EQ(m->tx, ax);
        EXPECT_DOUBLE_EQ(m->q, 20);
        EXPECT_NEAR(m->direction(), cycle(angle_rotate(dir, want, 20), 0, 360), 1e-6);
        EXPECT_EQ(m->gravity, 0);
        g().destroy_all("mig21_obj2", false);
        g().destroy_all("magar1_obj", false);
        g().destroy_all("racket_hdaet_obj", false);
        button("contrul_raket_hdaet")->locked = 0;
    }
}

TEST_F(GuidedTest, AnEnemyFlareAnywhereDecoysItAndDiesWithIt) {
    GuidedMissile* m = launch();
    Instance* flare = place("palse_anime_obj", m->x + 3000, m->y + 100);
    // Held still where it was dropped, so the aim can be read off it.
    flare->set_speed(0);
    flare->timer_cancel(0);
    place("mig21_obj2", m->x + 200, m->y);
    run(20);
    EXPECT_EQ(m->aim, GuidedMissile::Aim::Flare);
    EXPECT_DOUBLE_EQ(m->q, 10);
    EXPECT_DOUBLE_EQ(m->tx, flare->x);
    flare->x = m->x, flare->y = m->y;
    run(1);
    EXPECT_EQ(g().count("palse_anime_obj"), 0);
    EXPECT_EQ(g().count("racket_hdaet_obj"), 0);
    EXPECT_GE(g().count("ex_sky_raket2"), 1);
}

TEST_F(GuidedTest, SkimmingTheGroundItPullsUpHard) {
    GuidedMissile* m = launch();
    run(19);
    m->y = kGroundY + 100 - 8;  // just above the surface
    m->set_speed(1);
    run(1);
    EXPECT_EQ(m->aim, GuidedMissile::Aim::Ground);
    EXPECT_DOUBLE_EQ(m->q, 50);
}

TEST_F(GuidedTest, MissileCameraShowsWhileOneFliesAndHidesWhenAnyEnds) {
    EXPECT_FALSE(g().view(kMissileView).visible);
    GuidedMissile* first = launch();
    const View& v = g().view(kMissileView);
    EXPECT_TRUE(v.visible);
    EXPECT_EQ(v.port_x, 40);
    EXPECT_EQ(v.port_y, 170);
    run(1);
    EXPECT_NEAR(v.x + v.w / 2, first->x, 1e-6) << "it rides with the missile";
    auto* second = g().create(jet()->x, jet()->y, "racket_hdaet_obj");
    first->destroy();
    EXPECT_FALSE(v.visible) << "the first to end closes it on the second";
    second->destroy();
    EXPECT_FALSE(v.visible);
}

// ---- the pause --------------------------------------------------------------------------

TEST_F(WeaponsTest, TheGuidedMissileStandsStillWhilePausedAndThePanelsFreezeTheJetsProjectiles) {
    const char* frozen[] = {"bomb", "khoshee_bomb_part", "racket_obj", "racket_hdaet_obj", "ter_air"};
    for (auto k : frozen) g().create(jet()->x, jet()->y, k);
    auto* m = g().first_as<GuidedMissile>("racket_hdaet_obj");
    auto* big = g().create(jet()->x, jet()->y, "big_bomb");
    clear_jet();
    run(21);
    inactive = 1;
    run(6);
    EXPECT_EQ(m->speed(), 0) << "it stands still at its first update in the pause";
    const double mx = m->x, my = m->y;
    run(3);
    EXPECT_EQ(m->x, mx);
    EXPECT_EQ(m->y, my);
    suspend_kinds(g(), kJetOrdnanceKinds);
    for (auto k : frozen) EXPECT_EQ(g().count(k), 0) << k;
    const double bx = big->x, by = big->y;
    run(5);
    EXPECT_TRUE(big->x != bx || big->y != by) << "the heavy bomb is not frozen";
    inactive = 0;
    resume_kinds(g(), kJetOrdnanceKinds);
    for (auto k : frozen) EXPECT_EQ(g().count(k), 1) << k;
}

TEST_F(WeaponsTest, ABombTappedJustBeforeAPauseDropsAndWaitsWithTheFrozenBombs) {
    const double bombs = number_bomb1.number();
    tap_button("control_bomb1_obj");
    run(2);
    // The pause panel opens while the launch timer still runs.
    inactive = 1;
    suspend_kinds(g(), kJetOrdnanceKinds);
    run(WeaponButton::kLaunchDelay + 10);
    EXPECT_DOUBLE_EQ(number_bomb1.number(), bombs - 1) << "the launch does not test the pause flag";
    EXPECT_EQ(g().count("bomb"), 0) << "the new bomb is frozen with the others";
    inactive = 0;
    resume_kinds(g(), kJetOrdnanceKinds);
    Instance* b = g().first("bomb");
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->y, kJetY + 6) << "it waited where it left the jet";
    run(1);
    EXPECT_GT(b->y, kJetY + 6) << "and falls once the panel is gone";
}

TEST_F(WeaponsTest, AFallingClusterBombKeepsTheBombsInStepWithThePauseFlag) {
    g().create(jet()->x, jet()->y, "bomb");
    g().create(jet()->x, jet()->y - 300, "bomb_khoshe");
    inactive = 1;
    run(1);
    EXPECT_EQ(g().count("bomb"), 0);
    inactive = 0;
    run(1);
    EXPECT_EQ(g().count("bomb"), 1);
}

}  // namespace
}  // namespace sortie
