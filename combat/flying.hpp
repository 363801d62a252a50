// What everything that flies over the battlefield shares, the player's
// ordnance and the enemy's missiles alike: the rocket's spark trail, the
// homing step, the upright turn, gaps and first instances by kind, the air
// burst and the rocket sounds.
#pragma once

#include <string_view>

#include "engine/instance.hpp"
#include "engine/particles.hpp"

namespace sortie {

// The spark trail of a rocket: sparks of `size` that fade from white through
// orange to red in up to a second.
inline ParticleKind rocket_spark_trail(double size) {
    ParticleKind k;
    k.shape = ParticleShape::Spark;
    k.size_min = k.size_max = size;
    k.colour1 = colors::white, k.colour2 = colors::orange, k.colour3 = colors::red;
    k.alpha1 = 1, k.alpha2 = 1, k.alpha3 = 0;
    k.additive = true;
    k.life_min = 2, k.life_max = 30;
    k.speed_min = 0, k.speed_max = 0.1;
    k.dir_min = 0, k.dir_max = 360;
    return k;
}

class Game;

// The limits of one kind's homing step: turn per frame (degrees), the speed
// cap's top and growth per frame, and the acceleration per frame.
struct HomingLimits {
    double turn, cap_max, cap_growth, accel;
};

// One homing step toward (tx, ty), the pause test left to the caller: turn at
// most the limit the short way, face the direction, raise the cap, and speed
// up under it.
void homing_turn(Instance& m, double& sp, double tx, double ty, const HomingLimits& h);

// Turns an aircraft at most `step` degrees toward a point, then keeps its
// sprite upright (y scale -1 while it heads strictly between 90 and 270).
void turn_toward(Instance& a, double px, double py, double step);
void mirror_rule(Instance& a);

// The gap from an instance to the nearest of a kind; Game::kFar while the
// kind is unknown or has no instance.
double gap_to(const Instance& from, std::string_view kind);
// The oldest live instance of a kind, nullptr while none or unknown.
Instance* first_of(Game& g, std::string_view kind);
bool any_of(Game& g, std::string_view kind);

// An air burst, ex_sky_raket1 or ex_sky_raket2 with equal chance.
void air_burst(Game& g, double x, double y);
// One of the two rocket sounds at the sound volume.
void rocket_sound(Game& g);
// The rocket blast draw: racket_ex1, racket_ex2 or racket_ex3 by bands of 10
// of a draw in [0, 40], nothing above 30.
void rocket_blast_draw(Game& g, double x, double y);
// One of the three sounds of a hit on an aircraft.
void aircraft_hit_sound(Game& g);

}  // namespace sortie
