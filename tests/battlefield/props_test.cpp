// The battlefield's props, headless: what ends each of them and what each
// leaves; the debris that a rocket blast throws and that is gone again; the
// barrel a round sends flying; the tree that outlasts its blast; the tanks
// that fire shells into the sky; the camel and the car on their ways; the
// helicopter's beat and its rotor; the distant battle's sound, that stops as
// the jet goes and when the room ends.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <variant>

#include "battle_fixture.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "battlefield/props.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

constexpr double kGroundY = 1500;
constexpr double kSurface = kGroundY + 100;
// That is 600 pixels above kSurface, so contact with the ground cannot be what ends a prop or a
// weapon there.
constexpr double kAir = 1000;  // well clear of the ground

// Since room() replaces the whole game, pointers and ids from before a call must not be used after
// it. Tests that loop over cases therefore build the room first and create their objects
// afterwards.
class PropsTest : public test::BattleFixture {
protected:
    // A fresh game each time: starting another room would keep what the last one held.
    void room(std::vector<PlacedInstance> placed, double width = 4096, std::uint64_t seed = 1) {
        make_game(seed);
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        std::vector<PlacedInstance> all;
        // Lays as many tiles as the width needs: 8 for the usual 4096 and 48 for the wide room of
        // 24576.
        for (int i = 0; i * 512 < width; ++i)
            all.push_back({"t2_obj", "", i * 512.0, kGroundY, {{"sprite", "t2_flat_sp"}}});
        all.insert(all.end(), placed.begin(), placed.end());
        // The same name can serve again and again because the game that held the last room of that
        // name has been replaced.
        add_room("props_room", all, width, 2200);
        start("props_room");
    }
    Instance* make(const char* kind, double x, double y) { return g().create(x, y, Kind::find(kind)); }
    // Creates an object and takes away its starting speed and gravity, so that it stays on the
    // spot for a contact test. This is done once: the object's own code can set it moving again in
    // a later frame. The kind must exist, as the pointer is used unchecked.
    Instance* held(const char* kind, double x, double y) {
        Instance* i = make(kind, x, y);
        i->motion_set(0, 0);
        i->gravity = 0;
        return i;
    }
    // Safe to ask after an object has ended, which is why tests store ids across run().
    bool alive(std::int64_t id) { return g().find_id(id) != nullptr; }
    int count(const char* kind) { return g().count(Kind::find(kind)); }
};

// ---- what ends what -------------------------------------------------------------------------

struct EndCase {
    const char* prop;
    const char* weapon;
    // Whether the prop is gone after a single frame of overlap. A prop that goes later counts as
    // false here.
    bool ends;
    // Read just for rows with ter_air; in the other rows the value has no effect.
    bool weapon_stays;  // checked for the gun round
};

// Prop and weapon are held on one spot in mid-air and given one frame. The rows with false matter
// as much as the others: they keep a weapon from ending a prop that should withstand it.
TEST_F(PropsTest, EachPropIsEndedOnlyByWhatItTakes) {
    // clang-format off
    const EndCase cases[] = {
        {"box1",            "ter_air",    true,  true},
        {"box1",            "moj_obj",    true,  true},
        {"box1",            "ex5_obj",    true,  true},
        {"box1",            "bomb",       false, true},
        {"camel",           "ter_air",    true,  true},
        {"camel",           "ex5_obj",    true,  true},
        {"camel",           "moj_obj",    false, true},
        {"car_cite",        "ex5_obj",    true,  true},
        {"car_cite",        "ter_air",    false, true},
        {"boshk_obj",       "ter_air",    false, false},  // thrown, and the round is spent on it
        {"boshk_obj",       "ex5_obj",    true,  true},
        {"tank_dkor1",      "ex5_obj",    true,  true},
        {"tank_dkor1",      "bomb",       false, true},
        {"tank_iraq_obj",   "ex5_obj",    true,  true},
        {"tank_iraq_obj",   "racket_obj", false, true},
        {"tank_iraq_obj1",  "ex5_obj",    true,  true},
        {"tank_iraq_obj1",  "bomb",       true,  true},
        {"decor_1",         "bomb",       true,  true},
        {"decor_1",         "racket_obj", true,  true},
        {"decor_1",         "ex5_obj",    true,  true},
        {"decor_1",         "ter_air",    false, true},
        {"decor_1111",      "big_bomb",   true,  true},
        {"truk_1_empty",    "ex5_obj",    true,  true},
        {"truk_1_empty1",   "bomb",       true,  true},
        {"box_missile_obj", "racket_obj", true,  true},
        {"radar_obj",       "ter_air",    false, true},
        {"radar_obj",       "bomb",       true,  true},
        {"tree2_obj",       "ex5_obj",    false, true},  // it goes later, once the blast has left it
        {"gloleh_ter_tank", "ex5_obj",    false, true},
        {"statar_top_obj",  "ex5_obj",    false, true},
    };
    // clang-format on
    for (const EndCase& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " / " + c.weapon);
        room({});
        const auto prop = held(c.prop, 2000, kAir)->id();
        // The shell's own timer could otherwise end it during the tested frame, which would look
        // like the work of the blast. Fifty frames is far beyond the one that is run.
        if (std::string(c.prop) == "gloleh_ter_tank") g().find_id(prop)->timer_set(0, 50);
        const auto weapon = held(c.weapon, 2000, kAir)->id();
        run(1);
        // A prop listed as false must have survived the frame, so the comparison fails in either
        // direction.
        EXPECT_EQ(!alive(prop), c.ends);
        if (std::string(c.weapon) == "ter_air") {
            EXPECT_EQ(alive(weapon), c.weapon_stays);
        }
    }
}

