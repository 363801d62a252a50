/*
 * Runs the living background of the main menu: aircraft, sky, earth, weather, stars, fog and the
 * sounds that go with them. The objects share one pattern: on_create picks random values and arms
 * the first timer, timers choose the next phase, and on_step moves position, size or alpha a
 * little each frame. They are tied together mostly by globals read afresh while they run: the
 * selected aircraft decides the tune, the rotor sound and the sky picture, and the volume globals
 * set the gains. Registration at the end binds the classes to their kinds and gives shared classes
 * their data rows.
 */
#include "shell/menu_scenery.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "shell/kinds.hpp"
#include "shell/online_pieces.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// Steps such as 0.01 have no exact binary form, so a sum of them can land just beside its limit.
// This margin keeps the end of a phase from slipping by a frame.
constexpr double kTolerance = 1e-9;

double sound_volume_now() { return sound_vulom.is_none() ? 0 : sound_vulom.number(); }
double music_volume_now() { return music_vulom.is_none() ? 0 : music_vulom.number(); }

// Fractions are cut off, so 9.7 gives 9. A missing value, a negative one, one above 10 or a NaN
// gives 0.
int selected_aircraft() {
    const double n = air_select.is_none() ? 0 : air_select.number();
    // A damaged record never reads past the eleven pictures.
    return n >= 0 && n <= 10 ? static_cast<int>(n) : 0;
}

double rad(double deg) { return deg * M_PI / 180.0; }

bool playing(Game& g, std::string_view name) { return g.sound_playing(name); }
void stop(Game& g, std::string_view name) { g.stop_sound(name); }

// The gains of every playing copy of a sound are set through its handles;
// the player keeps the handle of the copy it started.
void set_gain(Game& g, SoundHandle h, double gain) {
    if (h != 0) g.audio().set_gain(h, gain, 0);
}

// Timers get whole frame counts. Because of the rounding, the two end values come up about half as
// often as those between them.
double frames(Game& g, double lo, double hi) { return std::round(g.random().real(lo, hi)); }

}  // namespace

// Aircraft 9 and 10 are the helicopters. A record out of range has already become 0 and so counts
// as a jet.
bool helicopter_selected() { return selected_aircraft() >= 9; }

// The thunder and the ambient calls are meant to sound above the other
// effects (the volume plus one), but a player who turned the sound off
// hears none of them.
double loud_gain() {
    // A volume of 0.4 gives a gain of 1.4, while 0 gives 0 and not 1.
    const double v = sound_volume_now();
    return v <= kTolerance ? 0 : v + 1;
}

// ---------------------------------------------------------------------------
// The showcase

void ShowcaseAircraft::on_create() {
    Game& g = game();
    // The place of creation is the fixed centre of the sway. Each step computes the position from
    // it afresh, so rounding errors can't carry the aircraft away.
    xx = x;
    yy = y;
    size = 0.6;
    zd = 1;
    t = 0;
    // Degrees of the sway per frame: 3 makes a full swing in 120 frames, 6 in 60.
    increment = g.random().real(3, 6);
    amplitude = g.random().real(5, 10);
    // The axis of the sway in degrees: 90 is up and down, 180 and 360 are sideways, and 260 is a
    // slightly slanted vertical.
    a = g.random().choice({90.0, 180.0, 260.0, 360.0});
    image_xscale = image_yscale = size;
    // Both ends of the range can be drawn, so 71 to 99 pass: 29 chances in 100 for the button to
    // appear.
    if (g.random().integer(0, 99) > 70) {
        if (Instance* b = g.create(159, -77, kinds::kFreeCoinsButton)) b->depth = -500;
    }
    // The picture must be taken before the first check, which compares it with the selected
    // aircraft; hence 2 frames against 5.
    timer_set(kTakePicture, 2);
    timer_set(kBreath, 10);
    timer_set(kCheck, 5);
}

