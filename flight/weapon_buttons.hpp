// The eight weapon buttons on the GUI layer. What the player's ordnance
// shares (facing, the aircraft, contact tables, the freeze) is combat's.
//
// Every button is one WeaponButton with its row: it takes every tap of the
// screen and tests its own circle, launches 5 frames after the last accepted
// tap (so a burst of taps gives one launch), draws its picture and its count
// while the aircraft flies, and in the endless mode refills on its timers.
#pragma once

#include <span>
#include <string_view>

#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"  // the flare, contact tables, the freeze
#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "flight/kinds.hpp"

namespace sortie {

class Game;

// ---- the buttons -------------------------------------------------------------

enum class Weapon : int { Bomb, BigBomb, SecondBigBomb, Rocket, Flare, Gun, Guided, Cluster };

// Aircraft a button exists for, one bit per aircraft index.
inline constexpr unsigned aircraft_bits(int first, int last) {
    unsigned bits = 0;
    for (int a = first; a <= last; ++a) bits |= 1u << a;
    return bits;
}

// The touch circle's centre takes the image's own coordinate where it says kOwn.
inline constexpr double kOwn = -1;

struct ButtonRow {
    Weapon weapon;
    const char* sprite;          // frame 0 normal, frame 1 pressed
    bool has_pressed;
    double x, y;                 // image centre, GUI
    double heli_x, heli_y;       // image centre with the helicopter flag set
    int heli_after;              // frames after creation it moves there; 0: it never does
    double cx, cy, radius;       // touch circle
    unsigned aircraft;           // the aircraft it exists for
    bool jet_only;               // a tap needs the helicopter flag at 0
    bool needs_jet;              // a tap needs obj_airplane
    double text_dx, text_dy;     // where the count is written, from the image centre
    double alpha;
};

class WeaponButton : public Instance {
public:
    enum Timer : int { kLaunch = 0, kRefill, kMove, kUnlock, kFaderAgain };
    static constexpr int kLaunchDelay = 5;

    double gx = 0, gy = 0;  // image centre on the GUI layer
    double ceiling = 0;     // the count at creation: the endless refill stops there
    int pressed = 0;
    int locked = 0;         // second big bomb and guided missile
    int rt = 0;             // bomb button: 1 from an accepted tap until a bomb really falls
    double bombb = 0;       // big-bomb button: big bombs left

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_gesture(const GestureEvent& e) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

    const ButtonRow& row() const { return type().data<ButtonRow>(); }
    double count() const;
    void set_count(double c);
    double circle_x() const;
    double circle_y() const;

private:
    bool tap_allowed() const;
    void launch();
    void refill();
    void fire_gun();
};

// The names the buttons are registered under, in the order the jet makes them.
inline constexpr std::string_view kButtonNames[] = {
    kinds::kFlareButton,  kinds::kBigBombButton,        kinds::kSecondBigBombButton, kinds::kBombButton,
    kinds::kRocketButton, kinds::kGuidedMissileButton, kinds::kGunButton,           kinds::kClusterBombButton};

// Endless-mode refill times of one aircraft, in frames (0: no timer starts).
struct RefillRow {
    int first;    // bomb, rocket and flare: after a launch
    int big;      // big bomb
    int gun;      // gun
    int guided;   // guided missile
    int cluster;  // cluster bomb
};
const RefillRow& refill_row(int aircraft);
// After the first delay one comes back every so many frames.
inline constexpr int kBombRefill = 45;
inline constexpr int kRocketRefill = 60;
inline constexpr int kFlareRefill = 60;

// The launch timer's length for the rocket, flare, guided-missile and
// cluster-bomb buttons, as the game keeps it.
inline double time_racket1 = WeaponButton::kLaunchDelay;
inline double time_flar = WeaponButton::kLaunchDelay;
inline double time_terbar = WeaponButton::kLaunchDelay;

// The player's helicopter stands in the room and is in the air (up_hil is 1).
bool helicopter_airborne(Game& g);

// The buttons, bombs, rockets, missiles, gun rounds and the flare.
void register_weapon_types();

}  // namespace sortie
