#include "flight/obj_analog_stick.hpp"

#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "shell/saved_state.hpp"
#include "shell/scripts.hpp"

namespace sortie {
namespace {

// The mirror rule of the jet's picture: nose-left between these, exclusive.
void face(Instance& craft, double dir) {
    craft.image_yscale = (dir > 90 && dir < 260) ? -1 : 1;
    craft.image_angle = dir;
}

}  // namespace

double ObjAnalogStick::knob_radius() const {
    const SpriteInfo* ring = game().assets().sprite(game().sprite_index("stick_ring_sp"));
    return (ring ? ring->width : 160) / 2 * image_xscale;
}

void ObjAnalogStick::knob_on_circle(double angle) {
    const double r = knob_radius();
    knob_x = kCentreX + geom::lengthdir_x(r, angle);
    knob_y = kCentreY + geom::lengthdir_y(r, angle);
}

void ObjAnalogStick::knob_toward(double fx, double fy) {
    if (geom::point_distance(kCentreX, kCentreY, fx, fy) < knob_radius()) {
        knob_x = fx;
        knob_y = fy;
    } else {
        knob_on_circle(geom::point_direction(kCentreX, kCentreY, fx, fy));
    }
}

double ObjAnalogStick::heading() const { return geom::point_direction(x, y, knob_x, knob_y); }

void ObjAnalogStick::on_create() {
    x = kCentreX;
    y = kCentreY;
    pressed = 0;
    lift = 0;
    image_alpha = 0.75;
    knob_on_circle(kRestAngle);
    displae_control = 1;
    tekup = 0;
    number_missile_c = ordnance_left();
}

void ObjAnalogStick::on_step() {
    Game& g = game();
    Instance* jet = the_jet(g);
    // The lift rises only while a jet in flight stands at the ceiling: with
    // the jet gone or out of flight the reference point must not drift off
    // (far enough out, the camera's clean-up would take the stick with it).
    if (!jet) {
        set_vspeed(0);
        return;
    }
    if (!approx_eq(tekup, 1)) {
        set_vspeed(0);
        jet->gravity = 0;
        knob_on_circle(kRestAngle);
        return;
    }
    x = kCentreX;
    y = kCentreY;
    if (!approx_eq(inactive, 0)) {
        visible = false;
        jet->gravity = 0;
        return;
    }
    if (approx_le(sokht, 0.01)) {
        jet->y += 2;
        jet->gravity += 0.001;
    } else {
        jet->gravity = 0;
    }
    if (jet->y > 20 && approx_eq(invent_view, 1) && approx_eq(displae_control, 1)) {
        for (int f = 0; f < kTouchPoints; ++f) {
            const TouchPoint& t = g.touch(f);
            if (geom::point_distance(t.gx, t.gy, kCentreX, kCentreY) < kCapture) {
                if (t.held) {
                    pressed = 1;
                    finger_x = t.gx;
                    finger_y = t.gy;
                } else {
                    pressed = 0;
                }
            }
            if (pressed == 1) knob_toward(finger_x, finger_y);
        }
    }
    visible = true;
    if (jet->y <= 0) {
        lift += 20;
        knob_on_circle(kCeilingAngle);
    } else if (jet->y >= 10) {
        lift = 0;
        displae_control = 1;
    }
    const double w = g.room_width();
    if (jet->x < 10) jet->x = w - 40;
    else if (jet->x > w) jet->x = 40;
    // The reference point rises in this frame's motion, before the draw.
    set_vspeed(-lift);
}

// The keyboard's steering finger takes the knob from where the game left it.
void ObjAnalogStick::on_end_step() { game().input().stick_knob(knob_x, knob_y); }

void ObjAnalogStick::on_draw_gui() {
    Game& g = game();
    if (!approx_eq(tekup, 1) || !approx_eq(inactive, 0)) return;
    x_control = knob_x;
    y_control = knob_y;
    if (approx_eq(displae_control, 1)) {
        g.draw_sprite_ext(g.sprite_index("stick_ring_sp"), 0, kCentreX, kCentreY, 1, 1, 0, colors::white, 0.75);
        g.draw_sprite_ext(g.sprite_index("stick_knob_sp"), 0, knob_x, knob_y, 1, 1, 0, colors::white, 0.75);
    }
    const double target = heading();
    Instance* jet = the_jet(g);
    if (jet && approx_eq(hilecopter_truee, 0)) {
        jet->set_direction(angle_rotate(jet->direction(), target, kJetTurn));
        face(*jet, jet->direction());
    }
    Instance* heli = g.first(kinds::kPlayerHelicopter);
    if (heli && approx_eq(hilecopter_truee, 1) && approx_eq(up_hil, 1)) {
        heli->set_direction(angle_rotate(heli->direction(), target, kHeliTurn));
        face(*heli, heli->direction());
    }
}

void ObjAnalogStick::on_room_end() {
    // The critical-damage alarm must not follow the player out of the mission.
    stop_sound(game(), "paly_min_minu_music1");
    destroy();
}

void ObjAnalogStick::fields(FieldVisitor& v) {
    v("knob_x", knob_x)("knob_y", knob_y)("pressed", pressed)("lift", lift);
}

}  // namespace sortie
