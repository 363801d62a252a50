// The main menu's scenery: the showcase of the selected aircraft in front of
// a renewing sky, the menu tunes with their swelling gain, the turning earth
// with its sparks and clouds, the lightning, and the decorations that move,
// blink and drift. None of it takes input or writes a save file.
#pragma once

#include <memory>
#include <optional>

#include "engine/instance.hpp"
#include "engine/part_animation.hpp"
#include "shell/menu_common.hpp"

namespace sortie {

class Game;

// The selected aircraft is a helicopter (indices 9 and 10).
bool helicopter_selected();
// The gain of the menu's "sound volume plus one" sounds: silent with the
// sound turned off.
double loud_gain();

// air_m_ui: the selected aircraft, bobbing and breathing; drawn by object525.
class ShowcaseAircraft : public Instance {
public:
    enum Timers { kTakePicture = 1, kBreath = 2, kCheck = 3, kRestart = 4 };
    static constexpr double kNormalSpeed = 0.5;  // the roll's own pace

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_end() override;
    void on_animation_end() override { reached_end_ = true; }
    void on_draw() override {}
    void paint();
    void fields(FieldVisitor& v) override;

    double size = 0.6;
    int zd = 1;
    double t = 0, increment = 0, amplitude = 0, a = 90;
    double xx = 0, yy = 0;

private:
    int picture_ = -1;
    bool reached_end_ = false;
    bool stopped_ = false;
};

// sky_m_ui: one layer of the backdrop; each starts large and faint, grows
// in, and as it fades out hands over to the next.
class SkyLayer : public Instance {
public:
    static constexpr double kX = 600, kY = 209, kDepth = 500;
    static constexpr int kMaxLayers = 3;
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void paint();
    void fields(FieldVisitor& v) override;

private:
    bool fading_ = false;
    bool handed_over_ = false;
};

// object525: draws every sky layer and then the showcase, at its own depth.
class SkyShowcase : public Instance {
public:
    void on_draw() override;
};

// sound_playe: the menu tunes, two for a jet and one for a helicopter, under
// a gain envelope that swells, holds and fades.
class MenuTunes : public Instance {
public:
    enum Timers { kTuneStep = 1, kSwell = 2, kHoldEnd = 3 };
    enum class Phase { Idle, Swell, Hold, Fade };
    static constexpr double kFloor = 0.05, kStepPerFrame = 0.001;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void fields(FieldVisitor& v) override;

    double son = 0.2;
    Phase phase() const { return phase_; }

private:
    void tune_step();
    Phase phase_ = Phase::Idle;
};

// rotate_erth: the earth turning, with sparks streaming from its rim and
// clouds passing in front.
class TurningEarth : public Instance {
public:
    enum Timers { kCloud = 1 };
    static constexpr int kMaxClouds = 3;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_destroy() override { free_system(); }
    void on_room_end() override { free_system(); }

private:
    void free_system();
    int system_ = -1, spark_ = -1, trail_ = -1;
};

// clud_ob: a cloud that fades in, stays a while and fades away.
class MenuCloud : public Instance {
public:
    enum Timers { kStart = 1, kStay = 2 };
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void fields(FieldVisitor& v) override;

private:
    int stage_ = 0;  // 0 waiting, 1 fading in, 2 staying, 3 fading out
};

// fx_rad_obj2: the lightning, striking at one of five spots with its thunder.
class Lightning : public Instance {
public:
    enum Timers { kStrike = 1 };
    struct Spot {
        double x, y, xscale, yscale, angle;
    };
    static const Spot kSpots[5];
    static constexpr double kNormalSpeed = 0.5;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_animation_end() override { visible = false; }
    void fields(FieldVisitor& v) override;

    int spot = 0;

private:
    void place();
    std::int64_t thunder_ = 0;
};

// line_move_ui, line_move_ui2: a scan line sweeping between two x positions.
struct ScanLineRow {
    double left, right;
    int start_dir;  // +1 rightward, -1 leftward
};
class ScanLine : public Instance {
public:
    static constexpr double kSpeed = 2;
    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) override;

private:
    int dir_ = 1;
};

// Object982: a marker flying to random points, spinning, tied by a line to a
// fixed point.
class TetheredMarker : public Instance {
public:
    enum Timers { kNewTarget = 1 };
    static constexpr double kAnchorX = 379, kAnchorY = 211;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;

private:
    double tx_ = 0, ty_ = 0, pace_ = 0, spin_ = 5;
};

// object401: blinks without pause.
class Blinker : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    int dir_ = 1;
};

// light_up_obj: a light that comes and goes.
class PulsingLight : public Instance {
public:
    enum Timers { kDark = 1, kLit = 2 };
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void fields(FieldVisitor& v) override;

private:
    int stage_ = 0;  // 0 dark, 1 fading in, 2 lit, 3 fading out
};

// object647, object712, fead_in, fead_down: still pictures.
struct StillRow {
    int frames;          // >1: one drawn at random at creation
    Kind (*before)();    // stands one depth step in front of this kind, if any
};
class StillPicture : public Instance {
public:
    void on_create() override;
};

// character_pilot_min: the pilot figure, a keyframed part animation.
class MenuPilot : public Instance {
public:
    static constexpr double kScale = 0.15;
    void on_create() override;
    void on_step() override { time_ += 1; }
    void on_draw() override;

private:
    std::shared_ptr<const PartAnimation> anim_;
    double time_ = 0;
};

// particl_stor: a twinkling star; the stars renew themselves.
class TwinklingStar : public Instance {
public:
    static constexpr int kFewest = 8, kRenewal = 10;
    static constexpr int kPaths = 6;
    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) override;

private:
    double grow_to_ = 1, spin_ = 0, pace_ = 1, fade_ = 0.001;
    int path_ = 0;
};

// partic_oo: a curtain of rising sparks.
class SparkCurtain : public Instance {
public:
    static constexpr double kWidth = 1800;
    void on_create() override;
    void on_step() override;
    void on_destroy() override { free_system(); }
    void on_room_end() override { free_system(); }

private:
    void free_system();
    int system_ = -1, kind_ = -1;
};

// cloud_part_main: the menu fog drifting across the room.
class DriftingFog : public Instance, public MenuFog {
public:
    enum Timers { kBurst = 1 };
    static constexpr int kPuffs = 5;
    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override { free_system(); }
    void on_room_end() override { free_system(); }
    // A tap on Play, Shop or Leaderboard: no more puffs this visit.
    void remove_fog_emitter() override;
    bool emitting() const { return emitter_ >= 0; }

private:
    void free_system();
    int system_ = -1, emitter_ = -1, kind_ = -1;
    double next_depth_ = 0;  // the band of the next burst
};

// sound_paly_obj: one ambient sound, perhaps, then gone.
class AmbientSound : public Instance {
public:
    enum Timers { kPlay = 1, kLeave = 2 };
    void on_create() override;
    void on_timer(int n) override;
};

// fx_rad_obj: a one-shot animation.
class OneShotAnimation : public Instance {
public:
    void on_animation_end() override { destroy(); }
};

void register_menu_scenery_types();

}  // namespace sortie
