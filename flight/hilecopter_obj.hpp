// hilecopter_obj, the player's helicopter (aircraft 9 and 10). The throttle
// level sets a target speed: below its lift point the helicopter sinks (there
// is no hover), above it it rises straight up from the ground and, once in
// the air, turns with the stick. It sets down gently when level and idle and
// crashes otherwise. A parked, inert jet beside it carries the controls.
#pragma once

#include <array>

#include "engine/backend.hpp"
#include "engine/instance.hpp"
#include "shell/rooms.hpp"

namespace sortie {

class Game;

// The hand-over room: its helicopter waits until the jet's first landing.
// A helicopter becomes airborne once it has climbed to this height.
inline constexpr double kHeliAirborneY = 954;
// Below this throttle level the rotor gives no lift.
inline constexpr int kHeliLiftLevel = 9;

// Target speed by throttle level: 0 at 8 or less, 8..12 from 9 up.
double heli_target_speed(double level);

struct HeliDamage {
    double rifle;             // per enemy rifle round
    double gun_min, gun_max;  // per machine-gun round, drawn once per helicopter
};
// By difficulty hard_level 1..3 (anything else reads as 1).
const HeliDamage& heli_damage(double hard_level);

// The attitude goal and rotor pitch by image angle; false where the angle is
// exactly on a band's edge, which leaves both as they were.
bool heli_attitude(double image_angle, double& goal, double& pitch);

// A hard contact with the ground, by image angle and target speed.
bool heli_hard_contact(double image_angle, double target_speed);

class HilecopterObj : public Instance {
public:
    double joon = 0;
    double rifle_damage = 0, gun_damage = 0;
    double target_speed = 0;
    double attitude_goal = 0, attitude = 0, cruise_cap = 0;
    double rotor_gain = 0, ambient_gain = 0, jet_fade = 0;
    double rotor_pitch = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void on_room_end() override;
    void on_cleanup() override;
    void fields(FieldVisitor& v) override;

    // One run of each loop, as the timers run them.
    void main_loop();
    void speed_loop();
    void ground_contact(Instance& ground);

private:
    void sounds();
    void dust_and_smoke();
    void ambient_cycle();
    void free_dust();

    int fly_sprite_ = -1, wreck_sprite_ = -1;
    int dust_sys_ = -1, dust_kind_ = -1, smoke_kind_ = -1, dust_em_ = -1;
    bool smoking_ = false;
    SoundHandle rotor_ = 0, ambient_ = 0;
    // The ambient cycle: 0 growing, 1 holding high, 2 dropping, 3 resting at 0.
    int ambient_state_ = 0;
};

void register_helicopter_types();

}  // namespace sortie