// ---- what each leaves -------------------------------------------------------------------------

TEST_F(PropsTest, EachPropLeavesItsOwnPieces) {
    using Counts = std::map<std::string, int>;
    // An entry of 0 demands that a kind is absent; a kind that isn't listed is not checked at all.
    // For example truk_1_empty must leave four part_ex while truk_1_empty1 must leave none.
    const std::pair<const char*, Counts> cases[] = {
        {"truk_1_empty", {{"ex3_obj", 1}, {"ex_sky_raket1", 1}, {"ex_sky_raket2", 2}, {"part_ex", 4}}},
        {"truk_1_empty1", {{"ex3_obj", 1}, {"ex_sky_raket1", 1}, {"ex_sky_raket2", 2}, {"part_ex", 0}}},
        {"tank_iraq_obj1", {{"ex3_obj", 1}, {"ex_sky_raket1", 1}, {"ex_sky_raket2", 2}, {"part_ex", 4}}},
        {"decor_1", {{"ex_sky_raket1", 1}, {"ex3_obj", 1}}},
        {"decor_13", {{"ex_sky_raket1", 1}, {"ex5_obj", 1}}},
        {"decor_12", {{"ex_sky_raket1", 1}, {"ex3_obj", 0}}},
        {"decor_11", {{"ex_sky_raket1", 1}, {"ex2_obj", 1}}},
        {"decor_111", {{"part_ex", 1}, {"part_ex1", 1}, {"ex_sky_raket2", 1}}},
        {"decor_11111", {{"ex_sky_raket1", 1}, {"ex_sky_raket2", 2}}},
        {"decor_111111", {{"ex2_obj", 1}, {"ex_sky_raket1", 1}, {"ex_sky_raket2", 2}}},
        {"decor_1111111", {{"ex2111", 1}, {"ex_sky_raket1", 1}, {"ex_sky_raket2", 2}}},
        {"decor_11111111", {{"ex211", 1}, {"ex_sky_raket1", 1}, {"ex_sky_raket2", 1}}},
        {"box_missile_obj", {{"part_ex", 3}}},
        {"radar_obj", {{"ex_sky_raket1", 2}, {"ex_sky_raket2", 2}}},
        {"box1", {{"part_ex", 0}, {"ex_sky_raket1", 0}}},
    };
    for (const auto& [prop, want] : cases) {
        SCOPED_TRACE(prop);
        room({});
        Instance* p = held(prop, 2000, kAir);
        // The place is noted before destroy(), since the prop should not be read after it.
        const double px = p->x, py = p->y;
        // No frame is run after this, so the counts show what the destruction itself creates,
        // before any piece can move, end or set off another.
        p->destroy();
        for (const auto& [kind, n] : want) EXPECT_EQ(count(kind.c_str()), n) << kind;
        // The blast under a decoration is placed below its middle.
        if (std::string(prop) == "decor_13") {
            Instance* blast = g().first(Kind::find("ex5_obj"));
            ASSERT_NE(blast, nullptr);
            EXPECT_DOUBLE_EQ(blast->x, px);
            // Larger y is lower, so a decoration at 1000 has its blast at 1030. The chain test
            // below relies on this offset.
            EXPECT_DOUBLE_EQ(blast->y, py + 30);
        }
    }
}

