/*
 * Gives the mission's short visual effects their look at creation and their way to end. Kinds that
 * share a class differ by a constant row, registered beside the sprite and read back by the
 * handlers, so register_effect_types has to run before a kind is spawned by name. Creation sets
 * the scale, depth or motion, and later a timer, the end of the animation or a per-step fade
 * destroys the instance. Depths are mostly offsets from the ground's, where a smaller value stands
 * further in front.
 */
#include "combat/effects.hpp"

#include <cmath>
#include <string_view>

#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

using M = ExplosionRow::Mirror;
using S = ExplosionRow::Sound;

// Air bursts and sparks stand in front of the battlefield; the rest take
// their place behind the ground line with the blasts.
constexpr double kInFront = -20;

// The layer of a night room's dark wash, as the room generators name it.
constexpr std::string_view kNightLayer = "night";

//                                  scale        mirror     depth     sound           priority debris
constexpr ExplosionRow kRacketEx4  {0.8, 1.0,   M::X,      200,      S::None,        1,       true};
constexpr ExplosionRow kEx6New     {1.5, 2.5,   M::X,      200,      S::None,        1,       true};
constexpr ExplosionRow kExDes1     {0.8, 1.0,   M::X,      200,      S::NotInSplash, 1,       true};
constexpr ExplosionRow kExDesPart  {0.8, 1.2,   M::None,   200,      S::NotInSplash, 1,       true};
// Depth 312 puts it behind the blasts at 200 and the wrecks at 201, and its sound plays at
// priority 39 where the other rows give 1.
constexpr ExplosionRow kBigEx      {1.8, 2.3,   M::X,      312,      S::Always,      39,      false};
constexpr ExplosionRow kSkyBurst   {0.5, 1.0,   M::Both,   kInFront, S::None,        1,       false};
// Equal bounds fix the scale at 1, so the five kinds sharing this row show their sprite at its own
// size.
constexpr ExplosionRow kPlainEx    {1.0, 1.0,   M::None,   200,      S::None,        1,       false};
constexpr ExplosionRow kSplash     {0.8, 1.2,   M::X,      -6,       S::None,        1,       false};
constexpr ExplosionRow kDebrisBit  {0.8, 1.2,   M::X,      -2,       S::None,        1,       false};

//                           life  scale
constexpr SparkRow kSpark1  {6,    0.2, 1.0};
constexpr SparkRow kSpark2  {7,    0.1, 1.0};
constexpr SparkRow kSpark3  {7,    0.1, 0.8};
constexpr SparkRow kSpark4  {8,    0.1, 0.8};

//                                   life  scale  shrink  from  hold  fade
constexpr TrailRow kFollow          {15,   1.0,   0,      1,    -1,   false};
// Life 0 leaves the end to the shrinking: ten steps of 0.07 bring 0.8 down to 0.1, which the
// tolerance still lets live, and the eleventh, at age 12, ends it.
constexpr TrailRow kFollow1         {0,    0.8,   0.07,   2,    7,    false};
// Ends by age: at frame 50 it has shrunk 49 times, from 1.0 to 0.51, still well above the size
// limit.
constexpr TrailRow kFollow11        {50,   1.0,   0.01,   2,    7,    false};
constexpr TrailRow kTerFollow       {15,   0.5,   0.01,   1,    -1,   true};


bool coin(Game& g) { return g.random().real(0, 2) < 1; }

}  // namespace

void ExplosionSprite::on_create() {
    Game& g = game();
    const ExplosionRow& r = row();
    const double s = g.random().real(r.scale_min, r.scale_max);
    switch (r.mirror) {
        case M::None: image_xscale = image_yscale = s; break;
        // The sign goes on the x scale alone, so the picture flips left to right but never stands
        // upside down.
        case M::X:
            image_yscale = s;
            image_xscale = coin(g) ? -s : s;
            break;
        case M::Both:
            image_xscale = image_yscale = coin(g) ? -s : s;
            image_angle = g.random().real(0, 360);
            break;
    }
    // Has to stay above 0: the end of the animation is what destroys the picture.
    image_speed = 0.5;
    depth = ground_depth(g) + r.depth;
    // NotInSplash stays silent in kIntroRoom, while Always sounds there too.
    if (r.sound == S::Always || (r.sound == S::NotInSplash && g.room_name() != kIntroRoom))
        explosion_sound(g, 5, r.priority);
    if (r.debris && g.random().real(0, 20) < 4) spawn(g, x, y, kinds::kDebrisBurst);
}

void HitSpark::on_create() {
    const SparkRow& r = type().data<SparkRow>();
    image_xscale = image_yscale = game().random().real(r.scale_min, r.scale_max);
    depth = ground_depth(game()) + kInFront;
    timer_set(0, r.life);
}

