// fllowe_mouse, the flight camera: it leads the flown aircraft's aim point,
// widens the world view as the aircraft climbs, and every 100 frames clears
// away whatever has strayed far outside the room.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class FlightCamera : public Instance {
public:
    double zoomLevel = 1;
    double default_w = 900, default_h = 505;
    double view_w = 900, view_h = 505;
    static constexpr double kMargin = 32;

    void on_create() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void fields(FieldVisitor& v) override;

    // The zoom level an aircraft at y asks for.
    static double jet_zoom(double y, bool story);
    static double heli_zoom(double y);
    // Whether the clean-up takes an instance at (x, y) in a room this wide.
    static bool stray(double x, double y, double room_width);
};

}  // namespace sortie