TEST_F(PropsTest, TheCarLeavesOneOfNineBlastsAndAChainRunsOnFromADecoration) {
    room({});
    // Destroyed directly, without a weapon, so that no other blast enters the sum below.
    held("car_cite", 2000, kAir)->destroy();
    int blasts = 0;
    for (auto k : {"ex3_obj", "ex5_obj", "ex2_obj", "ex4_obj", "ex2", "ex21", "ex211", "ex2111", "ex21111"})
        blasts += count(k);
    // Whichever kind was drawn, the nine counts must add up to exactly one: neither no blast nor
    // two.
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(count("part_ex"), 1);
    // The fuel drums' blast reaches the crate that stands on them.
    room({});
    // The crate is put at y 1030, just where the blast of a decor_13 at 1000 appears, so the two
    // overlap from the start.
    const auto crate = held("box1", 2000, kAir + 30)->id();
    held("decor_13", 2000, kAir)->destroy();
    // The blast exists as soon as the decoration is destroyed, but it needs a frame to meet the
    // crate.
    run(1);
    EXPECT_FALSE(alive(crate));
}

// ---- thrown pieces ------------------------------------------------------------------------------

TEST_F(PropsTest, ARocketBlastThrowsDebrisUpAndTheyAreGoneAgain) {
    // The debris falls back and ends on the ground; the fence piece is gone
    // at the top of its flight, 5 to 10 frames after it was set off.
    for (auto [kind, falls] : {std::pair{"statar_top_obj", true}, std::pair{"nardeh1", false}}) {
        SCOPED_TRACE(kind);
        room({});
        // Made at y 1520, 80 pixels above the surface, and not with held(), because the piece's
        // own motion is what is tested.
        const auto id = make(kind, 2000, kSurface - 80)->id();
        // Five quiet frames show that the piece neither falls nor flies by itself, so the flight
        // that follows is due to the blast.
        run(5);
        ASSERT_TRUE(alive(id)) << "it rests until set off";
        EXPECT_DOUBLE_EQ(g().find_id(id)->y, kSurface - 80);
        make("racket_ex1", 2000, kSurface - 80);
        // Up means a smaller y, so the highest point is the minimum seen. Starting from the
        // surface, any place in the flight replaces it.
        double top = kSurface;
        int frames = 0;
        while (alive(id) && frames < 200) {
            // The height is read before the frame is run, because the piece may be gone after it.
            top = std::min(top, g().find_id(id)->y);
            run(1), ++frames;
        }
        EXPECT_FALSE(alive(id));
        EXPECT_LT(top, kSurface - 80) << "it flew up";
        if (falls)
            EXPECT_GT(frames, 10);
        else
            EXPECT_TRUE(frames >= 6 && frames <= 12) << frames;
    }
}

// ---- the barrel ----------------------------------------------------------------------------------