// The draw includes both ends and indexes the four names directly, so the list and the draw's
// upper bound have to change together.
Instance* hit_spark(Game& g, double x, double y) {
    static constexpr std::string_view kSparks[] = {kinds::kHitSpark1, kinds::kHitSpark2, kinds::kHitSpark3, kinds::kHitSpark4};
    return spawn(g, x, y, kSparks[g.random().integer(0, 3)]);
}

void ShrinkingFlash::on_create() {
    image_xscale = image_yscale = game().random().real(0.8, 2.5);
    depth = ground_depth(game()) + kInFront;
}

// A flash born at 0.8 lasts 8 steps, one at 2.5 lasts 25. The tolerant test catches the tiny
// remainder that repeated subtraction of 0.1 can leave in place of 0.
void ShrinkingFlash::on_step() {
    double s = image_xscale;
    if (s >= 0) s -= 0.1;
    image_xscale = image_yscale = s;
    if (approx_le(s, 0)) destroy();
}

void Fire::on_create() {
    image_xscale = image_yscale = game().random().real(0.8, 1);
    // One in front of the blasts at 200 and two in front of the wrecks at 201, so the flames cover
    // both.
    depth = ground_depth(game()) + 199;
    timer_set(0, game().random().real(80, 200));
}

// Burns until timer 0 raises `fading`. Without the image_number test, a sprite with no images
// would pass the index test on each step, its limit being -2.
void Fire::on_step() {
    // Past the flare-up the flames loop, each pass at a pace of its own.
    if (image_number() > 0 && image_index >= image_number() - 2) {
        set_sprite("fir_sp730");
        image_speed = game().random().choice(0.5, 0.6, 1.0, 1.2);
    }
    if (!fading) return;
    // From full opacity ten steps reach 0 and the eleventh destroys the fire; the max keeps the
    // opacity from going negative.
    if (image_alpha > kEpsilon) image_alpha = std::max(0.0, image_alpha - 0.1);
    else destroy();
}

void Wreck::on_create() {
    Game& g = game();
    // A stopped animation keeps the one image drawn below; a draw of 12.7 shows image 12.
    image_speed = 0;
    image_index = std::floor(g.random().real(0, 13));
    image_xscale = image_yscale = g.random().real(1.2, 2);
    // Read once at creation, so a later change of hilecopter_truee does not move the wreck.
    if (hilecopter_truee == 0) y += 20;
    image_angle = g.random().choice(0, 180, 60, 160, 340, 220);
    depth = ground_depth(g) + 201;
    timer_set(0, g.random().real(150, 500));
}

// Two waits in a row, 150 to 500 frames and then 100 to 300, so a wreck lies for 250 to 800 frames
// in all.
void Wreck::on_timer(int n) {
    if (n == 0) timer_set(1, game().random().real(100, 300));
    else destroy();
}

void SmokeSource::on_create() { timer_set(0, game().random().real(10, 70)); }

// Makes one effect per step, up to 35 px to either side of the source, until the timer set at
// creation ends it.
void SmokeSource::on_step() {
    Game& g = game();
    const double dx = g.random().real(0, 35) * (coin(g) ? -1 : 1);
    g.particles().effect(ParticleWorld::Effect::SmokeUp, x + dx, y, g.random().real(0, 2), colors::black, false);
}

namespace {

// Faces left while its direction of motion lies strictly between 90 and 270.
bool faces_left(const Instance& i) { return i.direction() > 90 && i.direction() < 270; }

}  // namespace

// The puff moves itself to the jet, whatever point it was spawned at, and sits one depth step
// behind it. With no jet it keeps its spawn point and default depth.
void ExhaustPuff::on_create() {
    Game& g = game();
    image_speed = 0;
    image_index = std::floor(g.random().real(0, 4));
    image_alpha = g.random().real(0.7, 1);
    if (Instance* jet = the_jet(g)) {
        x = jet->x;
        y = jet->y + g.random().real(0, 3);
        depth = jet->depth + 1;
    }
    size = g.random().real(0.3, 1);
}

// Opacity sets the lifetime: a start of 0.7 lasts 7 steps and 1.0 lasts 10, by which time the size
// has lost no more than 0.1.
void ExhaustPuff::on_step() {
    image_alpha -= 0.1;
    size -= 0.01;
    if (approx_le(image_alpha, 0) || size < 0.1 - kEpsilon) {
        destroy();
        return;
    }
    image_xscale = image_yscale = size;
    image_angle += game().random().real(0, 5);
    // With no jet left it keeps the drift it had.
    if (Instance* jet = the_jet(game())) set_hspeed(faces_left(*jet) ? 6 : -6);
}

void TrailPuff::on_create() {
    size = row().scale;
    image_xscale = image_yscale = size;
    if (row().fade) image_alpha = size;
}

