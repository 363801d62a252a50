// The base view: a target point that the page strips move, a follower that
// keeps the view near it, zoomed out a little, and a radar of the base.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

// move_camera
class BaseViewTarget : public Instance {
public:
    void on_create() override;
    void on_draw() override {}
};

// displaye_left_right_obj
class BasePageStrips : public Instance {
public:
    double left_alpha = 0.4, right_alpha = 0.4;
    static bool on_left(double gx, double gy) { return gx > 0 && gx < 50 && gy > 68 && gy < 358; }
    static bool on_right(double gx, double gy) { return gx > 824 && gx < 900 && gy > 68 && gy < 358; }
    void on_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override { v("left_alpha", left_alpha)("right_alpha", right_alpha); }
};

// fllowe__network
class BaseCamera : public Instance {
public:
    static constexpr double kZoom = 1.3, kBorder = 32;
    double default_w = 0, default_h = 0, view_w = 0, view_h = 0;
    void on_create() override;
    void on_end_step() override;
    void on_draw() override {}
    void fields(FieldVisitor& v) override { v("view_w", view_w)("view_h", view_h); }
};

// o_radar_network
class BaseRadar : public Instance {
public:
    static constexpr double kCx = 85, kCy = 50, kRadius = 300;
    double range = 0;
    void on_create() override;
    void on_draw() override {}
    void on_draw_gui() override;
    // Where a blip for an object at (ox, oy) goes, or false when out of range.
    bool blip_at(double ox, double oy, double& gx, double& gy) const;
};

}  // namespace sortie
