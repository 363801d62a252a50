// obj_analog_stick, the steering stick in the lower left of the screen. The
// knob stays where the finger leaves it and sets the heading the aircraft
// turns to. The stick also pulls the jet down from the ceiling, wraps it at
// the room's sides and lets it sink when the fuel is out.
//
// The instance's own position is the reference point the heading is taken
// from (GUI coordinates): the ring centre, lifted while the jet is above the
// ceiling, which is what steepens the forced dive frame by frame.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class SteeringStick : public Instance {
public:
    static constexpr double kCentreX = 121, kCentreY = 361;
    static constexpr double kCapture = 150;
    static constexpr double kRestAngle = 150, kCeilingAngle = 350;
    static constexpr double kJetTurn = 7, kHeliTurn = 2.5;

    double knob_x = 0, knob_y = 0;
    int pressed = 0;
    double finger_x = 0, finger_y = 0;
    double lift = 0;  // px per frame the reference point rises at the ceiling

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void on_room_end() override;
    void fields(FieldVisitor& v) override;

    // Half the ring picture's width: the knob never leaves this circle.
    double knob_radius() const;
    double heading() const;  // from the reference point to the knob

private:
    void knob_on_circle(double angle);
    void knob_toward(double fx, double fy);
};

}  // namespace sortie