void ShowcaseAircraft::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kTakePicture:
            picture_ = g.sprite_index("air_m_sp" + std::to_string(selected_aircraft()));
            sprite_index = picture_;
            image_index = 0;
            image_speed = kNormalSpeed;
            break;
        case kBreath:
            zd = zd ? 0 : 1;
            timer_set(kBreath, 40);
            break;
        case kCheck: {
            // The picture is taken once, but the selection is read live, so both are compared: a
            // jet still on show after a helicopter is chosen keeps its pauses. The break arms no
            // further check.
            if (helicopter_selected() && picture_ >= 0 &&
                picture_ == g.sprite_index("air_m_sp" + std::to_string(selected_aircraft())))
                break;  // a helicopter's rotors never stop
            // The animation is halted only after it has run to its end, so it doesn't freeze
            // halfway through a turn.
            if (reached_end_) {
                image_speed = 0;
                image_index = 1;
                stopped_ = true;
                reached_end_ = false;
            }
            if (g.random().integer(0, 19) < 10) {
                timer_set(kCheck, frames(g, 20, 50));
            } else {
                // While the animation still turns, the check comes again on the next frame to
                // catch its end. Each such pass draws anew and may set a new restart time.
                timer_set(kRestart, frames(g, 150, 200));
                if (!stopped_) timer_set(kCheck, 1);
            }
            break;
        }
        case kRestart:
            image_speed = kNormalSpeed;
            stopped_ = false;
            // Half of the restarts lead to another restart, which just lets the animation run on;
            // the other half lead back to a check.
            if (g.random().integer(0, 19) < 10)
                timer_set(kRestart, frames(g, 20, 50));
            else
                timer_set(kCheck, frames(g, 20, 50));
            break;
    }
}

void ShowcaseAircraft::on_step() {
    Game& g = game();
    if (picture_ >= 0) sprite_index = picture_;
    t = std::fmod(t + increment, 360.0);
    const double shift = amplitude * std::sin(rad(t));
    // The sway is projected on the axis `a`, with y subtracted because it grows downwards. With a
    // = 90, amplitude 8 and t = 90 the aircraft stands 8 pixels above its centre.
    x = xx + shift * std::cos(rad(a));
    y = yy - shift * std::sin(rad(a));
    // `zd` flips every 40 frames after the first flip at frame 10, so the size swings by about
    // 0.04: from 0.6 down to 0.59, up to 0.63 and back. The limits 0.5 and 1 lie well outside that
    // swing.
    if (zd == 1 && size >= 0.5 - kTolerance)
        size -= 0.001;
    else if (zd == 0 && size <= 1 + kTolerance)
        size += 0.001;
    image_xscale = image_yscale = size;

    if (helicopter_selected()) {
        // The sound loops, and without the test each frame would start one more copy. Its gain is
        // fixed when it starts, at a quarter of the music volume.
        if (!playing(g, "hilicopter_sound")) g.play_sound("hilicopter_sound", true, 1, music_volume_now() / 4);
        const int heli_sky = g.sprite_index("ui_sky_sp2");
        // New sky layers are created with the jets' sky picture, so the helicopter sky has to be
        // put on them again every frame.
        g.with(kinds::kMenuSky, [heli_sky](Instance& s) { s.sprite_index = heli_sky; });
    } else {
        stop(g, "hilicopter_sound");
    }
}

// The rotor loop has no end of its own, and on_step, which otherwise stops it, doesn't run once
// the room is left.
void ShowcaseAircraft::on_room_end() { stop(game(), "hilicopter_sound"); }

void ShowcaseAircraft::paint() {
    if (sprite_index >= 0) draw_self();
}

void ShowcaseAircraft::fields(FieldVisitor& v) {
    v("size", size)("zd", zd)("t", t)("increment", increment)("amplitude", amplitude)("a", a)("xx", xx)("yy", yy);
}

// ---------------------------------------------------------------------------
// The sky

void SkyLayer::on_create() {
    x = kX;
    y = kY;
    depth = kDepth;
    image_alpha = 0;
    image_xscale = image_yscale = 2;
    sprite_index = game().sprite_index("ui_sky_sp");
}

void SkyLayer::on_step() {
    Game& g = game();
    // A layer lives about 173 steps, so it shrinks from 2 to about 1.13 before it goes.
    image_xscale = image_yscale = std::max(0.5, image_xscale - 0.005);
    if (!fading_) {
        image_alpha += 0.01;
        if (image_alpha > 0.9 + kTolerance) fading_ = true;
        return;
    }
    image_alpha -= 0.01;
    // Alpha climbs to 0.91 in 91 steps and is back at 0.7 after 21 more. The condition then holds
    // for the rest of the fade, so the flag limits the layer to one early successor, made only
    // while there is room under the cap.
    if (!handed_over_ && image_alpha <= 0.7 + kTolerance) {
        handed_over_ = true;
        if (g.count(kinds::kMenuSky) <= kMaxLayers - 1) g.create(kX, kY, kinds::kMenuSky);
    }
    if (image_alpha < 0.1 - kTolerance) {
        // No cap is asked here: the new layer takes the place of this one, so the count stays as
        // it was and the sky never runs out of layers.
        g.create(kX, kY, kinds::kMenuSky);
        destroy();
    }
}

