// The one-shot effects: each is a short recipe of built-in kinds, laid out
// for the small size and grown by the size the caller asks for.
#include <array>
#include <cmath>
#include <span>

#include "engine/particles.hpp"

namespace sortie {

namespace {

// Turns a request for an effect into particles in one of two fixed systems, in front of or behind
// the instances. A constant table holds the look and motion of each built-in kind, and short piece
// lists say which kinds an effect uses, how many, how far scattered and how tinted. effect() walks
// such a list, or scatters drops directly for rain and snow, then trims the system. Particles
// point into the table, and the enumerators serve both as its indexes and as kind ids, so
// kBuiltinCount must stay last.
enum BuiltinKind : int {
    kFlash, kFireball, kExplosionSmoke, kRing, kEllipseRing, kFireworkSpark, kSmokePuff, kSmokeUpPuff,
    kStarKind, kSparkKind, kFlareKind, kCloudPuff, kRainDrop, kSnowFlake, kBuiltinCount
};

using PS = ParticleShape;
constexpr Color grey(std::uint8_t v) { return {v, v, v}; }

// Sizes are for the small effect (1 = 64 px); colours are near white where
// the caller's colour is meant to show through, since it is multiplied in.
const std::array<ParticleKind, kBuiltinCount> kBuiltins = [] {
    // Fields a kind does not name keep the ParticleKind defaults, so a flash or a ring, which
    // gives no speed, stays where it is born.
    std::array<ParticleKind, kBuiltinCount> k{};
    k[kFlash] = {.shape = PS::Flare, .size_min = 0.7, .size_max = 0.7, .size_incr = -0.06, .life_min = 8, .life_max = 8,
                 .alpha1 = 1, .alpha2 = 0.5, .alpha3 = 0, .additive = true};
    // The fireball burns out into the smoke it leaves behind.
    k[kFireball] = {.shape = PS::Disk, .size_min = 0.15, .size_max = 0.3, .size_incr = 0.01, .life_min = 10, .life_max = 16,
                    .speed_min = 0.8, .speed_max = 2, .speed_incr = -0.06, .dir_min = 0, .dir_max = 360,
                    .colour1 = colors::white, .colour2 = {255, 200, 110}, .colour3 = {150, 70, 30},
                    .alpha1 = 1, .alpha2 = 0.9, .alpha3 = 0.5, .additive = true,
                    .death_kind = kExplosionSmoke, .death_count = 1};
    // Directions 70 to 110 centre on 90, straight up, so the smoke rises from where each fireball
    // died.
    k[kExplosionSmoke] = {.shape = PS::Smoke, .size_min = 0.25, .size_max = 0.4, .size_incr = 0.006, .life_min = 24, .life_max = 36,
                          .speed_min = 0.3, .speed_max = 0.8, .dir_min = 70, .dir_max = 110,
                          .orient_min = 0, .orient_max = 360, .orient_incr = 1,
                          .colour1 = grey(70), .colour2 = grey(50), .colour3 = grey(35),
                          .alpha1 = 0.7, .alpha2 = 0.45, .alpha3 = 0};
    // Grows from 0.05 by 0.06 a frame for 15 frames, to about 0.95, or some 61 px across at the
    // small size.
    k[kRing] = {.shape = PS::Ring, .size_min = 0.05, .size_max = 0.05, .size_incr = 0.06, .life_min = 15, .life_max = 15,
                .alpha1 = 1, .alpha2 = 0.7, .alpha3 = 0};
    // Copies the finished ring, so the ring must be filled in first; later changes to its growth
    // or fading carry over to the ellipse.
    k[kEllipseRing] = k[kRing];
    k[kEllipseRing].yscale = 0.5;
    // Gravity adds 0.12 px per frame downward each frame, up to 3.84 over the longest life of 32,
    // so the burst droops as it fades.
    k[kFireworkSpark] = {.shape = PS::Spark, .size_min = 0.08, .size_max = 0.14, .life_min = 20, .life_max = 32,
                         .speed_min = 2.5, .speed_max = 4.5, .speed_incr = -0.05, .dir_min = 0, .dir_max = 360,
                         .grav_amount = 0.12, .grav_dir = 270, .orient_relative = true,
                         .colour1 = colors::white, .colour2 = colors::white, .colour3 = grey(180),
                         .alpha1 = 1, .alpha2 = 1, .alpha3 = 0, .additive = true};
    k[kSmokePuff] = {.shape = PS::Smoke, .size_min = 0.3, .size_max = 0.45, .size_incr = 0.004, .life_min = 20, .life_max = 30,
                     .speed_min = 0.2, .speed_max = 0.6, .dir_min = 0, .dir_max = 360,
                     .orient_min = 0, .orient_max = 360, .orient_incr = 1,
                     .colour1 = grey(220), .colour2 = grey(190), .colour3 = grey(160),
                     .alpha1 = 0.6, .alpha2 = 0.4, .alpha3 = 0};
    k[kSmokeUpPuff] = {.shape = PS::Smoke, .size_min = 0.15, .size_max = 0.25, .size_incr = 0.012, .life_min = 24, .life_max = 34,
                       .speed_min = 0.8, .speed_max = 1.4, .dir_min = 80, .dir_max = 100, .dir_wiggle = 8,
                       .orient_min = 0, .orient_max = 360, .orient_incr = 2,
                       .colour1 = grey(200), .colour2 = grey(160), .colour3 = grey(130),
                       .alpha1 = 0.7, .alpha2 = 0.45, .alpha3 = 0};
    // Shrinks by 0.02 over 14 frames, from 0.35 to about 0.07; a longer life or faster shrinking
    // would take the size below zero.
    k[kStarKind] = {.shape = PS::Star, .size_min = 0.35, .size_max = 0.35, .size_incr = -0.02, .life_min = 14, .life_max = 14,
                    .orient_min = 0, .orient_max = 360, .orient_incr = 8,
                    .alpha1 = 1, .alpha2 = 0.8, .alpha3 = 0, .additive = true};
    // The slowest, longest-lived spark loses 0.25 in each of 12 frames, exactly its starting speed
    // of 3, so it stops as it dies rather than turning back.
    k[kSparkKind] = {.shape = PS::Spark, .size_min = 0.1, .size_max = 0.16, .life_min = 6, .life_max = 12,
                     .speed_min = 3, .speed_max = 6, .speed_incr = -0.25, .dir_min = 0, .dir_max = 360,
                     .orient_relative = true, .alpha1 = 1, .alpha2 = 0.8, .alpha3 = 0, .additive = true};
    k[kFlareKind] = {.shape = PS::Flare, .size_min = 0.6, .size_max = 0.6, .size_incr = -0.02, .life_min = 16, .life_max = 16,
                     .orient_min = 0, .orient_max = 360, .orient_incr = 3,
                     .alpha1 = 1, .alpha2 = 0.7, .alpha3 = 0, .additive = true};
    // Opacity starts and ends at 0 and peaks at half-life, so puffs swell in and fade out without
    // popping.
    k[kCloudPuff] = {.shape = PS::Cloud, .size_min = 0.6, .size_max = 0.8, .size_incr = 0.004, .life_min = 30, .life_max = 40,
                     .speed_min = 0, .speed_max = 0.3, .dir_min = 0, .dir_max = 360,
                     .alpha1 = 0, .alpha2 = 0.6, .alpha3 = 0};
    // At 12 to 15 px a frame for 40 frames a drop travels 480 to 600 px, slanting slightly left of
    // straight down.
    k[kRainDrop] = {.shape = PS::Line, .size_min = 0.25, .size_max = 0.25, .life_min = 40, .life_max = 40,
                    .speed_min = 12, .speed_max = 15, .dir_min = 255, .dir_max = 260, .orient_relative = true,
                    .alpha1 = 0.5, .alpha2 = 0.5, .alpha3 = 0.5};
    // Falls far slower than rain and so lives 300 frames, covering 300 to 600 px; it fades only in
    // the second half of its life.
    k[kSnowFlake] = {.shape = PS::Snow, .size_min = 0.08, .size_max = 0.15, .life_min = 300, .life_max = 300,
                     .speed_min = 1, .speed_max = 2, .dir_min = 260, .dir_max = 280, .dir_wiggle = 25,
                     .orient_min = 0, .orient_max = 360, .orient_incr = 1,
                     .alpha1 = 0.9, .alpha2 = 0.9, .alpha3 = 0};
    return k;
}();

enum class Tint { Colour, Hot };  // Hot: the colour paled toward white, for flashes

// One line of a recipe: count particles of one kind, all with the same scatter and tint.
struct Piece {
    BuiltinKind kind;
    int count;
    double scatter;  // px around the point, for the small size
    Tint tint;
};

// The ten fireballs each leave one smoke puff through their death kind, so the smoke needs no
// piece here.
constexpr Piece kExplosion[] = {{kFlash, 1, 0, Tint::Hot}, {kFireball, 10, 3, Tint::Colour}};
constexpr Piece kRingFx[] = {{kRing, 1, 0, Tint::Colour}};
constexpr Piece kEllipseFx[] = {{kEllipseRing, 1, 0, Tint::Colour}};
constexpr Piece kFirework[] = {{kFireworkSpark, 24, 0, Tint::Colour}};
constexpr Piece kSmoke[] = {{kSmokePuff, 6, 3, Tint::Colour}};
constexpr Piece kSmokeUp[] = {{kSmokeUpPuff, 3, 2, Tint::Colour}};
constexpr Piece kStar[] = {{kStarKind, 1, 0, Tint::Colour}};
constexpr Piece kSpark[] = {{kSparkKind, 5, 0, Tint::Hot}};
constexpr Piece kFlare[] = {{kFlareKind, 1, 0, Tint::Colour}};
constexpr Piece kCloud[] = {{kCloudPuff, 3, 8, Tint::Colour}};

// The spans view arrays of static lifetime, so they stay valid after the return. Rain and snow
// give an empty span because effect() builds them itself.
std::span<const Piece> recipe(ParticleWorld::Effect e) {
    using E = ParticleWorld::Effect;
    switch (e) {
        case E::Explosion: return kExplosion;
        case E::Ring: return kRingFx;
        case E::Ellipse: return kEllipseFx;
        case E::Firework: return kFirework;
        case E::Smoke: return kSmoke;
        case E::SmokeUp: return kSmokeUp;
        case E::Star: return kStar;
        case E::Spark: return kSpark;
        case E::Flare: return kFlare;
        case E::Cloud: return kCloud;
        case E::Rain:
        case E::Snow: break;
    }
    return {};
}

// Half the GUI layer: weather falls from just above a view centred on the point.
constexpr double kWeatherHalfWidth = 450;
// Drops start this far above the point, plus up to 40 px more.
constexpr double kWeatherTop = 260;

}  // namespace

// The id is not range-checked: it must lie from 0 to kBuiltinCount - 1. The pointer stays good for
// the whole run, as particles need.
const ParticleKind* ParticleWorld::builtin_kind(int id) { return &kBuiltins[static_cast<std::size_t>(id)]; }
int ParticleWorld::builtin_kind_count() { return kBuiltinCount; }

void ParticleWorld::effect(Effect e, double x, double y, double size, Color c, bool above) {
    System& s = systems_[above ? kEffectsAbove : kEffectsBelow];
    // 0, 1, 2 -> one, two, three times the small recipe.
    const double grow = 1 + size;
    if (e == Effect::Rain || e == Effect::Snow) {
        const ParticleKind* k = builtin_kind(e == Effect::Rain ? kRainDrop : kSnowFlake);
        // Size changes the number of drops: sizes 0, 1 and 2 give 3, 6 and 9 of rain, or 1, 2 and
        // 3 of snow. A size of -1 or less gives none.
        const long n = std::lround((e == Effect::Rain ? 3 : 1) * grow);
        for (long i = 0; i < n; ++i) {
            double px = x + rnd_(-kWeatherHalfWidth, kWeatherHalfWidth);
            // The extra random height keeps the drops of one call from falling as a level row.
            double py = y - kWeatherTop - rnd_(0, 40);
            // Scale is fixed at 1 because size has already been spent on the count.
            s.particles.push_back(make_particle(k, px, py, 1, c));
        }
    } else {
        // Halving the distance to 255 pales a hot tint: pure red (255, 0, 0) becomes (255, 127,
        // 127). The sums are done in int, so they cannot wrap before the division.
        for (const Piece& piece : recipe(e)) {
            const Color tint = piece.tint == Tint::Hot ? Color{static_cast<std::uint8_t>((c.r + 255) / 2),
                                                                static_cast<std::uint8_t>((c.g + 255) / 2),
                                                                static_cast<std::uint8_t>((c.b + 255) / 2)}
                                                          : c;
            // Scatter grows with the particles, keeping the layout in proportion: an explosion's 3
            // px becomes 9 at size 2.
            const double r = piece.scatter * grow;
            for (int i = 0; i < piece.count; ++i) {
                double px = x, py = y;
                // The comma draws x before y, a fixed order that replays depend on. Pieces without
                // scatter draw nothing here, so giving one a scatter shifts every later random
                // number.
                if (r > 0) px += rnd_(-r, r), py += rnd_(-r, r);
                s.particles.push_back(make_particle(builtin_kind(piece.kind), px, py, grow, tint));
            }
        }
    }
    // Once after all the pushes is enough; new particles join at the back, so the oldest, at the
    // front, are the ones to give way.
    trim(s);
}

// Only the particles go; both systems stay in place, ready for the next effect.
void ParticleWorld::clear_effects() {
    systems_[kEffectsAbove].particles.clear();
    systems_[kEffectsBelow].particles.clear();
}

}  // namespace sortie
