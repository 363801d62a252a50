// obj_airplane, the player's jet: one per mission room. It reads the selected
// aircraft and the mission loadout, makes its controls and HUD, and every
// second frame runs its flight tick: toward the aim point at the cruise
// speed, burning fuel, sinking with damage, and rolling, landing and taking
// off through up_t.
#pragma once

#include <string_view>

#include "engine/backend.hpp"
#include "engine/instance.hpp"
#include "shell/rooms.hpp"

namespace sortie {

// up_t: where the jet is between runway and sky.
enum UpT : int { kParked = 0, kTakeoffRoll = 1, kAirborne = 2, kApproach = 3, kLandingRoll = 4 };

inline constexpr int kRollFirstFrame = 26;  // the roll that follows a flip starts here

class ObjAirplane : public Instance {
public:
    double joon = 0;
    int up_t = kParked;
    double sped = 0;
    int chatr = 0;
    double upjo = 0;
    double random_video_and_gameover = 0;
    int anim = 0;
    int anim_stop = 0;
    double animation = 0;
    double soun = 0;

    void on_create() override;
    void on_room_start() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void on_cleanup() override;
    void fields(FieldVisitor& v) override;

    // The engine's pitch: the runway, the boost and the landing set it.
    void engine_pitch(double p);
    SoundHandle engine_voice() const { return engine_; }
    bool inert() const { return inert_; }
    bool trail_streaming() const { return trail_on_; }

    // One tick of each state, as the flight tick runs them.
    void flight_tick();
    void takeoff_roll_step();
    void approach_step();
    void landing_roll_step();
    void complete_landing();

private:
    void fly_toward_aim(double spd);
    void damage_stages();
    void land_gear();
    void roll_animation();
    void idle_a();
    void idle_b();
    void fader_step();
    void free_trail();

    int trail_sys_ = -1, trail_kind_ = -1, trail_em_ = -1;
    bool trail_on_ = false;
    bool inert_ = false;
    SoundHandle engine_ = 0;
    // Battle-music fader: 0 rising, 1 holding at the top, 2 falling, 3 resting at 0.
    int fader_ = 3;
};

// What the end of the jet opens when no ejection is under way: the continue
// countdown "viseo_obj" or the game-over panel "game_over_plan".
std::string_view end_panel_for(double loss_draw, std::string_view room);

// Where the attack on a rival's base is flown: it never offers a continue.

}  // namespace sortie