void SkyLayer::paint() {
    if (sprite_index >= 0) draw_self();
}

void SkyLayer::fields(FieldVisitor& v) { v("fading", fading_)("handed_over", handed_over_); }

void SkyShowcase::on_draw() {
    Game& g = game();
    // Every sky layer is painted before the first aircraft, so the aircraft stays in front while
    // layers come and go.
    for (Instance* s : g.all(kinds::kMenuSky))
        if (auto* sky = dynamic_cast<SkyLayer*>(s)) sky->paint();
    for (Instance* s : g.all(kinds::kShowcaseAircraft))
        if (auto* show = dynamic_cast<ShowcaseAircraft*>(s)) show->paint();
}

// ---------------------------------------------------------------------------
// The menu tunes

namespace {
constexpr const char* kJetTunes[] = {"paly_min_minu_music", "paly_min_minu_music11"};
constexpr const char* kHeliTune = "semorgh_so";
}  // namespace

void MenuTunes::on_create() {
    stop(game(), "mouz_mersad");
    // `son` is the one gain shared by all menu tunes. New copies start at it, and on_step moves
    // the playing ones along with it.
    son = 0.2;
    timer_set(kTuneStep, 1);
    timer_set(kSwell, 5);
}

void MenuTunes::tune_step() {
    Game& g = game();
    if (!helicopter_selected()) {
        stop(g, kHeliTune);
        // Jet tunes don't loop. When one ends, the menu stays without a tune until the next tune
        // step, which comes when the current swell, hold and fade are over. The helicopter tune
        // loops instead.
        if (!playing(g, kJetTunes[0]) && !playing(g, kJetTunes[1]))
            g.play_sound(kJetTunes[g.random().integer(0, 1)], false, 1, son);
    } else if (!playing(g, kHeliTune)) {
        stop(g, kJetTunes[0]);
        stop(g, kJetTunes[1]);
        g.play_sound(kHeliTune, true, 1, son);
    }
}

void MenuTunes::on_timer(int n) {
    switch (n) {
        case kTuneStep: tune_step(); break;
        case kSwell: phase_ = Phase::Swell; break;
        case kHoldEnd: phase_ = Phase::Fade; break;
    }
}

void MenuTunes::on_step() {
    Game& g = game();
    // The peak follows the volume setting live: a music volume of 1 gives 0.25. The phases run
    // Swell, Hold, Fade, Idle and round again; Hold and Idle wait for a timer, the other two for
    // `son` to reach its limit.
    const double top = music_volume_now() / 4;
    if (phase_ == Phase::Swell) {
        if (son < top - kTolerance) {
            son += kStepPerFrame;
        } else {
            phase_ = Phase::Hold;
            timer_set(kHoldEnd, frames(g, 10, 200));
        }
    } else if (phase_ == Phase::Fade) {
        if (son > kFloor + kTolerance) {
            son -= kStepPerFrame;
        } else {
            phase_ = Phase::Idle;
            timer_set(kTuneStep, 1);
            timer_set(kSwell, frames(g, 20, 40));
        }
    }
    // This must come after the phases have moved `son`, so that a nearly silent setting drops what
    // they added in the same frame. After the volume is raised, the next swell climbs from 0.
    if (music_volume_now() <= 0.1 + kTolerance) son = 0;
    // Every playing copy of the menu tunes follows the envelope at once.
    for (const char* name : {kJetTunes[0], kJetTunes[1], kHeliTune}) {
        const int s = g.sound_index(name);
        if (s < 0 || !g.audio().is_sound_playing(s)) continue;
        for (SoundHandle h : g.audio().handles_of(s)) g.audio().set_gain(h, son, 0);
    }
}

void MenuTunes::fields(FieldVisitor& v) {
    int phase = static_cast<int>(phase_);
    v("son", son)("phase", phase);
    // The phase passes through an int that the visitor can change, so it is clamped before it
    // becomes an enum again; a value such as 7 would match no phase and stop the cycle.
    phase_ = static_cast<Phase>(std::clamp(phase, 0, 3));
}

// ---------------------------------------------------------------------------
// The earth