TEST_F(PropsTest, ABarrelHitByARoundFliesOffAndBurstsSixFramesOrMoreLater) {
    // When a barrel bursts is a matter of chance, so 40 runs are sorted into those that burst on
    // being armed and those that burst later.
    int in_air = 0, on_ground = 0;
    for (int run_no = 0; run_no < 40; ++run_no) {
        // Seeds 100 to 139 make the runs differ from each other yet come out the same each time
        // the test is run.
        room({}, 4096, 100 + run_no);
        const auto id = make("boshk_obj", 2000, kSurface - 40)->id();
        run(2);
        ASSERT_TRUE(alive(id));
        held("ter_air", 2000, kSurface - 40);
        run(1);
        ASSERT_TRUE(alive(id));
        // The hit shows as speed within the same frame; the barrel must survive it and take the
        // round with it.
        EXPECT_GT(g().find_id(id)->speed(), 9.9);
        EXPECT_EQ(count("ter_air"), 0) << "the round is spent on it";
        int after = 0;
        bool armed = false, burst_on_arming = false;
        double top = kSurface;
        while (alive(id) && after < 200) {
            // This is the state before the next frame. If the barrel vanishes in that frame while
            // this still says unarmed, it was armed and burst within one and the same frame.
            armed = dynamic_cast<Barrel*>(g().find_id(id))->bar == 1;
            top = std::min(top, g().find_id(id)->y);
            run(1), ++after;
            if (!alive(id) && !armed) burst_on_arming = true;
        }
        ASSERT_FALSE(alive(id));
        EXPECT_GE(after, 6);
        // It started at 1560, so passing 1540 means it rose more than 20 pixels.
        EXPECT_LT(top, kSurface - 60);
        // Either kind of blast is accepted, as the way it burst may differ from run to run.
        EXPECT_GT(count("partic_ex_top") + count("racket_ex1"), 0);
        (burst_on_arming ? in_air : on_ground) += 1;
        if (burst_on_arming) {
            // Arming comes in the sixth frame after the hit, so a burst on arming can fall on no
            // other frame.
            EXPECT_EQ(after, 6);
        }
    }
    // One in five bursts as soon as it is armed.
    EXPECT_GE(in_air, 2);
    // One in five of 40 runs is 8 on average. The limits of 2 and 16 leave wide room for chance
    // and still catch a barrel that never or mostly bursts on arming.
    EXPECT_LE(in_air, 16);
    // The two tallies add up to 40, so this is the same limit as at most 16 in the air, seen from
    // the other side.
    EXPECT_GE(on_ground, 24);
}

// ---- the tree --------------------------------------------------------------------------------

TEST_F(PropsTest, ATreeUnderALastingBlastGoesOnlyAfterTheBlastHasLeftIt) {
    room({});
    const auto tree = make("tree2_obj", 2000, kAir)->id();
    // Zero in gone means the tree still stands; the first frame without it is stored and ends the
    // loop.
    int last_contact = 0, gone = 0;
    for (int f = 1; f <= 150 && !gone; ++f) {
        if (f <= 40) held("ex5_obj", 2000, kAir - 40);  // the blast lasts 40 frames
        run(1);
        // Taken from whether a blast still exists anywhere in the room. The blasts are all made at
        // the tree, so the last frame with one serves as the last contact.
        if (count("ex5_obj") > 0) last_contact = f;
        if (!alive(tree)) gone = f;
    }
    ASSERT_GT(gone, 0);
    EXPECT_GE(last_contact, 40);
    // The wait runs from the end of the blast, not from its start: a tree last touched in frame 45
    // may go from frame 54 to frame 101.
    EXPECT_GE(gone - last_contact, 9);
    EXPECT_LE(gone - last_contact, 56);
}

// ---- the firing tanks ------------------------------------------------------------------------

TEST_F(PropsTest, TheSceneryTanksFireShellsThatBurstInTheSkyAndRockBack) {
    // The side is the firing direction, 1 for right and -1 for left. It gives the sign for the
    // shell's speed, the recoil and the place of the crate.
    for (auto [kind, side] : {std::pair{"tank_iraq_obj", 1}, std::pair{"tank_iraq_obj1", -1}}) {
        SCOPED_TRACE(kind);
        room({});
        const auto tank = make(kind, 2000, kAir)->id();
        // A crate in the shell's way: the shell touches nothing.
        const auto crate = held("box1", 2000 + side * 200, kAir)->id();
        // Ids count as found when not 0, so the search loop stops at the first shell and fired
        // keeps the frame in which it appeared.
        std::int64_t shell = 0;
        int fired = 0;
        for (int f = 1; f <= 110 && !shell; ++f) {
            run(1);
            if (Instance* s = g().first(Kind::find("gloleh_ter_tank"))) shell = s->id(), fired = f;
        }
        ASSERT_NE(shell, 0) << "it fires within 10 to 100 frames";
        EXPECT_GE(fired, 10);
        const auto* t = dynamic_cast<FiringTank*>(g().find_id(tank));
        ASSERT_NE(t, nullptr);
        // The resting place is read from the tank itself, so the recoil is measured against the
        // position it returns to.
        const double rest = t->xx;
        // The recoil goes against the shot: a tank resting at 2000 that fires right stands at
        // 1992, one that fires left at 2008.
        EXPECT_DOUBLE_EQ(t->x, rest - 8 * side) << "rocked back from the shot";
        EXPECT_DOUBLE_EQ(g().find_id(shell)->hspeed(), 25 * side);
        run(4);
        EXPECT_DOUBLE_EQ(g().find_id(tank)->x, rest) << "back at rest";
        // Counted before the shell ends, so that blasts already there, such as any made by the
        // shot, are not taken for its burst.
        const int bursts_before = count("ex_sky_raket1") + count("ex_sky_raket2");
        int life = 0;
        while (alive(shell) && life < 120) run(1), ++life;
        EXPECT_FALSE(alive(shell));
        // Life is counted from four frames after the shell was first seen, because the recoil
        // check has already used those.
        EXPECT_GE(life, 29);
        EXPECT_LE(life, 101);
        // The crate is 200 pixels off and the shell covers 25 a frame, so it comes past after
        // about 8 frames, well before its earliest burst.
        EXPECT_TRUE(alive(crate)) << "the shell passed the crate";
        EXPECT_GT(count("ex_sky_raket1") + count("ex_sky_raket2"), bursts_before);
    }
}

