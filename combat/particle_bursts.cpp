/*
 * Throws the particle showers of explosions, splashes, smoke and fog. A burst builds its own
 * system and kinds in on_create, streams them from emitters around its position and sets a timer;
 * when that fires, end_emission removes the emitters and hands the system to a ParticleKeeper,
 * which frees it once its particles have died, so the shower outlives the instance that started
 * it. SmokeColumn sets no such timer, and Fog runs its own system in repeated bursts until
 * teardown. An id of -1 marks what is already freed, which lets the cleanup paths run more than
 * once.
 */
#include "combat/particle_bursts.hpp"

#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"

namespace sortie {

namespace {

using PS = ParticleShape;

namespace c {
// The kinds below take these in threes, as colour1 to colour3: yellow, orange, red for fire, and
// blues and cyans for water.
constexpr Color yellow{255, 226, 92};
constexpr Color light_yellow{255, 248, 196};
constexpr Color orange{255, 140, 36};
constexpr Color red{204, 44, 20};
constexpr Color white{255, 255, 255};
constexpr Color silver{192, 192, 192};
constexpr Color grey{128, 128, 128};
constexpr Color dark_grey{64, 64, 64};
constexpr Color near_black{22, 20, 18};
constexpr Color black{8, 8, 8};
constexpr Color blue{44, 96, 196};
constexpr Color cyan{86, 204, 232};
constexpr Color light_cyan{206, 244, 255};
constexpr Color light_blue{150, 200, 250};
}  // namespace c

// Emission timer and the keeper's type name.
constexpr int kEmitTimer = 0;
constexpr std::string_view kKeeper = kinds::kParticleKeeper;

}  // namespace

// ---- the common life of a burst -------------------------------------------------------

ParticleWorld& ParticleBurst::world() const { return game().particles(); }

// Call this before stream, which attaches its emitters to system_. A burst holds one system; a
// second call would lose the id of the first.
int ParticleBurst::make_system(double d) {
    system_ = world().create_system(d);
    return system_;
}

// Remembers the id so that the kind is freed together with the system. Bursts bake random scales
// into their kinds, so a kind belongs to one burst and is not shared.
int ParticleBurst::add_kind(const ParticleKind& k) {
    const int id = world().create_kind(k);
    kinds_.push_back(id);
    return id;
}

// The four bounds are offsets from the burst's position, fixed in room coordinates at the time of
// the call: at x = 100, offsets -7 and 9 give a region from 93 to 109. Moving the instance later
// does not move the region.
int ParticleBurst::stream(int kind, double x1, double x2, double y1, double y2, int number) {
    const int em = world().create_emitter(system_);
    world().set_region(system_, em, x + x1, x + x2, y + y1, y + y2);
    world().stream(system_, em, kind, number);
    emitters_.push_back(em);
    return em;
}

// Stops new particles and gives up the system and its kinds. The timer and the cleanup both come
// here; the second call finds no emitters and a system_ of -1, and returns without touching
// anything.
void ParticleBurst::end_emission() {
    for (int em : emitters_) world().destroy_emitter(system_, em);
    emitters_.clear();
    if (system_ < 0) return;
    if (room_ending_) {
        // The room's end frees every system anyway.
        world().destroy_system(system_);
        // The kinds go after the system, so no particle is left that still uses one of them.
        for (int k : kinds_) world().destroy_kind(k);
    } else {
        // The cast gives null both when no keeper stands in the room and when the instance found
        // is of another class, so either case leads to a new keeper. One keeper serves many
        // bursts.
        auto* keeper = dynamic_cast<ParticleKeeper*>(game().first(Kind(kKeeper)));
        if (!keeper) keeper = dynamic_cast<ParticleKeeper*>(spawn(game(), 0, 0, kKeeper));
        if (keeper) keeper->keep(system_, kinds_);
    }
    // From here on the ids belong to the keeper or are already freed; forgetting them keeps the
    // cleanup from freeing them again under particles that are still flying.
    system_ = -1;
    kinds_.clear();
}

void ParticleBurst::on_timer(int n) {
    if (n != kEmitTimer) return;
    // Emission ends before the instance does, so the cleanup that follows has nothing left to
    // release.
    end_emission();
    destroy();
}

// Covers a burst that goes before its timer fires, and one that never sets that timer, such as the
// smoke column.
void ParticleBurst::on_cleanup() { end_emission(); }

void ParticleBurst::fields(FieldVisitor& v) { v("system", system_); }

// Takes over the system and its kinds: from this call the keeper alone frees them. The emitters
// must be gone already, or new particles could keep the count above zero for good.
void ParticleKeeper::keep(int system, std::vector<int> kinds) { kept_.push_back({system, std::move(kinds)}); }

void ParticleKeeper::on_step() {
    ParticleWorld& w = game().particles();
    // A system stays while it has a living particle. The test and the freeing share one pass, so
    // an entry leaves the list in the same step as its ids become invalid.
    std::erase_if(kept_, [&](const Kept& k) {
        if (w.particle_count(k.system) > 0) return false;
        w.destroy_system(k.system);
        for (int id : k.kinds) w.destroy_kind(id);
        return true;
    });
    // An idle keeper removes itself; the next burst to end spawns another.
    if (kept_.empty()) destroy();
}

// ---- the ten-kind explosion --------------------------------------------------------------

void TenKindExplosion::on_create() {
    depth = ground_depth(game()) + 200;
    make_system(depth);
    // Crumbs have no stream of their own: they appear where a stone dies. This kind must be made
    // before stone, which stores its id in death_kind.
    const int crumb = add_kind({.shape = PS::Pixel, .size_min = 0.1, .size_max = 0.5, .life_min = 5, .life_max = 20,
                                .speed_min = 2, .speed_max = 6, .dir_min = 0, .dir_max = 183,
                                .colour1 = c::light_yellow, .colour2 = c::light_yellow, .colour3 = c::light_yellow,
                                .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0});
    // Debris leaves through the upper half circle and falls back, since 270 points down. Shot
    // straight up at 5, a piece loses 0.2 a frame and turns after 25 frames, within its shortest
    // life of 30; at 10 it turns after 50.
    const int debris = add_kind({.shape = PS::Pixel, .size_min = 1, .size_max = 1, .life_min = 30, .life_max = 60,
                                 .speed_min = 5, .speed_max = 10, .dir_min = 4, .dir_max = 183,
                                 .grav_amount = 0.2, .grav_dir = 270,
                                 .orient_min = 188, .orient_max = 351, .orient_incr = 10,
                                 .colour1 = c::white, .colour2 = c::white, .colour3 = c::white,
                                 .alpha1 = 1, .alpha2 = 0.56, .alpha3 = 0});
    // The smoke peaks at an alpha of 0.1, so it only tints the fire. Growing by 0.02 a frame, it
    // gains at most 0.8 in its 40 frames.
    const int smoke = add_kind({.shape = PS::Smoke, .size_min = 1, .size_max = 2, .size_incr = 0.02,
                                .life_min = 20, .life_max = 40, .speed_min = 3, .speed_max = 6,
                                .dir_min = -14, .dir_max = 189, .orient_min = -9, .orient_max = 190,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                .alpha1 = 0, .alpha2 = 0.1, .alpha3 = 0});
    // Flames shrink as they fade: one that starts at size 1 is down to zero after 10 frames, one
    // that starts at 2 after 20, which is the longest life.
    const int flame = add_kind({.shape = PS::Smoke, .size_min = 1, .size_max = 2, .size_incr = -0.1,
                                .life_min = 10, .life_max = 20, .speed_min = 5, .speed_max = 5,
                                .dir_min = -351, .dir_max = 172, .orient_min = 11, .orient_max = 178, .orient_incr = 3,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                .alpha1 = 1, .alpha2 = 0.51, .alpha3 = 0, .additive = true});
    // The negative start makes -212 to 29 one unbroken sweep of 241 degrees through 0. It covers
    // both sides and everything below, and leaves out the arc from 29 to 148 above. Written as
    // 148, the minimum would exceed the maximum.
    const int spark = add_kind({.shape = PS::Spark, .size_min = 0.2, .size_max = 0.2, .life_min = 10, .life_max = 40,
                                .speed_min = 5, .speed_max = 11, .dir_min = -212, .dir_max = 29, .dir_wiggle = 90,
                                .orient_min = 200, .orient_max = 354, .orient_relative = true,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::orange,
                                .alpha1 = 1, .alpha2 = 1, .alpha3 = 1});
    // Gravity is twice that of the debris: even a stone thrown straight up at 10 turns after 25
    // frames, and the shortest life is 30, so stones are on their way down when they break into
    // five crumbs.
    const int stone = add_kind({.shape = PS::Spark, .size_min = 0.1, .size_max = 0.3, .life_min = 30, .life_max = 60,
                                .speed_min = 8, .speed_max = 10, .dir_min = 56, .dir_max = 130,
                                .grav_amount = 0.4, .grav_dir = 270,
                                .orient_min = 0, .orient_max = 351, .orient_incr = 15, .orient_relative = true,
                                .colour1 = c::orange, .colour2 = c::orange, .colour3 = c::orange,
                                .alpha1 = 1, .alpha2 = 0.79, .alpha3 = 0.41, .additive = true,
                                .death_kind = crumb, .death_count = 5});
    // Dust slows as it spreads: a puff starting at 2 has lost its speed after 50 frames, while one
    // starting at 4 still has 0.8 left at the longest life of 80.
    const int dust = add_kind({.shape = PS::Explosion, .size_min = 0.5, .size_max = 1, .size_incr = 0.002,
                               .life_min = 20, .life_max = 80, .speed_min = 2, .speed_max = 4, .speed_incr = -0.04,
                               .dir_min = 16, .dir_max = 160, .orient_min = -356, .orient_max = 170, .orient_incr = 2,
                               .colour1 = c::black, .colour2 = c::grey, .colour3 = c::grey,
                               .alpha1 = 1, .alpha2 = 1, .alpha3 = 0});
    const int fire = add_kind({.shape = PS::Smoke, .size_min = 1, .size_max = 1, .life_min = 20, .life_max = 30,
                               .speed_min = 5, .speed_max = 5, .dir_min = -14, .dir_max = 186,
                               .orient_min = 62, .orient_max = 155, .orient_relative = true,
                               .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                               .alpha1 = 1, .alpha2 = 0.63, .alpha3 = 0, .additive = true});
    stream(debris, -7, 9, -6, 10, 5);
    stream(smoke, -11, 5, -7, 9, 10);
    stream(flame, -6, 10, -5, 11, 5);
    stream(spark, -8, 8, -8, 8, -10);
    stream(stone, -20, 20, -40, 40, 1);
    stream(dust, -32, 48, -6, 14, 5);
    stream(fire, -10, 10, -10, 10, 1);
    // The spark blast has a sprite, so it emits for as many frames as its sprite has pictures; the
    // other type gets 5. A picture count of zero also falls back to 5, so that the timer gets a
    // positive time.
    const int frames = type().name == kinds::kSparkBlast ? image_number() : 5;
    timer_set(kEmitTimer, frames > 0 ? frames : 5);
}

void TenKindExplosion::on_step() {
    // Holds the last picture so the animation does not start over before the timer ends the burst:
    // with 8 pictures the index stops at 7. Without the first test, an empty sprite would set the
    // index to -1.
    if (image_number() > 0 && image_index >= image_number() - 1) {
        image_index = image_number() - 1;
        image_speed = 0;
    }
}

// ---- debris, rocket-impact and water bursts ----------------------------------------------

void DebrisBurst::on_create() {
    Game& g = game();
    // Drawn once per burst and baked into its kinds, so all pieces of a kind share the scale while
    // two bursts differ in size. Separate sx and sy stretch the smoke into uneven clouds.
    const double si = g.random().real(0, 2);
    const double sx = g.random().real(0, 4), sy = g.random().real(0, 4);
    depth = ground_depth(g) + 200;
    // One step in front of the instance's own depth, as a smaller depth lies nearer the viewer.
    make_system(depth - 1);
    const int flame = add_kind({.shape = PS::Smoke, .size_min = 1, .size_max = 1, .size_incr = 0.02,
                                .xscale = si, .yscale = si, .life_min = 2, .life_max = 20,
                                .speed_min = 0, .speed_max = 1, .dir_min = 0, .dir_max = 90,
                                .grav_amount = 0.1, .grav_dir = 0, .orient_incr = 1,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                .alpha1 = 1, .alpha2 = 1, .alpha3 = 0, .additive = true});
    // The added 1 keeps the scale between 1 and 3, so sparks still show when si comes out near 0
    // and the flames and streaks all but vanish.
    const int spark = add_kind({.shape = PS::Pixel, .size_min = 1, .size_max = 2, .size_wiggle = 1,
                                .xscale = si + 1, .yscale = si + 1, .life_min = 20, .life_max = 80,
                                .speed_min = 4, .speed_max = 20, .dir_min = 0, .dir_max = 180,
                                .grav_amount = 0.2, .grav_dir = 270,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0, .additive = true});
    // Streaks shoot out all round, and braking barely matters to them: 0.2 a frame over at most 10
    // frames takes 2 off a speed of 5 to 30.
    const int streak = add_kind({.shape = PS::Smoke, .size_min = 0.3, .size_max = 0.6, .size_incr = 0.02,
                                 .xscale = si, .yscale = si, .life_min = 2, .life_max = 10,
                                 .speed_min = 5, .speed_max = 30, .speed_incr = -0.2, .dir_min = 0, .dir_max = 359,
                                 .grav_amount = 0.1, .grav_dir = 0,
                                 .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                 .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0, .additive = true});
    // The smoke starts and ends fully clear with its peak of 0.3 between, so it swells out of the
    // fire instead of popping in.
    const int smoke = add_kind({.shape = PS::Explosion, .size_min = 1, .size_max = 1, .size_incr = 0.02,
                                .xscale = sx, .yscale = sy, .life_min = 5, .life_max = 50,
                                .speed_min = 0, .speed_max = 1, .dir_min = 0, .dir_max = 359,
                                .orient_min = 0, .orient_max = 359, .orient_incr = 1,
                                .colour1 = c::black, .colour2 = c::grey, .colour3 = c::silver,
                                .alpha1 = 0, .alpha2 = 0.3, .alpha3 = 0});
    stream(flame, -8, 8, -8, 8, 6);
    stream(spark, -8, 8, -8, 8, 6);
    stream(streak, -8, 8, -8, 8, 4);
    stream(smoke, -8, 8, -8, 8, 3);
    // This sets how long the emitters run, not how long the burst is seen: a spark born in the
    // last frame still flies for 20 to 80 frames under the keeper.
    timer_set(kEmitTimer, g.random().integer(3, 9));
}

void RocketImpactBurst::on_create() {
    Game& g = game();
    const double si = g.random().real(0, 2);
    const double sx = g.random().real(0, 2), sy = g.random().real(0, 2);
    // A fixed depth in place of one taken from the ground, unlike the debris burst.
    make_system(-1);
    const int flame = add_kind({.shape = PS::Smoke, .size_min = 0.2, .size_max = 0.2, .life_min = 2, .life_max = 20,
                                .speed_min = 0, .speed_max = 1, .dir_min = 0, .dir_max = 90, .orient_incr = 1,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                .alpha1 = 1, .alpha2 = 1, .alpha3 = 0, .additive = true});
    // Only the sparks take si here, without the added 1, so an impact can throw hardly visible
    // sparks while its flames keep their set size of 0.2.
    const int spark = add_kind({.shape = PS::Pixel, .size_min = 0.2, .size_max = 0.2, .size_wiggle = 1,
                                .xscale = si, .yscale = si, .life_min = 20, .life_max = 80,
                                .speed_min = 4, .speed_max = 20, .dir_min = 0, .dir_max = 180,
                                .grav_amount = 0.2, .grav_dir = 270,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0, .additive = true});
    // The range from 0 to 180 sends streaks only sideways and up, away from what was struck, where
    // the debris burst throws them all round.
    const int streak = add_kind({.shape = PS::Smoke, .size_min = 0.1, .size_max = 0.4, .life_min = 2, .life_max = 10,
                                 .speed_min = 5, .speed_max = 30, .speed_incr = -0.2, .dir_min = 0, .dir_max = 180,
                                 .grav_amount = 0.1, .grav_dir = 0,
                                 .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::red,
                                 .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0, .additive = true});
    const int smoke = add_kind({.shape = PS::Explosion, .size_min = 0.2, .size_max = 0.2, .size_incr = 0.02,
                                .xscale = sx, .yscale = sy, .life_min = 5, .life_max = 50,
                                .speed_min = 0, .speed_max = 1, .dir_min = 0, .dir_max = 359,
                                .orient_min = 0, .orient_max = 359, .orient_incr = 1,
                                .colour1 = c::silver, .colour2 = c::dark_grey, .colour3 = c::dark_grey,
                                .alpha1 = 0, .alpha2 = 0.3, .alpha3 = 0});
    stream(flame, -4, 4, -4, 4, 4);
    stream(spark, -4, 4, -4, 4, 4);
    stream(streak, -4, 4, -4, 4, 3);
    stream(smoke, -4, 4, -4, 4, 2);
    timer_set(kEmitTimer, g.random().integer(3, 6));
}

void BigSplash::on_create() {
    Game& g = game();
    // As in the debris burst, si sets the spray's scale and si + 1 that of the drops, so the drops
    // stay visible even when the spray is tiny.
    const double si = g.random().real(0, 2);
    const double sx = g.random().real(0, 4), sy = g.random().real(0, 4);
    // Half the splashes rise far behind the battlefield, half just behind the ground line.
    make_system(g.random().real(0, 2) < 1 ? 800000 : 50);
    const int spray = add_kind({.shape = PS::Smoke, .size_min = 1, .size_max = 1, .size_incr = 0.02,
                                .xscale = si, .yscale = si, .life_min = 2, .life_max = 20,
                                .speed_min = 0, .speed_max = 1, .dir_min = 0, .dir_max = 90,
                                .grav_amount = 0.1, .grav_dir = 0, .orient_incr = 1,
                                .colour1 = c::blue, .colour2 = c::cyan, .colour3 = c::light_cyan,
                                .alpha1 = 1, .alpha2 = 1, .alpha3 = 0});
    // Drops rise and fall back under a pull of 0.2: one thrown straight up at 4 turns after 20
    // frames, one at 20 after 100, so the fastest can die at 80 while still rising.
    const int drops = add_kind({.shape = PS::Pixel, .size_min = 1, .size_max = 2, .size_wiggle = 1,
                                .xscale = si + 1, .yscale = si + 1, .life_min = 20, .life_max = 80,
                                .speed_min = 4, .speed_max = 20, .dir_min = 0, .dir_max = 180,
                                .grav_amount = 0.2, .grav_dir = 270,
                                .colour1 = c::blue, .colour2 = c::cyan, .colour3 = c::light_cyan,
                                .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0});
    const int mist = add_kind({.shape = PS::Explosion, .size_min = 1, .size_max = 1, .size_incr = 0.02,
                               .xscale = sx, .yscale = sy, .life_min = 5, .life_max = 50,
                               .speed_min = 0, .speed_max = 1, .dir_min = 0, .dir_max = 359,
                               .orient_min = 0, .orient_max = 359, .orient_incr = 1,
                               .colour1 = c::black, .colour2 = c::cyan, .colour3 = c::light_cyan,
                               .alpha1 = 0, .alpha2 = 0.3, .alpha3 = 0});
    stream(spray, -8, 8, -8, 8, 6);
    stream(drops, -8, 8, -8, 8, 6);
    stream(mist, -8, 8, -8, 8, 3);
    // As the timer is drawn per splash, two bombs that land together need not stop spraying
    // together.
    timer_set(kEmitTimer, g.random().integer(3, 9));
}

void MissileBurst::on_create() {
    Game& g = game();
    // One scale from 0 to 1 for the whole burst. The ball and the smoke take it as it is, and the
    // debris adds 2, so a draw near 0 leaves mostly flying debris.
    const double oo = g.random().real(0, 1);
    make_system(-1);
    // The sound belongs to the burst itself, so whatever spawns this kind gets the noise along
    // with the picture.
    explosion_sound(g, 5, 3);
    const int ball = add_kind({.shape = PS::Smoke, .size_min = 0.8, .size_max = 0.8, .size_incr = -0.1,
                               .xscale = oo, .yscale = oo, .life_min = 10, .life_max = 20,
                               .speed_min = 5, .speed_max = 5, .dir_min = 0, .dir_max = 360,
                               .orient_min = 0, .orient_max = 348, .orient_incr = 3,
                               .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::orange,
                               .alpha1 = 1, .alpha2 = 0.51, .alpha3 = 0, .additive = true});
    const int smoke = add_kind({.shape = PS::Smoke, .size_min = 0.8, .size_max = 0.8, .size_incr = 0.02,
                                .xscale = oo, .yscale = oo, .life_min = 20, .life_max = 40,
                                .speed_min = 3, .speed_max = 6, .dir_min = 0, .dir_max = 360,
                                .colour1 = c::yellow, .colour2 = c::orange, .colour3 = c::white,
                                .alpha1 = 0, .alpha2 = 0.1, .alpha3 = 0});
    // From -67 to 283 is a sweep of 350 degrees through 0, nearly a full circle. No gravity is
    // set, so these pieces fly straight on, as suits a burst in the air.
    const int debris = add_kind({.shape = PS::Pixel, .size_min = 1, .size_max = 3,
                                 .xscale = 2 + oo, .yscale = 2 + oo, .life_min = 20, .life_max = 40,
                                 .speed_min = 5, .speed_max = 10, .dir_min = -67, .dir_max = 283,
                                 .orient_min = 0, .orient_max = 351, .orient_incr = 10,
                                 .colour1 = c::yellow, .colour2 = c::white, .colour3 = c::white,
                                 .alpha1 = 1, .alpha2 = 0.56, .alpha3 = 0});
    stream(ball, -6, 10, -5, 11, 5);
    stream(smoke, -11, 5, -7, 9, 10);
    stream(debris, -7, 9, -6, 10, 5);
    // Three frames of emission, the same for each missile; what is seen afterwards is particles
    // living out their 10 to 40 frames.
    timer_set(kEmitTimer, 3);
}

void WaterSplash::on_create() {
    make_system(-1);
    const int spray = add_kind({.shape = PS::Pixel, .size_min = 1, .size_max = 2, .size_wiggle = 1,
                                .xscale = 3, .yscale = 3, .life_min = 30, .life_max = 80,
                                .speed_min = 8, .speed_max = 12, .dir_min = 0, .dir_max = 352,
                                .grav_amount = 0.2, .grav_dir = 270,
                                .colour1 = c::light_blue, .colour2 = c::cyan, .colour3 = c::red,
                                .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0});
    // Mist is thrown fast and dies young: braking takes at most 4 off a speed of 10 to 20, and
    // shrinking at most 0.4 off a size of 1 to 2, within its 20 frames.
    const int mist = add_kind({.shape = PS::Explosion, .size_min = 1, .size_max = 2, .size_incr = -0.02,
                               .xscale = 0.5, .yscale = 0.5, .life_min = 1, .life_max = 20,
                               .speed_min = 10, .speed_max = 20, .speed_incr = -0.2, .dir_min = 0, .dir_max = 359,
                               .colour1 = c::cyan, .colour2 = c::light_blue, .colour3 = c::cyan,
                               .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0});
    // A short throw of drops and a little mist: the splash should show.
    stream(spray, -6, 6, -4, 4, 3);
    stream(mist, -6, 6, -4, 4, 1);
    timer_set(kEmitTimer, 5);
}

// ---- the smoke column -------------------------------------------------------------------

void SmokeColumn::on_create() {
    Game& g = game();
    // Each column picks its look once from short lists, so columns in the same room differ in
    // width and height. The longest life sets the height: smoke that lives 200 frames climbs
    // further than smoke that lives 80.
    const double size = g.random().choice(0.6, 0.8, 0.9, 1.2);
    const double scale = g.random().choice(1.0, 2.0, 3.0, 4.0);
    const double longest = g.random().choice(80.0, 100.0, 150.0, 200.0);
    make_system(depth);
    // The narrow range from 67 to 108 points up, and the slight pull toward 90 speeds the smoke
    // upward instead of bringing it down. Over 200 frames it adds 2 to a starting speed of 1 to 5.
    const int smoke = add_kind({.shape = PS::Explosion, .size_min = size, .size_max = size,
                                .xscale = scale, .yscale = scale, .life_min = 50, .life_max = longest,
                                .speed_min = 1, .speed_max = 5, .dir_min = 67, .dir_max = 108,
                                .dir_incr = 0.1, .dir_wiggle = 1, .grav_amount = 0.01, .grav_dir = 90,
                                .orient_min = 56, .orient_max = 109, .orient_relative = true,
                                .colour1 = c::near_black, .colour2 = c::dark_grey, .colour3 = c::silver,
                                .alpha1 = 1, .alpha2 = 1, .alpha3 = 0});
    stream(smoke, -16, 16, -8, 8, 1);
    // Timer 1, not the emission timer, so the column goes on smoking until its cleanup. The depth
    // given above holds for the first five frames.
    timer_set(1, 5);
}

void SmokeColumn::on_timer(int n) {
    // It sets no end of its own: only the depth is picked, once.
    if (n == 1) world().set_depth(system_, game().random().real(-20, 506));
}

// ---- the fog ----------------------------------------------------------------------------

void Fog::on_create() {
    Game& g = game();
    ParticleWorld& w = g.particles();
    // The fog keeps its own three ids and gives nothing to the keeper: its system has to last
    // between bursts, even at a moment when no particle is alive.
    part_fog_system = w.create_system(depth);
    // Banks live 400 to 900 frames and bursts come 200 to 300 apart, so a new burst arrives before
    // the previous one has gone and the sky does not clear in between.
    part_fog = w.create_kind({.shape = PS::Cloud, .size_min = 0, .size_max = 10,
                              .xscale = g.random().real(2, 6), .yscale = g.random().real(1, 3),
                              .life_min = 400, .life_max = 900, .speed_min = 0.7, .speed_max = 1,
                              .dir_min = -13, .dir_max = 14,
                              .colour1 = c::white, .colour2 = c::silver, .colour3 = c::silver,
                              .alpha1 = 0, .alpha2 = 2, .alpha3 = 0});
    part_fog_emit = w.create_emitter(part_fog_system);
    // Before any burst has chosen a band, the first one fills the upper sky.
    w.set_region(part_fog_system, part_fog_emit, 0, g.room_width(), 0, 300);
    // A short first wait, so that fog appears almost at once; after that on_timer sets its own
    // intervals.
    timer_set(0, 2);
}

void Fog::on_timer(int n) {
    // After a teardown the instance may still stand with its timer running. Leaving here, before
    // the timer is set again, ends the cycle and keeps freed ids out of the calls below.
    if (n != 0 || part_fog_system < 0) return;
    Game& g = game();
    ParticleWorld& w = g.particles();
    timer_set(0, g.random().real(200, 300));
    // At each burst the fog moves to just in front of or just behind the jet, with even odds. The
    // depth belongs to the system, so banks already drifting move with it. With no jet, the depth
    // stays as it was.
    if (Instance* jet = the_jet(g))
        w.set_depth(part_fog_system, jet->depth + (g.random().real(0, 2) < 1 ? -1 : 1));
    // The burst comes before the region changes, so it fills the band chosen last time; the first
    // one gets the band from 0 to 300 set in on_create.
    w.burst(part_fog_system, part_fog_emit, part_fog, 15);
    // The band the next burst fills.
    w.set_region(part_fog_system, part_fog_emit, 0, g.room_width(), 0, g.random().real(0, 500));
}

void Fog::on_destroy() {
    // Only the emitter goes here, so banks already in the sky drift on. Resetting its id keeps
    // teardown from destroying it a second time.
    if (part_fog_emit >= 0) game().particles().destroy_emitter(part_fog_system, part_fog_emit);
    part_fog_emit = -1;
}

void Fog::on_room_end() { teardown(); }

// Frees the fog at once, living banks included. Parts already gone are skipped and the ids end at
// -1, so fog_teardown followed by the room's end does no harm.
void Fog::teardown() {
    ParticleWorld& w = game().particles();
    if (part_fog_system >= 0) {
        w.clear_system(part_fog_system);
        // The emitter is destroyed through its system's id, so it has to go before the system.
        if (part_fog_emit >= 0) w.destroy_emitter(part_fog_system, part_fog_emit);
        w.destroy_system(part_fog_system);
    }
    if (part_fog >= 0) w.destroy_kind(part_fog);
    part_fog_system = part_fog = part_fog_emit = -1;
}

void Fog::fields(FieldVisitor& v) {
    v("part_fog_system", part_fog_system)("part_fog", part_fog)("part_fog_emit", part_fog_emit);
}

// Clears the fog from the sky without destroying the instances: they stay in the room, and their
// next timer returns early because the system id is -1.
void fog_teardown(Game& g) {
    g.with(kinds::kFog, [](Instance& i) {
        if (auto* fog = dynamic_cast<Fog*>(&i)) fog->teardown();
    });
}

void register_particle_types() {
    auto& r = TypeRegistry::get();
    r.add<TenKindExplosion>(kinds::kRocketSparks).visible(false);
    // The same class serves both this type and the one above, and on_create tells them apart by
    // name. This one has a sprite and stays visible; the others hide the instance and show only
    // their particles.
    r.add<TenKindExplosion>(kinds::kSparkBlast).sprite("fx_spark_blast");
    r.add<DebrisBurst>(kinds::kDebrisBurst).visible(false);
    r.add<RocketImpactBurst>(kinds::kRocketImpactBurst).visible(false);
    r.add<BigSplash>(kinds::kBigSplash).visible(false);
    r.add<MissileBurst>(kinds::kMissileBurst).visible(false);
    r.add<WaterSplash>(kinds::kWaterSplash).visible(false);
    r.add<SmokeColumn>(kinds::kSmokeColumn).visible(false);
    r.add<Fog>(kinds::kFog).visible(false);
    r.add<ParticleKeeper>(kKeeper).visible(false);
}

}  // namespace sortie