void TurningEarth::on_create() {
    Game& g = game();
    sprite_index = g.sprite_index("rotate_erth_sp");
    auto& p = g.particles();
    // One less in depth puts the particles in front of the earth.
    system_ = p.create_system(depth - 1);
    ParticleKind trail;
    trail.shape = ParticleShape::Spark;
    trail.size_min = 0.03, trail.size_max = 0.06;
    trail.speed_min = trail.speed_max = 5;
    trail.dir_min = 270, trail.dir_max = 285;
    trail.grav_amount = 0.1, trail.grav_dir = 53;
    trail.life_min = 3, trail.life_max = 80;
    trail.colour1 = Color{255, 226, 160}, trail.colour2 = Color{242, 178, 74}, trail.colour3 = Color{200, 90, 40};
    trail.alpha1 = 0.8, trail.alpha2 = 0.4, trail.alpha3 = 0;
    trail.additive = true;
    trail_ = p.create_kind(trail);
    ParticleKind spark;
    spark.shape = ParticleShape::Flare;
    spark.size_min = 0.08, spark.size_max = 0.14;
    spark.speed_min = 3, spark.speed_max = 5;
    spark.dir_min = 171, spark.dir_max = 183;
    spark.grav_amount = 0.1, spark.grav_dir = 322;
    spark.life_min = 50, spark.life_max = 90;
    spark.colour1 = Color{255, 244, 214}, spark.colour2 = Color{242, 193, 78}, spark.colour3 = Color{242, 140, 60};
    spark.alpha1 = 1, spark.alpha2 = 0.9, spark.alpha3 = 0;
    spark.additive = true;
    // Each flying spark sheds one trail particle per step. The trail kind has to be created first,
    // because the spark refers to it by its id.
    spark.step_kind = trail_, spark.step_count = 1;
    spark_ = p.create_kind(spark);
    timer_set(kCloud, frames(g, 10, 100));
}

void TurningEarth::on_timer(int n) {
    if (n != kCloud) return;
    Game& g = game();
    if (g.count(kinds::kMenuCloud) < kMaxClouds) {
        Instance* c = g.create(g.random().real(352, 385), g.random().real(112, 224), kinds::kMenuCloud);
        if (c) c->depth = depth - 1;
    }
    // The timer is armed again even when the sky has its fill of clouds, so a new one can come
    // after an old one has faded.
    timer_set(kCloud, frames(g, 100, 500));
}

void TurningEarth::on_step() {
    Game& g = game();
    image_angle = std::fmod(image_angle + 0.5, 360.0);
    // One chance in ten per frame, so about one spark every ten frames.
    if (system_ >= 0 && g.random().integer(0, 9) == 0)
        g.particles().create_particles(system_, g.random().real(x - 35, x - 19), g.random().real(y - 115, y - 99),
                                       spark_, 1);
}

void TurningEarth::free_system() {
    if (system_ < 0) return;
    auto& p = game().particles();
    p.destroy_system(system_);
    p.destroy_kind(spark_);
    p.destroy_kind(trail_);
    // The ids at -1 mark the system as gone: a second call returns at once and on_step creates no
    // more particles.
    system_ = spark_ = trail_ = -1;
}

void MenuCloud::on_create() {
    Game& g = game();
    sprite_index = g.sprite_index("clud_ob_sp");
    image_alpha = 0;
    image_xscale = image_yscale = g.random().real(0.3, 1);
    set_hspeed(g.random().real(0.1, 0.5));
    timer_set(kStart, 10);
}

void MenuCloud::on_timer(int n) {
    // Stage 0 waits unseen, 1 fades in over 100 steps, 2 stays and 3 fades out until the cloud
    // destroys itself. The cloud drifts sideways through all of them.
    if (n == kStart) stage_ = 1;
    if (n == kStay) stage_ = 3;
}

void MenuCloud::on_step() {
    if (stage_ == 1) {
        image_alpha = std::min(1.0, image_alpha + 0.01);
        if (image_alpha >= 1 - kTolerance) {
            stage_ = 2;
            timer_set(kStay, frames(game(), 100, 600));
        }
    } else if (stage_ == 3) {
        image_alpha -= 0.01;
        if (image_alpha <= kTolerance) destroy();
    }
}

void MenuCloud::fields(FieldVisitor& v) { v("stage", stage_); }

// ---------------------------------------------------------------------------
// The lightning