// ---- the camel and the car ----------------------------------------------------------------------

TEST_F(PropsTest, ACamelOutsideTheRoomAlwaysWalksBackIn) {
    // One camel starts 50 pixels beyond the right edge and must go left, the other 50 before the
    // left edge and must go right.
    for (auto [x, way] : {std::pair{4096.0 + 50, -1.0}, std::pair{-50.0, 1.0}}) {
        for (int seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE(std::to_string(x) + " seed " + std::to_string(seed));
            // Several seeds, because inside the room the way might be left to chance; outside it
            // the result has to be the same for all of them.
            room({}, 4096, seed + 7);
            const auto id = make("camel", x, kAir)->id();
            // The decision falls in the tenth frame. Nine frames show the camel still standing,
            // and the one after them shows it walking.
            run(9);
            EXPECT_DOUBLE_EQ(g().find_id(id)->hspeed(), 0) << "it stands first";
            run(1);
            EXPECT_DOUBLE_EQ(g().find_id(id)->hspeed(), way);
            // The picture is mirrored with the walk, so scale and speed carry the same sign.
            EXPECT_DOUBLE_EQ(g().find_id(id)->image_xscale, way);
            EXPECT_EQ(g().find_id(id)->sprite_index, g().sprite_index("camel_walk_sp"));
        }
    }
}

TEST_F(PropsTest, TheCivilianCarTurnsAtTheMarkers) {
    // The markers stand 300 pixels to either side of the car's starting place, 600 apart.
    room({{"com_obj", "", 1700, kSurface, {}}, {"back_obj", "", 2300, kSurface, {}}});
    const auto car = make("car_cite", 2000, kSurface - 12)->id();
    // Checked before any frame is run: the car gets its speed to the left when it is created.
    EXPECT_LE(g().find_id(car)->hspeed(), -2);
    bool turned_right = false, turned_left = false;
    // Long enough even at the lowest speed: 300 pixels to the left marker and 600 back to the
    // right one take 450 frames at 2 a frame.
    for (int f = 0; f < 600; ++f) {
        run(1);
        Instance* c = g().find_id(car);
        ASSERT_NE(c, nullptr);
        ASSERT_GE(std::abs(c->hspeed()), 2 - 1e-9);
        ASSERT_LE(std::abs(c->hspeed()), 5 + 1e-9);
        // Allows 100 pixels past either marker. A car that missed its turn would run out of these
        // bounds and fail at once.
        ASSERT_GT(c->x, 1600);
        ASSERT_LT(c->x, 2400);
        if (c->hspeed() > 0) turned_right = true;
        // The car starts out to the left, so moving left proves a turn just when it has moved
        // right before.
        if (turned_right && c->hspeed() < 0) turned_left = true;
    }
    EXPECT_TRUE(turned_right && turned_left);
}

// ---- the bobbing decoration and the flag -------------------------------------------------------