// The age goes up before it is tested, so the first step is frame 1 and a shrink_from of 1 shrinks
// at once.
void TrailPuff::on_step() {
    const TrailRow& r = row();
    ++age_;
    if (age_ >= r.shrink_from) size -= r.shrink;
    image_xscale = image_yscale = size;
    if (r.fade) image_alpha = size;
    if (r.hold_image >= 0 && image_index >= r.hold_image) {
        // Set back to the exact image, as the animation may have stepped past it, then stopped
        // there.
        image_index = r.hold_image;
        image_speed = 0;
    }
    // Whichever limit comes first ends the puff; a life of 0 switches the age limit off.
    if ((r.life > 0 && age_ >= r.life) || size < 0.1 - kEpsilon) destroy();
}

void CloudPuff::on_create() {
    Game& g = game();
    image_speed = 0;
    image_index = std::floor(g.random().real(0, 6));
    motion_set(g.random().real(0, 360), g.random().real(1, 10));
    timer_set(0, 15);
}

void NightFlash::on_create() {
    // One step in front of the dark a night room lays over the field, so the
    // light shows through it; a room without that layer keeps the default.
    if (const RoomLayer* night = game().layer(kNightLayer)) depth = night->depth - 1;
    // Any timer ends the flash, so this sets its whole life.
    timer_set(0, 20);
}

void NightFlash::on_draw() { game().draw_light(x, y, 250, Color{252, 150, 55}, 0.7); }

// The row's type has to match the one its class reads: ExplosionRow, SparkRow or TrailRow. Kinds
// may share a sprite and still differ by row, as the heavy and the big blast do.
void register_effect_types() {
    auto& r = TypeRegistry::get();
    r.add<ExplosionSprite>(kinds::kRocketBlast4).sprite("fx_rocket_blast4").row(&kRacketEx4);
    r.add<ExplosionSprite>(kinds::kHeavyBlast).sprite("fx_big_blast").row(&kEx6New);
    r.add<ExplosionSprite>(kinds::kWreckBlast).sprite("fx_fireball").row(&kExDes1);
    r.add<ExplosionSprite>(kinds::kWreckFlare).sprite("fx_flare_blast").row(&kExDesPart);
    r.add<ExplosionSprite>(kinds::kBigBlast).sprite("fx_big_blast").row(&kBigEx);
    r.add<ExplosionSprite>(kinds::kAirBurst).sprite("fx_air_burst").row(&kSkyBurst);
    r.add<ExplosionSprite>(kinds::kAirBurst2).sprite("fx_air_burst2").row(&kSkyBurst);
    r.add<ExplosionSprite>(kinds::kFireballPicture).sprite("fx_fireball2").row(&kPlainEx);
    r.add<ExplosionSprite>(kinds::kBlastColumnPicture).sprite("fx_blast_column").row(&kPlainEx);
    r.add<ExplosionSprite>(kinds::kDustBlastPicture).sprite("fx_dust_blast").row(&kPlainEx);
    r.add<ExplosionSprite>(kinds::kWreckBlast2).sprite("fx_fireball2").row(&kPlainEx);
    r.add<ExplosionSprite>(kinds::kBombletBlast).sprite("fx_flare_blast").row(&kPlainEx);
    r.add<ExplosionSprite>(kinds::kWaterColumn).sprite("fx_water_column").row(&kSplash);
    r.add<ExplosionSprite>(kinds::kDebrisPlate).sprite("fx_debris_plate").row(&kDebrisBit);
    r.add<ExplosionSprite>(kinds::kDebrisWheel).sprite("fx_debris_wheel").row(&kDebrisBit);
    r.add<HitSpark>(kinds::kHitSpark1).sprite("fx_spark1").row(&kSpark1);
    r.add<HitSpark>(kinds::kHitSpark2).sprite("fx_spark2").row(&kSpark2);
    r.add<HitSpark>(kinds::kHitSpark3).sprite("fx_spark3").row(&kSpark3);
    r.add<HitSpark>(kinds::kHitSpark4).sprite("fx_spark4").row(&kSpark4);
    r.add<ShrinkingFlash>(kinds::kShrinkingFlash).sprite("fx_flash");
    r.add<Fire>(kinds::kFire).sprite("fx_fire_start");
    r.add<FleetingFire>(kinds::kFirePatch).visible(false);
    r.add<Wreck>(kinds::kWreck).sprite("fx_wreck");
    r.add<SmokeSource>(kinds::kSmokeSource).visible(false);
    r.add<ExhaustPuff>(kinds::kExhaustPuff).sprite("fx_exhaust_puff");
    r.add<TrailPuff>(kinds::kTrailPuff).sprite("fx_trail_puff").row(&kFollow);
    r.add<TrailPuff>(kinds::kTrailFade).sprite("fx_trail_fade").row(&kFollow1);
    r.add<TrailPuff>(kinds::kTrailFade2).sprite("fx_trail_fade").row(&kFollow11);
    r.add<TrailPuff>(kinds::kTrailPuff2).sprite("fx_trail_puff").row(&kTerFollow);
    r.add<CloudPuff>(kinds::kCloudPuff).sprite("fx_cloud_puff");
    // Needs no sprite, since its on_draw paints the light itself.
    r.add<NightFlash>(kinds::kNightFlash);
}

}  // namespace sortie