const Lightning::Spot Lightning::kSpots[5] = {
    {383.906, 233.66, 2.114, -2.418, -20.99},
    {407.28, 178.88, 1.667, 2.418, -28.808},
    {377.22, 225.382, 1.371, 1.86, 15.54},
    {519.19, 138.149, 0.356, 0.744, -77.43},
    {477, 246.43, 0.946, 1.493, -8.126},
};

void Lightning::place() {
    // The spot is open to the field visitor, so it is clamped before it indexes the table.
    const Spot& s = kSpots[std::clamp(spot, 0, 4)];
    x = s.x, y = s.y;
    image_xscale = s.xscale, image_yscale = s.yscale;
    image_angle = s.angle;
}

void Lightning::on_create() {
    Game& g = game();
    sprite_index = g.sprite_index("fx_rad_obj2_sp");
    spot = 0;
    place();
    image_speed = kNormalSpeed * g.random().real(0.5, 1.2);
    thunder_ = g.play_sound("jergh_sound", false, 1, loud_gain());
    timer_set(kStrike, 1);
}

void Lightning::on_timer(int n) {
    if (n != kStrike) return;
    Game& g = game();
    visible = true;
    spot = static_cast<int>(g.random().integer(0, 4));
    // on_step turns the thunder down to 0 while the lightning is hidden, so a strike has to bring
    // the gain back for a copy that is still playing.
    set_gain(g, thunder_, loud_gain());
    timer_set(kStrike, frames(g, 10, 150));
}

void Lightning::on_step() {
    Game& g = game();
    place();
    if (visible) {
        // Thunder that runs out while the lightning is visible starts again. The new handle is
        // kept, or later gain changes would go to the finished copy.
        if (!playing(g, "jergh_sound")) thunder_ = g.play_sound("jergh_sound", false, 1, loud_gain());
    } else {
        set_gain(g, thunder_, 0);
    }
}

void Lightning::fields(FieldVisitor& v) { v("spot", spot); }

// ---------------------------------------------------------------------------
// Decorations

void ScanLine::on_create() {
    // One class serves both lines; the row of the kind gives the limits and the first direction.
    const auto& row = type().data<ScanLineRow>();
    sprite_index = game().sprite_index("line_move_sp");
    dir_ = row.start_dir;
}

void ScanLine::on_step() {
    Game& g = game();
    const auto& row = type().data<ScanLineRow>();
    x += kSpeed * dir_;
    // At a limit the line is put back on it and the direction is set, not flipped, so it can't get
    // stuck turning to and fro beyond the edge.
    if (x >= row.right) x = row.right, dir_ = -1;
    if (x <= row.left) x = row.left, dir_ = 1;
    image_alpha = g.random().real(0, 1);
    image_xscale = g.random().real(0.5, 1);
}

void ScanLine::fields(FieldVisitor& v) { v("dir", dir_); }

void TetheredMarker::on_create() {
    sprite_index = game().sprite_index("object982_sp");
    // The first target is the marker's own place, so it rests until the timer picks another after
    // 10 frames.
    tx_ = x, ty_ = y;
    spin_ = 5;
    timer_set(kNewTarget, 10);
}

void TetheredMarker::on_timer(int n) {
    if (n != kNewTarget) return;
    Game& g = game();
    tx_ = g.random().real(448, 669);
    ty_ = g.random().real(112, 327);
    pace_ = g.random().real(0.5, 2);
    spin_ = g.random().real(-5, 3);
    timer_set(kNewTarget, frames(g, 50, 250));
}

void TetheredMarker::on_step() {
    const double dx = tx_ - x, dy = ty_ - y;
    const double d = std::hypot(dx, dy);
    if (d <= 1) {
        set_speed(0);
        return;
    }
    // Directions run counterclockwise while y grows downwards, hence the minus: a target straight
    // above has dy = -10 and gives 90 degrees.
    set_direction(std::atan2(-dy, dx) * 180 / M_PI);
    // The last step is cut to the distance left: at pace 2 and 1.5 pixels to go it moves 1.5, so
    // it doesn't overshoot and swing about the target.
    set_speed(std::min(pace_, d));
}

void TetheredMarker::on_draw() {
    Game& g = game();
    image_angle += spin_;  // it turns as it is drawn
    g.colour = Color{242, 193, 78};
    g.alpha = 0.7;
    g.draw_line(x, y, kAnchorX, kAnchorY, 2);
    // Colour and alpha belong to the game and outlast this call. They are put back so that the
    // marker's picture and later drawing aren't tinted.
    g.alpha = 1;
    g.colour = colors::white;
    draw_self();
}