TEST_F(PropsTest, TheBalloonBobsByItsAmplitudeAboutWhereItHangs) {
    room({});
    const auto id = make("decor_1111", 2000, kAir)->id();
    double lo = kAir, hi = kAir;
    // The run has to cover a full swing, or one of the two extremes would stay short of the
    // amplitude.
    for (int f = 0; f < 400; ++f) {
        run(1);
        lo = std::min(lo, g().find_id(id)->y);
        hi = std::max(hi, g().find_id(id)->y);
        EXPECT_NEAR(g().find_id(id)->x, 2000, 1e-9);
    }
    // The amplitude is taken from the object, so the test holds whatever value this balloon has
    // been given.
    const double amp = dynamic_cast<BobbingProp*>(g().find_id(id))->amplitude;
    // Heights are seen once per frame, and a frame need not fall exactly on the turning point,
    // hence the tolerance of 0.1.
    EXPECT_NEAR(hi - kAir, amp, 0.1);
    EXPECT_NEAR(kAir - lo, amp, 0.1);
}

TEST_F(PropsTest, TheFlagIsGoneBeforeItIsEverDrawn) {
    room({});
    Instance* f = make("flag", 400, 300);
    // Kept before the frame in which the flag ends, after which f must not be used.
    const auto id = f->id();
    EXPECT_LT(std::abs(f->image_angle), 30);
    run(1);
    EXPECT_FALSE(alive(id));
    // The flag was put at the same place as the grass in the next test, which is in view, so its
    // absence from the drawing list is not due to lying outside the view.
    for (const auto& cmd : g().last_frame().world)
        if (auto* s = std::get_if<SpriteCmd>(&cmd)) {
            EXPECT_NE(s->sprite, g().sprite_index("flag_sp"));
        }
}

TEST_F(PropsTest, GrassWavesItsBlades) {
    room({});
    make("alaf_11", 400, 300);  // in view: only what a view shows is drawn
    run(1);
    // The comparison adds 1 for a blade and 0 for any other sprite; commands that aren't sprites
    // are passed over.
    int blades = 0;
    for (const auto& cmd : g().last_frame().world)
        if (auto* s = std::get_if<SpriteCmd>(&cmd)) blades += s->sprite == g().sprite_index("grass_blade_sp");
    EXPECT_EQ(blades, 4);
}

// ---- the helicopter and the distant battle ----------------------------------------------------

TEST_F(PropsTest, TheHelicopterShuttlesBetweenItsTurnsAndIsHeardOnlyNearTheJet) {
    // The turning points lie at x 20437 and 23837, so this test needs the wide room.
    room({{"obj_airplane", "", 21000, 700, {}}}, 24576);
    inactive = 1;  // the jet hangs where it is placed; the props don't hold
    const auto heli = make("objhgt11", 21000, 1200)->id();
    EXPECT_DOUBLE_EQ(g().find_id(heli)->hspeed(), -5);
    double lo = 1e9, hi = -1e9;
    int turns = 0, last_p = 0;
    // The first turn comes after about 113 frames, 563 pixels at 5 a frame. The 3400 pixels
    // between the turns then take about 486 frames to the right and 680 to the left, so 2400
    // frames hold the three turns asked for.
    for (int f = 0; f < 2400; ++f) {
        run(1);
        auto* h = dynamic_cast<PatrolHelicopter*>(g().find_id(heli));
        ASSERT_NE(h, nullptr);
        lo = std::min(lo, h->x), hi = std::max(hi, h->x);
        if (h->p != last_p) ++turns, last_p = h->p;
        // The field p decides the way: 0 flies left at 5 and 1 flies right at 7. The picture's
        // scale has the opposite sign to the speed, unlike the camel's.
        EXPECT_DOUBLE_EQ(h->hspeed(), h->p ? 7 : -5);
        EXPECT_DOUBLE_EQ(h->image_xscale, h->p ? -1 : 1);
    }
    EXPECT_GE(turns, 3);
    EXPECT_LE(lo, 20437);
    // The overshoot allowed is eleven frames of flight on either side: 11 times 5 is 55 here and
    // 11 times 7 is 77 at the right turn.
    EXPECT_GE(lo, 20437 - 55);
    EXPECT_GE(hi, 23837);
    EXPECT_LE(hi, 23837 + 77);
    // The rotor plays all along, at the sound volume only within 300 px of the jet.
    const auto rotor = g().audio().handles_of(g().sound_index("heli_patrol_sound"));
    // One handle after 2400 frames shows that the rotor is one lasting sound whose gain changes,
    // not one that is started anew on each approach.
    ASSERT_EQ(rotor.size(), 1u);
    // This puts the helicopter straight below the jet, 200 pixels away and so inside the 300. At x
    // 23000 it is about 2000 away and must be silent, though the handle stays.
    g().find_id(heli)->x = 21000, g().find_id(heli)->y = 900;
    run(1);
    EXPECT_DOUBLE_EQ(g().audio().gain(rotor[0]), 1);
    g().find_id(heli)->x = 23000;
    run(1);
    EXPECT_DOUBLE_EQ(g().audio().gain(rotor[0]), 0);
    inactive = 0;
}

