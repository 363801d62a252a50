/*
 * Steps a ParticleWorld by hand and checks it through particle counts, draw commands and the depth
 * list. The world takes its random numbers from a function passed in: a midpoint source makes
 * results exact, and a seeded sequence serves for spreads, wobble and replays. Tests usually
 * create a system, register a kind, then emit, step and read back, with integer ids linking the
 * parts. The two effect systems exist from the start and survive a clear, while other systems and
 * kinds are freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <variant>

#include "engine/particles.hpp"

namespace sortie {
namespace {

// Every range at its middle: lives, speeds and sizes come out exact.
double middle(double lo, double hi) { return (lo + hi) / 2; }

// A small fixed sequence, for spreads and replays.
ParticleRandom sequence(std::uint64_t seed) {
    // The state is shared between copies of the returned function, so the sequence runs on instead
    // of restarting when the world copies its source.
    auto state = std::make_shared<std::uint64_t>(seed);
    return [state](double lo, double hi) {
        *state = *state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd.
        // So u is at least 0 and below 1.
        double u = static_cast<double>(*state >> 11) / 9007199254740992.0;
        return lo + u * (hi - lo);
    };
}

// Collects a system's particles as they would be drawn, in draw order. std::get throws on any
// other kind of command, which fails the test. A freed system gives an empty list.
std::vector<ParticleCmd> drawn(const ParticleWorld& w, int sys) {
    DrawList list;
    w.draw(sys, list);
    std::vector<ParticleCmd> out;
    for (const auto& c : list) out.push_back(std::get<ParticleCmd>(c));
    return out;
}

void steps(ParticleWorld& w, int n) {
    for (int i = 0; i < n; ++i) w.step();
}

// Equal limits fix the life whatever the random source returns; everything else keeps its default,
// and tests change only what they are about.
ParticleKind still(double life) {
    ParticleKind k;
    k.life_min = k.life_max = life;
    return k;
}

// ---- emission ----

TEST(ParticleEmission, StreamAddsItsNumberEveryFrameFromTheNextStep) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    int kind = w.create_kind(still(1000));
    int em = w.create_emitter(sys);
    w.set_region(sys, em, 0, 10, 0, 10);
    w.stream(sys, em, kind, 3);
    // Setting a stream emits nothing by itself; the first particles come with the next step.
    EXPECT_EQ(w.particle_count(sys), 0);
    w.step();
    EXPECT_EQ(w.particle_count(sys), 3);
    steps(w, 3);
    // 3 from the first step and 3 x 3 from the next three. With a life of 1000 none has died, so
    // the count is the number emitted.
    EXPECT_EQ(w.particle_count(sys), 12);
    // A number of 0 stops the stream; the particles already out stay.
    w.stream(sys, em, kind, 0);
    steps(w, 5);
    EXPECT_EQ(w.particle_count(sys), 12);
}

TEST(ParticleEmission, NegativeStreamIsOneParticleWithChanceOneInK) {
    // The chance is a draw in [0, k) below 1: a source stuck at the bottom
    // always emits, one stuck near the top never does.
    struct Case { double at; int expected; };
    // With k = 4, a source at 0.2 draws 0.8, which is below 1 and emits; at 0.3 it draws 1.2 and
    // does not. The two cases close in on the limit from both sides.
    for (Case c : {Case{0.0, 10}, Case{0.2, 10}, Case{0.3, 0}, Case{0.99, 0}}) {
        ParticleWorld w([&](double lo, double hi) { return lo + c.at * (hi - lo); });
        int sys = w.create_system(0);
        int em = w.create_emitter(sys);
        w.stream(sys, em, w.create_kind(still(1000)), -4);
        steps(w, 10);
        EXPECT_EQ(w.particle_count(sys), c.expected) << "draw at " << c.at;
    }
}

TEST(ParticleEmission, BurstAddsItsNumberOnceAndAtOnce) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    int em = w.create_emitter(sys);
    // Unlike a stream, a burst needs no step to show and leaves nothing running: the count is
    // still 5 three steps later.
    w.burst(sys, em, w.create_kind(still(1000)), 5);
    EXPECT_EQ(w.particle_count(sys), 5);
    steps(w, 3);
    EXPECT_EQ(w.particle_count(sys), 5);
}

TEST(ParticleEmission, RegionHoldsEveryParticleOfEachShapeAndSpread) {
    const double x1 = 100, x2 = 140, y1 = 50, y2 = 70;
    // Centre and half-size of the region. Dividing by the half-size maps it to -1..1 on both axes,
    // so one test per shape fits any width and height.
    const double cx = 120, cy = 60, hw = 20, hh = 10;
    auto inside = [&](EmitterShape shape, double x, double y) {
        // For example (130, 65) gives u = v = 0.5: inside the ellipse (0.5), just on the edge of
        // the diamond (1), and on the line.
        const double u = (x - cx) / hw, v = (y - cy) / hh, eps = 1e-9;
        switch (shape) {
            case EmitterShape::Rectangle: return std::fabs(u) <= 1 + eps && std::fabs(v) <= 1 + eps;
            case EmitterShape::Ellipse: return u * u + v * v <= 1 + eps;
            case EmitterShape::Diamond: return std::fabs(u) + std::fabs(v) <= 1 + eps;
            // The line runs from (x1, y1) to (x2, y2), which is where u equals v.
            case EmitterShape::Line: return std::fabs(u - v) <= eps && std::fabs(u) <= 1 + eps;
        }
        return false;
    };
    for (auto shape : {EmitterShape::Rectangle, EmitterShape::Ellipse, EmitterShape::Diamond, EmitterShape::Line}) {
        double spread[3] = {};  // mean distance from the centre, per distribution
        int d = 0;
        // The order matters: spread is filled by position, and the comparisons below expect
        // Gaussian, Linear and InvGaussian at 0, 1 and 2.
        for (auto dist : {EmitterDistribution::Gaussian, EmitterDistribution::Linear, EmitterDistribution::InvGaussian}) {
            // The same seed for each distribution, so a different spread comes from the
            // distribution and not from other random numbers.
            ParticleWorld w(sequence(7));
            int sys = w.create_system(0);
            int em = w.create_emitter(sys);
            w.set_region(sys, em, x1, x2, y1, y2, shape, dist);
            w.burst(sys, em, w.create_kind(still(10)), 2000);
            // Read before any step, so these are the places of birth.
            for (const ParticleCmd& p : drawn(w, sys)) {
                ASSERT_TRUE(inside(shape, p.x, p.y))
                    << "shape " << int(shape) << " dist " << int(dist) << " at " << p.x << ", " << p.y;
                // Each particle adds its share of the mean. Distances are in half-sizes, so the
                // wider axis does not outweigh the other.
                spread[d] += std::hypot((p.x - cx) / hw, (p.y - cy) / hh) / 2000;
            }
            ++d;
        }
        EXPECT_LT(spread[0], spread[1]) << "gaussian crowds the centre, shape " << int(shape);
        EXPECT_LT(spread[1], spread[2]) << "inverse gaussian crowds the rim, shape " << int(shape);
    }
}

// ---- life and death ----

TEST(ParticleLife, ParticleIsGoneOnceItsLifeHasPassed) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind k = still(0);
    k.life_min = 5, k.life_max = 15;  // 10 from the middle source
    w.create_particles(sys, 0, 0, w.create_kind(k), 2);
    // After nine steps the age is still below 10; the tenth step reaches it and removes both.
    steps(w, 9);
    EXPECT_EQ(w.particle_count(sys), 2);
    w.step();
    EXPECT_EQ(w.particle_count(sys), 0);
}

TEST(ParticleLife, DeathKindIsBornWhereTheParticleDied) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    int crumb = w.create_kind(still(100));
    ParticleKind stone = still(3);
    stone.speed_min = stone.speed_max = 2;  // to the right
    stone.death_kind = crumb;
    stone.death_count = 5;
    w.create_particles(sys, 10, 20, w.create_kind(stone), 1);
    // Two moves of 2 bring the stone from x = 10 to 14.
    steps(w, 2);
    EXPECT_EQ(w.particle_count(sys), 1);
    w.step();  // dies before it moves again
    auto ps = drawn(w, sys);
    ASSERT_EQ(ps.size(), 5u);
    for (const ParticleCmd& p : ps) {
        // 14 and not 16: on the third step the death is handled before the move, and the crumbs
        // start from the last place drawn.
        EXPECT_DOUBLE_EQ(p.x, 14);
        EXPECT_DOUBLE_EQ(p.y, 20);
    }
}

TEST(ParticleLife, StepKindIsBornEveryFrameOfItsLife) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind spark = still(4);
    spark.step_kind = w.create_kind(still(100));
    spark.step_count = 2;
    w.create_particles(sys, 0, 0, w.create_kind(spark), 1);
    steps(w, 3);
    // The spark itself plus 2 for each of three steps.
    EXPECT_EQ(w.particle_count(sys), 1 + 6);
    steps(w, 2);  // the spark has died and left no trail on its last frame
    // Steps four and five add nothing: the spark dies on the fourth before it can emit, and its
    // trail lives on without it.
    EXPECT_EQ(w.particle_count(sys), 6);
}

TEST(ParticleLife, ColourAndOpacityBlendBirthHalfLifeDeath) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind k = still(10);
    k.colour1 = colors::red, k.colour2 = colors::green, k.colour3 = colors::blue;
    k.alpha1 = 0, k.alpha2 = 1, k.alpha3 = 0.5;
    w.create_particles(sys, 0, 0, w.create_kind(k), 1);
    struct Case { int frame; Color colour; double alpha; };
    // Half life is at 5. Frame 2 is 2/5 of the way from red to green: 255 x 0.6 = 153 and 255 x
    // 0.4 = 102. Frame 9 is 4/5 of the way from green to blue, and the opacity falls from 1
    // towards 0.5 to reach 0.6.
    const Case cases[] = {
        {0, colors::red, 0},
        {2, {153, 102, 0}, 0.4},
        {5, colors::green, 1},
        {9, {0, 51, 204}, 0.6},
    };
    int at = 0;
    for (const Case& c : cases) {
        // Steps only the difference from the previous case, so the cases have to stay in rising
        // frame order.
        steps(w, c.frame - at);
        at = c.frame;
        auto ps = drawn(w, sys);
        ASSERT_EQ(ps.size(), 1u);
        EXPECT_EQ(ps[0].color, c.colour) << "frame " << c.frame;
        EXPECT_NEAR(ps[0].alpha, c.alpha, 1e-9) << "frame " << c.frame;
    }
}

TEST(ParticleLife, OpacityAboveFullIsDrawnFull) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind fog = still(100);
    // The limit applies to the blended value, not to the 2 stored here. Cutting the 2 down to 1
    // first would give 0.5 at frame 25, not 1.
    fog.alpha1 = 0, fog.alpha2 = 2, fog.alpha3 = 0;
    w.create_particles(sys, 0, 0, w.create_kind(fog), 1);
    steps(w, 25);  // opacity 1 on the way up: full from here to three quarters
    EXPECT_DOUBLE_EQ(drawn(w, sys)[0].alpha, 1);
    steps(w, 25);
    EXPECT_DOUBLE_EQ(drawn(w, sys)[0].alpha, 1);
    steps(w, 40);
    // Frame 90 is 4/5 of the way from 2 down to 0, so 0.4.
    EXPECT_NEAR(drawn(w, sys)[0].alpha, 0.4, 1e-9);
}

TEST(ParticleLife, ColourGivenAtCreationTintsTheKindsColours) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind k = still(10);
    k.colour1 = k.colour2 = k.colour3 = colors::gray;
    w.create_particles(sys, 0, 0, w.create_kind(k), 1, colors::orange);
    // The two colours are multiplied channel by channel: mid gray halves the orange, and neither
    // colour replaces the other.
    EXPECT_EQ(drawn(w, sys)[0].color, (Color{128, 80, 32}));
}

// ---- motion ----

TEST(ParticleMotion, DirectionZeroIsRightAndNinetyIsUpTheScreen) {
    struct Case { double dir; double dx, dy; };
    // y grows down the screen, so 90 degrees lowers y. -90 has to act like 270.
    for (Case c : {Case{0, 3, 0}, Case{90, 0, -3}, Case{180, -3, 0}, Case{270, 0, 3}, Case{-90, 0, 3}}) {
        ParticleWorld w(middle);
        int sys = w.create_system(0);
        ParticleKind k = still(100);
        k.speed_min = k.speed_max = 1;
        k.dir_min = k.dir_max = c.dir;
        w.create_particles(sys, 50, 50, w.create_kind(k), 1);
        steps(w, 3);
        auto p = drawn(w, sys)[0];
        // A tolerance, because the sine and cosine of these angles are not exactly 0 or 1 in
        // floating point.
        EXPECT_NEAR(p.x, 50 + c.dx, 1e-9) << "direction " << c.dir;
        EXPECT_NEAR(p.y, 50 + c.dy, 1e-9) << "direction " << c.dir;
    }
}

TEST(ParticleMotion, GravityBendsThePathDownward) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind k = still(100);
    k.speed_min = k.speed_max = 5;
    k.grav_amount = 0.5;
    k.grav_dir = 270;
    w.create_particles(sys, 0, 0, w.create_kind(k), 1);
    for (int n = 1; n <= 6; ++n) {
        w.step();
        auto p = drawn(w, sys)[0];
        EXPECT_NEAR(p.x, 5.0 * n, 1e-9);
        // Gravity is added before the move, so frame n falls by 0.5 x n. After three frames that
        // is 0.5 + 1 + 1.5 = 3, and the formula gives 0.5 x 3 x 4 / 2 = 3.
        EXPECT_NEAR(p.y, 0.5 * n * (n + 1) / 2, 1e-9);  // falling faster every frame
    }
}

TEST(ParticleMotion, SlowingStopsAtRestInsteadOfTurningBack) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind k = still(100);
    k.speed_min = k.speed_max = 3;
    k.speed_incr = -1;
    w.create_particles(sys, 0, 0, w.create_kind(k), 1);
    steps(w, 6);
    // The speed drops before each move: 2, then 1, then 0 for the other four frames. Going below
    // zero would carry the particle back to the left.
    EXPECT_NEAR(drawn(w, sys)[0].x, 2 + 1, 1e-9);
}

TEST(ParticleMotion, SizeScaleAndOrientationAreDrawn) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind k = still(100);
    k.shape = ParticleShape::Spark;
    k.size_min = k.size_max = 1;
    k.size_incr = 0.1;
    k.xscale = 2, k.yscale = 0.5;
    k.orient_min = k.orient_max = 30;
    k.orient_incr = 5;
    k.additive = true;
    // The world keeps its own copy of the kind, so k can be changed and registered again without
    // touching the first.
    int plain = w.create_kind(k);
    k.orient_relative = true;
    k.speed_min = k.speed_max = 1;
    k.dir_min = k.dir_max = 90;
    int relative = w.create_kind(k);
    w.create_particles(sys, 0, 0, plain, 1);
    w.create_particles(sys, 0, 0, relative, 1);
    steps(w, 5);
    // Particles come out in order of creation: ps[0] is the plain one, ps[1] the relative one.
    auto ps = drawn(w, sys);
    EXPECT_EQ(ps[0].shape, ParticleShape::Spark);
    EXPECT_TRUE(ps[0].additive);
    // The size has grown to 1 + 5 x 0.1 = 1.5, and the kind's scales of 2 and 0.5 make 3 and 0.75
    // of it.
    EXPECT_NEAR(ps[0].xscale, 3, 1e-9);
    EXPECT_NEAR(ps[0].yscale, 0.75, 1e-9);
    // 30 + 5 x 5 = 55. The relative kind adds its direction of travel, 90, to make 145.
    EXPECT_NEAR(ps[0].angle, 55, 1e-9);
    EXPECT_NEAR(ps[1].angle, 145, 1e-9);
}

TEST(ParticleMotion, ShrinkingStopsAtNothing) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    ParticleKind k = still(100);
    k.size_min = k.size_max = 0.3;
    k.size_incr = -0.1;
    w.create_particles(sys, 0, 0, w.create_kind(k), 1);
    // The size reaches nothing after three steps; the other seven would take it to -0.7, which
    // would draw the particle mirrored.
    steps(w, 10);
    EXPECT_EQ(drawn(w, sys)[0].xscale, 0);
}

TEST(ParticleMotion, WobbleSwingsAroundTheValueWithoutDrifting) {
    ParticleWorld w(sequence(3));
    int sys = w.create_system(0);
    ParticleKind k = still(1000);
    k.size_wiggle = 0.5;
    w.create_particles(sys, 0, 0, w.create_kind(k), 1);
    // Starting values outside the expected range, so the first frame replaces both.
    double lo = 10, hi = -10;
    for (int n = 0; n < 300; ++n) {
        w.step();
        double s = drawn(w, sys)[0].xscale;
        lo = std::min(lo, s), hi = std::max(hi, s);
    }
    // The swing is at most 0.5 around a size of 1. If each wobble were added to the stored size,
    // it could wander out of these limits over 300 frames.
    EXPECT_GE(lo, 0.5 - 1e-9);
    EXPECT_LE(hi, 1.5 + 1e-9);
    // Guards against a wobble that does nothing, which would pass both limits.
    EXPECT_GT(hi - lo, 0.5);
}

// ---- systems, kinds and their lifetimes ----

TEST(ParticleSystems, DestroyedSystemTakesItsParticlesAndEmitters) {
    ParticleWorld w(middle);
    int kind = w.create_kind(still(100));
    int sys = w.create_system(0);
    int other = w.create_system(0);
    int em = w.create_emitter(sys);
    w.stream(sys, em, kind, 2);
    w.create_particles(other, 0, 0, kind, 1);
    steps(w, 2);
    w.destroy_system(sys);
    EXPECT_FALSE(w.system_exists(sys));
    EXPECT_EQ(w.particle_count(sys), 0);
    EXPECT_TRUE(drawn(w, sys).empty());
    w.stream(sys, em, kind, 2);  // a late call on the freed system does nothing
    w.step();
    // The other system shares the kind and keeps its particle: destroying a system does not free
    // the kinds it used.
    EXPECT_EQ(w.particle_count(other), 1);
    // A new system gets a new id, so a late call with the old one cannot reach it.
    EXPECT_NE(w.create_system(0), sys);
}

TEST(ParticleSystems, ClearingASystemKeepsItsEmittersStreaming) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    int em = w.create_emitter(sys);
    w.stream(sys, em, w.create_kind(still(100)), 2);
    steps(w, 3);
    w.clear_system(sys);
    EXPECT_EQ(w.particle_count(sys), 0);
    // The emitter and its stream outlive the clear, so the next step adds 2 again.
    w.step();
    EXPECT_EQ(w.particle_count(sys), 2);
}

TEST(ParticleSystems, FreedKindTakesItsParticlesAndStopsItsStreams) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    int fog = w.create_kind(still(100));
    int keep = w.create_kind(still(100));
    int em = w.create_emitter(sys);
    w.stream(sys, em, fog, 3);
    w.create_particles(sys, 0, 0, keep, 1);
    steps(w, 2);
    w.destroy_kind(fog);
    EXPECT_EQ(w.kind(fog), nullptr);
    // Of the 6 fog particles and the 1 to keep, only the latter is left at once, without waiting
    // for a step.
    EXPECT_EQ(w.particle_count(sys), 1);
    // The emitter was set to stream the freed kind; this step has to add nothing for it.
    w.step();
    EXPECT_EQ(w.particle_count(sys), 1);
}

TEST(ParticleSystems, ChangingAKindShowsOnParticlesInFlight) {
    ParticleWorld w(middle);
    int sys = w.create_system(0);
    int k = w.create_kind(still(100));
    w.create_particles(sys, 0, 0, k, 1);
    // A pointer to the world's own kind, not a copy. Particles look their colours up when drawn,
    // so the change shows without a step.
    ParticleKind* kind = w.kind(k);
    ASSERT_NE(kind, nullptr);
    kind->colour1 = kind->colour2 = kind->colour3 = colors::olive;
    EXPECT_EQ(drawn(w, sys)[0].color, colors::olive);
}

TEST(ParticleSystems, DrawOrderRunsFromTheBackAndKeepsCreationOrderOnTies) {
    ParticleWorld w(middle);
    int a = w.create_system(10);
    int b = w.create_system(-5);
    int c = w.create_system(10);
    int d = w.create_system(800000);
    // Moves b from in front of a and c to behind them, so the list has to follow the current depth
    // and not the one given at creation.
    w.set_depth(b, 20);
    // Greater depth is further back and comes first. a and c tie at 10 and stay in creation order.
    std::vector<std::pair<int, double>> expected = {
        {d, 800000}, {ParticleWorld::kEffectsBelow, 100000}, {b, 20}, {a, 10}, {c, 10},
        {ParticleWorld::kEffectsAbove, -100000}};
    EXPECT_EQ(w.systems_by_depth(), expected);
}

TEST(ParticleSystems, RoomEndFreesEverythingButTheEffectSystems) {
    ParticleWorld w(middle);
    int kind = w.create_kind(still(100));
    int sys = w.create_system(3);
    w.stream(sys, w.create_emitter(sys), kind, 1);
    w.step();
    w.effect(ParticleWorld::Effect::Smoke, 0, 0, 1, colors::white, true);
    // A changed depth, so that the check below proves clear_all puts the effect systems back to
    // their own depths as well as emptying them.
    w.set_depth(ParticleWorld::kEffectsBelow, 7);
    w.clear_all();
    EXPECT_FALSE(w.system_exists(sys));
    EXPECT_EQ(w.kind(kind), nullptr);
    std::vector<std::pair<int, double>> expected = {
        {ParticleWorld::kEffectsBelow, 100000}, {ParticleWorld::kEffectsAbove, -100000}};
    EXPECT_EQ(w.systems_by_depth(), expected);
    EXPECT_EQ(w.particle_count(ParticleWorld::kEffectsAbove), 0);
    // The ids the room held are not handed out again, so a stale one stays dead.
    EXPECT_NE(w.create_kind(still(1)), kind);
    EXPECT_NE(w.create_system(0), sys);
}

// ---- one-shot effects ----

using Effect = ParticleWorld::Effect;
// Written out by hand: an effect added to the enum is covered only once it is listed here too.
constexpr Effect kAllEffects[] = {Effect::Explosion, Effect::Ring,  Effect::Ellipse, Effect::Firework,
                                  Effect::Smoke,     Effect::SmokeUp, Effect::Star,  Effect::Spark,
                                  Effect::Flare,     Effect::Cloud, Effect::Rain,    Effect::Snow};

TEST(ParticleEffects, EachEffectGoesAboveOrBelowAndRunsOut) {
    for (Effect e : kAllEffects) {
        for (bool above : {true, false}) {
            ParticleWorld w(sequence(11));
            int mine = above ? ParticleWorld::kEffectsAbove : ParticleWorld::kEffectsBelow;
            int theirs = above ? ParticleWorld::kEffectsBelow : ParticleWorld::kEffectsAbove;
            w.effect(e, 300, 200, 1, colors::orange, above);
            EXPECT_GT(w.particle_count(mine), 0) << "effect " << int(e);
            EXPECT_EQ(w.particle_count(theirs), 0) << "effect " << int(e);
            // Lower limit on how long an effect shows; the 400 steps below set the upper one,
            // including anything born from dying particles.
            steps(w, 4);
            EXPECT_GT(w.particle_count(mine), 0) << "effect " << int(e) << " should still show";
            steps(w, 400);
            EXPECT_EQ(w.particle_count(mine), 0) << "effect " << int(e);
        }
    }
}

TEST(ParticleEffects, ExplosionLeavesSmokeOnceItsFireballBurnsOut) {
    ParticleWorld w(sequence(5));
    w.effect(Effect::Explosion, 0, 0, 1, colors::white, true);
    auto additive_now = [&] {
        int n = 0;
        // A bool adds 0 or 1, so n counts the particles with additive blending.
        for (const ParticleCmd& p : drawn(w, ParticleWorld::kEffectsAbove)) n += p.additive;
        return n;
    };
    // At the start every particle is additive. Twenty steps later none is, yet some remain: these
    // are the smoke.
    EXPECT_EQ(additive_now(), w.particle_count(ParticleWorld::kEffectsAbove));
    steps(w, 20);
    EXPECT_EQ(additive_now(), 0);
    EXPECT_GT(w.particle_count(ParticleWorld::kEffectsAbove), 0);
}

TEST(ParticleEffects, SizeGrowsTheEffectInProportion) {
    // Two otherwise equal runs: sizes 0, 1, 2 and 0.5 draw the recipe at
    // 1, 2, 3 and 1.5 times; rain and snow bring that many more drops.
    auto largest = [](Effect e, double size) {
        ParticleWorld w(middle);
        // Measured in the frame of birth, before growth or shrinking changes the scale. The
        // midpoint source gives both runs the same base sizes.
        w.effect(e, 0, 0, size, colors::white, false);
        double m = 0;
        for (const ParticleCmd& p : drawn(w, ParticleWorld::kEffectsBelow)) m = std::max(m, p.xscale);
        return m;
    };
    auto count = [](Effect e, double size) {
        ParticleWorld w(middle);
        w.effect(e, 0, 0, size, colors::white, false);
        return w.particle_count(ParticleWorld::kEffectsBelow);
    };
    for (Effect e : {Effect::Explosion, Effect::Ring, Effect::SmokeUp, Effect::Flare}) {
        double small = largest(e, 0);
        EXPECT_NEAR(largest(e, 1), 2 * small, 1e-9) << "effect " << int(e);
        EXPECT_NEAR(largest(e, 2), 3 * small, 1e-9) << "effect " << int(e);
        EXPECT_NEAR(largest(e, 0.5), 1.5 * small, 1e-9) << "effect " << int(e);
        // These effects grow by drawing the same number of particles larger.
        EXPECT_EQ(count(e, 2), count(e, 0)) << "effect " << int(e);
    }
    // Rain works the other way round: size 2 means three times as many drops, each as large as
    // before.
    EXPECT_EQ(count(Effect::Rain, 2), 3 * count(Effect::Rain, 0));
    EXPECT_EQ(largest(Effect::Rain, 2), largest(Effect::Rain, 0));
}

TEST(ParticleEffects, ColourTintsTheEffect) {
    ParticleWorld w(middle);
    w.effect(Effect::Ring, 0, 0, 0, colors::red, true);
    w.effect(Effect::SmokeUp, 0, 0, 0, colors::black, false);
    EXPECT_EQ(drawn(w, ParticleWorld::kEffectsAbove)[0].color, colors::red);
    // Black multiplied by any colour stays black, so each smoke particle can be checked whatever
    // the recipe's own shades are.
    for (const ParticleCmd& p : drawn(w, ParticleWorld::kEffectsBelow)) EXPECT_EQ(p.color, colors::black);
}

TEST(ParticleEffects, ClearEffectsEmptiesOnlyTheEffectSystems) {
    ParticleWorld w(sequence(2));
    int sys = w.create_system(0);
    w.create_particles(sys, 0, 0, w.create_kind(still(100)), 4);
    w.effect(Effect::Firework, 0, 0, 2, colors::yellow, true);
    w.effect(Effect::Cloud, 0, 0, 1, colors::white, false);
    w.clear_effects();
    EXPECT_EQ(w.particle_count(ParticleWorld::kEffectsAbove), 0);
    EXPECT_EQ(w.particle_count(ParticleWorld::kEffectsBelow), 0);
    // The particles of an ordinary system are left alone, although the effects ran in the same
    // world.
    EXPECT_EQ(w.particle_count(sys), 4);
}

// ---- replay ----

TEST(ParticleReplay, SameRandomSourceDrawsTheSameFrames) {
    auto run = [](std::uint64_t seed) {
        // A new source for each run, so both start at the beginning of the sequence.
        ParticleWorld w(sequence(seed));
        int sys = w.create_system(0);
        ParticleKind k;
        // Ranges, wiggles, a random region and chance-based numbers together, so that many
        // different uses of the random source take part in the comparison.
        k.life_min = 5, k.life_max = 40;
        k.speed_min = 1, k.speed_max = 4, k.dir_min = 0, k.dir_max = 360, k.dir_wiggle = 20;
        k.size_min = 0.2, k.size_max = 1, k.size_wiggle = 0.3;
        k.grav_amount = 0.1;
        k.death_kind = w.create_kind(still(10));
        k.death_count = -2;
        int em = w.create_emitter(sys);
        w.set_region(sys, em, -20, 20, -5, 5, EmitterShape::Ellipse, EmitterDistribution::Gaussian);
        w.stream(sys, em, w.create_kind(k), -3);
        std::vector<ParticleCmd> frames;
        for (int f = 0; f < 60; ++f) {
            w.step();
            // Effects draw from the same source as the stream, so an extra or missing draw in
            // either one shifts all that follow.
            if (f % 10 == 0) w.effect(Effect::Explosion, f, 0, 1.5, colors::orange, true);
            for (int s : {sys, int(ParticleWorld::kEffectsAbove)})
                for (const ParticleCmd& p : drawn(w, s)) frames.push_back(p);
        }
        return frames;
    };
    auto a = run(42), b = run(42), c = run(43);
    // ASSERT, because the loop indexes b with a's length.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact comparison without a tolerance: the same draws through the same arithmetic have to
        // give the same bits.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].xscale, b[i].xscale);
        EXPECT_EQ(a[i].angle, b[i].angle);
        EXPECT_EQ(a[i].color, b[i].color);
        EXPECT_EQ(a[i].alpha, b[i].alpha);
    }
    bool differs = a.size() != c.size();
    // Runs only if the lengths are equal, which also keeps c[i] in range. Different lengths
    // already count as a difference.
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].x != c[i].x;
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace sortie