void TetheredMarker::fields(FieldVisitor& v) { v("tx", tx_)("ty", ty_)("pace", pace_)("spin", spin_); }

void Blinker::on_create() {
    sprite_index = game().sprite_index("object401_sp");
    image_alpha = game().random().real(0, 1);
}

void Blinker::on_step() {
    // One way from dark to full takes 100 steps; the ends are clamped before the direction turns.
    image_alpha += 0.01 * dir_;
    if (image_alpha >= 1) image_alpha = 1, dir_ = -1;
    if (image_alpha <= 0) image_alpha = 0, dir_ = 1;
}

void PulsingLight::on_create() {
    sprite_index = game().sprite_index("light_up_sp");
    image_alpha = 0;
    timer_set(kDark, frames(game(), 50, 500));
}

void PulsingLight::on_timer(int n) {
    // Stage 0 is dark, 1 brightens, 2 is lit and 3 dims. A timer is armed only on entering stage 0
    // or 2, so just one is pending at a time.
    if (n == kDark) stage_ = 1;
    if (n == kLit) stage_ = 3;
}

void PulsingLight::on_step() {
    if (stage_ == 1) {
        image_alpha = std::min(1.0, image_alpha + 0.01);
        if (image_alpha >= 1 - kTolerance) stage_ = 2, timer_set(kLit, frames(game(), 50, 500));
    } else if (stage_ == 3) {
        image_alpha = std::max(0.0, image_alpha - 0.01);
        if (image_alpha <= kTolerance) stage_ = 0, timer_set(kDark, frames(game(), 50, 500));
    }
}

void PulsingLight::fields(FieldVisitor& v) { v("stage", stage_); }

void StillPicture::on_create() {
    Game& g = game();
    const auto& row = type().data<StillRow>();
    image_speed = 0;
    image_index = row.frames > 1 ? static_cast<double>(g.random().integer(0, row.frames - 1)) : 0;
    if (row.before) {
        // The kind is asked for when the picture is created, so the answer is the one that holds
        // then. The other object must already stand in the room; otherwise the picture keeps its
        // own depth.
        const Kind k = row.before();
        if (k.valid())
            if (Instance* other = g.first(k)) depth = other->depth - 1;
    }
}

// ---------------------------------------------------------------------------
// The pilot

namespace {
// One parse per data folder: every menu visit shows the same figure.
std::shared_ptr<const PartAnimation> pilot_animation(Game& g) {
    return PartAnimation::load_shared(g.assets().root() / "assets" / "sprites" / "menu" / "pilot_anim.json", g.assets());
}
}  // namespace

void MenuPilot::on_create() { anim_ = pilot_animation(game()); }

void MenuPilot::on_draw() {
    if (!anim_) return;
    anim_->draw(game().draw_target(), time_, x, y, kScale * image_xscale, kScale * image_yscale, image_angle,
                image_blend, image_alpha);
}

// ---------------------------------------------------------------------------
// Stars

namespace {
// Six drift paths; each star follows how its path begins.
const char* const kStarPaths[TwinklingStar::kPaths] = {"star_drift_0", "star_drift_1", "star_drift_2",
                                                      "star_drift_3", "star_drift_4", "star_drift_5"};
void add_star_paths(Game& g) {
    // The six paths are added together, so finding the first one means that all are there and
    // later stars add nothing.
    if (g.path(kStarPaths[0])) return;
    const double turns[TwinklingStar::kPaths] = {20, 75, 140, 200, 260, 320};
    for (int i = 0; i < TwinklingStar::kPaths; ++i) {
        Path p;
        p.name = kStarPaths[i];
        // A gentle curve away from the start.
        for (int k = 0; k <= 8; ++k) {
            // Points lie 20 pixels further out and 6 degrees further round each time. Path 0
            // starts at (0, 0) heading for 20 degrees and ends 160 pixels away at 68 degrees.
            const double a = rad(turns[i] + k * 6);
            p.points.push_back({k * 20 * std::cos(a), -k * 20 * std::sin(a)});
        }
        g.add_path(std::move(p));
    }
}
}  // namespace