TEST_F(PropsTest, TheDistantBattleIsHeardNearTheJetAndShowsItsImpacts) {
    room({{"obj_airplane", "", 3000, 700, {}}}, 24576);
    inactive = 1;
    // It stands 500 to the right of and 500 below the jet, about 707 pixels away, which is near
    // enough to be heard.
    make("objhg11111", 3500, 1200);
    // The first listen comes in the tenth frame, so nine frames pass in silence and the next one
    // starts the sound.
    run(9);
    EXPECT_FALSE(g().sound_playing("battle_noise_sound"));
    run(1);
    EXPECT_TRUE(g().sound_playing("battle_noise_sound"));
    const auto handles = g().audio().handles_of(g().sound_index("battle_noise_sound"));
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_NEAR(g().audio().gain(handles[0]), 0.6, 1e-9);
    // Its impacts fall far off, on the line of the distant front.
    int impacts = 0;
    for (auto k : {"racket_ex1", "racket_ex2", "racket_ex3", "racket_ex4"})
        for (Instance* i : g().all(Kind::find(k))) {
            ++impacts;
            // The impacts are far from both the object at 3500 and the jet at 3000: their place is
            // a fixed stretch of the room and does not depend on either.
            EXPECT_GE(i->x, 17507);
            EXPECT_LE(i->x, 20212);
            EXPECT_DOUBLE_EQ(i->y, 1811);
        }
    // One listen has taken place by now, and it has made one impact with one part_ex1.
    EXPECT_EQ(impacts, 1);
    EXPECT_EQ(count("part_ex1"), 1);
    // A hundred frames hold many more listens while the sound plays; a second handle would mean
    // that one of them had started it again.
    run(100);
    EXPECT_EQ(g().audio().handles_of(g().sound_index("battle_noise_sound")).size(), 1u) << "started once";
    // The jet flies off: the sound stops at the next listen.
    g().first(Kind::find("obj_airplane"))->x = 6000;
    // Ten frames are enough for one listen to fall among them, at whatever point of the interval
    // the jet was moved.
    run(10);
    EXPECT_FALSE(g().sound_playing("battle_noise_sound"));
    inactive = 0;
}

TEST_F(PropsTest, TheAmbienceStopsWhenItsRoomEnds) {
    // The jet is near both sources, the battle and the helicopter 100 pixels below it, so both
    // sounds are running before the room is left.
    room({{"obj_airplane", "", 3000, 700, {}},
          {"objhg11111", "", 3500, 1200, {}},
          {"objhgt11", "", 3000, 800, {}}},
         24576);
    inactive = 1;
    // Past the tenth frame, in which the battle noise starts.
    run(12);
    ASSERT_TRUE(g().sound_playing("battle_noise_sound"));
    ASSERT_TRUE(g().sound_playing("heli_patrol_sound"));
    add_room("props_quiet_room", {});
    g().goto_room("props_quiet_room");
    // The change of room is carried out during this frame, and both sounds must have stopped by
    // its end.
    run(1);
    EXPECT_EQ(g().room_name(), "props_quiet_room");
    EXPECT_FALSE(g().sound_playing("battle_noise_sound"));
    EXPECT_FALSE(g().sound_playing("heli_patrol_sound"));
    // Longer than several listening intervals, so a helicopter that outlived its room would have
    // had time to start its rotor again.
    run(40);
    EXPECT_FALSE(g().sound_playing("heli_patrol_sound"));
    // The pause is a global and would otherwise reach into the next test.
    inactive = 0;
}

}  // namespace
}  // namespace sortie
