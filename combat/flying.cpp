/*
 * Steers, measures and sounds for whatever flies, keeping no state of its own: headings and speeds
 * live in the instance, and the homing speed cap in the caller's variable.
 */
#include "combat/flying.hpp"

#include <algorithm>
#include <string>

#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {

void homing_turn(Instance& m, double& sp, double tx, double ty, const HomingLimits& h) {
    const double to = geom::point_direction(m.x, m.y, tx, ty);
    m.set_direction(angle_rotate(m.direction(), to, h.turn));
    m.image_angle = m.direction();
    // The cap grows while it is below its top and is not cut back, so the
    // last step can leave it just over the top (28.04 for a 28 top).
    if (sp < h.cap_max - kEpsilon) sp += h.cap_growth;
    // The min also slows a mover that is already faster than its cap.
    m.set_speed(std::min(m.speed() + h.accel, sp));
}

// Overwrites the y scale with 1 or -1, so any other vertical size is lost. Exactly 90 or 270
// counts as upright.
void mirror_rule(Instance& a) {
    const double d = a.direction();
    a.image_yscale = (d > 90 + kEpsilon && d < 270 - kEpsilon) ? -1 : 1;
}

void turn_toward(Instance& a, double px, double py, double step) {
    a.set_direction(angle_rotate(a.direction(), geom::point_direction(a.x, a.y, px, py), step));
    // Has to follow the turn, as it reads the new direction.
    mirror_rule(a);
}

double gap_to(const Instance& from, std::string_view kind) { return from.distance_to_object(Kind(kind)); }

Instance* first_of(Game& g, std::string_view kind) { return g.first(Kind(kind)); }

bool any_of(Game& g, std::string_view kind) { return first_of(g, kind) != nullptr; }

void air_burst(Game& g, double x, double y) {
    spawn(g, x, y, g.random().real(0, 40) < 20 ? kinds::kAirBurst : kinds::kAirBurst2);
}

void rocket_sound(Game& g) {
    play_at_sound_volume(g, g.random().integer(0, 1) ? "racket_sound2" : "racket_sound1", 3);
}

// A draw of 25 makes the third blast and 35 makes none, so about one call in four leaves nothing.
// Unlike create_capped, it does not count existing blasts.
void rocket_blast_draw(Game& g, double x, double y) {
    const double b = g.random().real(0, 40);
    if (b < 10) spawn(g, x, y, kinds::kRocketBlast1);
    else if (b < 20) spawn(g, x, y, kinds::kRocketBlast2);
    else if (b < 30) spawn(g, x, y, kinds::kRocketBlast3);
}

// Builds the name from the number drawn, so the sounds have to stay numbered 1 to 3.
void aircraft_hit_sound(Game& g) {
    play_at_sound_volume(g, "aircraft_hit_sound" + std::to_string(g.random().integer(1, 3)), 2);
}

}  // namespace sortie