void TwinklingStar::on_create() {
    Game& g = game();
    add_star_paths(g);
    sprite_index = g.sprite_index("particl_stor_sp");
    image_xscale = image_yscale = 0;
    grow_to_ = g.random().real(0.2, 1);
    spin_ = g.random().real(0, 3);
    pace_ = g.random().real(1, 5);
    path_ = static_cast<int>(g.random().integer(0, kPaths - 1));
    image_alpha = g.random().real(0.2, 1);
    fade_ = g.random().real(0.0005, 0.01);
}

void TwinklingStar::on_step() {
    Game& g = game();
    if (image_xscale < grow_to_) image_xscale = image_yscale = std::min(grow_to_, image_xscale + 0.05);
    image_angle += spin_;
    path_start(g.path(kStarPaths[path_]), pace_, PathEnd::Stop, false);
    // Alpha starts between 0.2 and 1 and loses 0.0005 to 0.01 a step, so a star lasts from about
    // 20 to 2000 steps.
    image_alpha -= fade_;
    if (image_alpha <= 0) {
        // This star still counts itself here. While enough others remain it goes without a
        // successor; below the minimum it brings a whole batch, spread over 800 by 480 pixels.
        if (g.count(kinds::kTwinklingStar) < kFewest)
            for (int i = 0; i < kRenewal; ++i) g.create(g.random().real(0, 800), g.random().real(0, 480), kinds::kTwinklingStar);
        destroy();
    }
}

void TwinklingStar::fields(FieldVisitor& v) { v("grow_to", grow_to_)("spin", spin_)("pace", pace_)("path", path_); }

// ---------------------------------------------------------------------------
// Spark curtain and fog

void SparkCurtain::on_create() {
    auto& p = game().particles();
    system_ = p.create_system(depth);
    ParticleKind k;
    k.shape = ParticleShape::Spark;
    // Sizes in pixels, 0 to 4 across.
    k.size_min = 0, k.size_max = 4.0 / 64;
    k.speed_min = 0, k.speed_max = 2;
    k.dir_min = 70, k.dir_max = 310, k.dir_wiggle = 20;
    k.grav_amount = 0.01, k.grav_dir = 90;
    k.life_min = 40, k.life_max = 300;
    k.colour1 = Color{255, 244, 214}, k.colour2 = Color{242, 193, 78}, k.colour3 = Color{242, 140, 60};
    k.alpha1 = 1, k.alpha2 = 0.8, k.alpha3 = 0;
    k.additive = true;
    kind_ = p.create_kind(k);
}

void SparkCurtain::on_step() {
    Game& g = game();
    // One frame in three, on average, lets a spark out somewhere along the curtain's width,
    // centred on x.
    if (system_ < 0 || g.random().integer(0, 2) != 0) return;
    g.particles().create_particles(system_, g.random().real(x - kWidth / 2, x + kWidth / 2), y, kind_, 1);
}

void SparkCurtain::free_system() {
    if (system_ < 0) return;
    auto& p = game().particles();
    p.destroy_system(system_);
    p.destroy_kind(kind_);
    system_ = kind_ = -1;
}

void DriftingFog::on_create() {
    Game& g = game();
    auto& p = g.particles();
    system_ = p.create_system(depth);
    emitter_ = p.create_emitter(system_);
    ParticleKind k;
    k.shape = ParticleShape::Cloud;
    k.size_min = 0, k.size_max = 10;
    k.xscale = g.random().real(2, 6), k.yscale = g.random().real(1, 3);
    k.speed_min = 0.7, k.speed_max = 1;
    k.dir_min = -13, k.dir_max = 14;
    k.life_min = 250, k.life_max = 500;
    k.colour1 = k.colour2 = k.colour3 = Color{236, 240, 244};
    // Fog: faint, fading in and out.
    k.alpha1 = 0, k.alpha2 = 0.12, k.alpha3 = 0;
    kind_ = p.create_kind(k);
    p.set_region(system_, emitter_, 0, 0, 0, 0);  // the first burst comes from the top-left corner
    next_depth_ = 0;
    timer_set(kBurst, 2);
}

void DriftingFog::on_timer(int n) {
    if (n != kBurst) return;
    Game& g = game();
    // After the emitter is removed the timer keeps running but bursts nothing.
    if (emitter_ >= 0) {
        auto& p = g.particles();
        p.burst(system_, emitter_, kind_, kPuffs);
        // The band for the next burst: the room's width, from the top down.
        next_depth_ = g.random().real(0, 500);
        // Set after the burst, so the region serves the next one, 200 to 300 frames later.
        p.set_region(system_, emitter_, 0, g.room_width(), 0, next_depth_);
    }
    timer_set(kBurst, frames(g, 200, 300));
}

void DriftingFog::remove_fog_emitter() {
    if (emitter_ < 0) return;
    game().particles().destroy_emitter(system_, emitter_);
    // The -1 is what on_timer tests before a burst, and it also makes a second tap harmless. The
    // particle system itself stays until free_system.
    emitter_ = -1;
}

void DriftingFog::free_system() {
    if (system_ < 0) return;
    auto& p = game().particles();
    p.destroy_system(system_);
    p.destroy_kind(kind_);
    system_ = emitter_ = kind_ = -1;
}

// ---------------------------------------------------------------------------
// Ambient sound

void AmbientSound::on_create() { timer_set(kPlay, 50); }

void AmbientSound::on_timer(int n) {
    Game& g = game();
    if (n == kPlay) {
        // 0 to 10 pass out of 20 values, so a sound is tried 11 times in 20.
        if (g.random().integer(0, 19) <= 10) {
            const std::string name = "missile_hit_sound" + std::to_string(g.random().integer(1, 3));
            const double gain = loud_gain();
            // With the sound turned off no copy is started at all, but the object still leaves
            // after 100 frames.
            if (gain > 0) g.play_sound(name, false, 1, gain);
        }
        timer_set(kLeave, 100);
    } else if (n == kLeave) {
        destroy();
    }
}

// ---------------------------------------------------------------------------

void register_menu_scenery_types() {
    auto& r = TypeRegistry::get();
    // The rows are handed over by address and read later, when instances are created or step, so
    // they must be static to outlive this call.
    static const ScanLineRow kLineLeft{25, 231, 1}, kLineRight{656, 782, -1};
    // The lower fade stands in front of online play's profile header.
    static const StillRow kConsole{5, nullptr}, kSight{1, nullptr},
        kFadeIn{1, [] { return Kind(kinds::kShowcaseAircraft); }},
        kFadeDown{1, [] { return online_piece(OnlinePiece::ProfileHeader); }};
    r.add<ShowcaseAircraft>(kinds::kShowcaseAircraft).sprite("air_m_sp0");
    r.add<SkyLayer>(kinds::kMenuSky).sprite("ui_sky_sp").depth(SkyLayer::kDepth);
    r.add<SkyShowcase>(kinds::kSkyShowcase);
    // Types registered as not visible here work through their timers and steps, which don't depend
    // on being drawn.
    r.add<MenuTunes>(kinds::kMenuTunes).visible(false);
    r.add<TurningEarth>(kinds::kTurningEarth).sprite("rotate_erth_sp");
    r.add<MenuCloud>(kinds::kMenuCloud).sprite("clud_ob_sp");
    r.add<Lightning>(kinds::kLightning).sprite("fx_rad_obj2_sp");
    r.add<ScanLine>(kinds::kScanLineLeft).sprite("line_move_sp").row(&kLineLeft);
    r.add<ScanLine>(kinds::kScanLineRight).sprite("line_move_sp").row(&kLineRight);
    r.add<TetheredMarker>(kinds::kTetheredMarker).sprite("object982_sp");
    r.add<Blinker>(kinds::kBlinker).sprite("object401_sp");
    r.add<PulsingLight>(kinds::kPulsingLight).sprite("light_up_sp");
    r.add<StillPicture>(kinds::kMenuConsole).sprite("object647_sp").row(&kConsole);
    r.add<StillPicture>(kinds::kMenuSight).sprite("object712_sp").row(&kSight);
    r.add<StillPicture>(kinds::kMenuFadeIn).sprite("fead_in_sp").row(&kFadeIn);
    r.add<StillPicture>(kinds::kMenuFadeDown).sprite("fead_down_sp").row(&kFadeDown);
    r.add<MenuPilot>(kinds::kMenuPilot);
    r.add<TwinklingStar>(kinds::kTwinklingStar).sprite("particl_stor_sp");
    r.add<SparkCurtain>(kinds::kSparkCurtain).visible(false);
    r.add<DriftingFog>(kinds::kDriftingFog).visible(false);
    r.add<AmbientSound>(kinds::kAmbientSound).visible(false);
    r.add<OneShotAnimation>(kinds::kRadialFlash).sprite("fx_rad_obj_sp");
}

}  // namespace sortie
