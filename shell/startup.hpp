// From launch to the main menu: the logo, the intro room's splash with its
// time probe and account step, the version check, and two helpers other
// rooms hold: the offline guard and the loading overlay.
#pragma once

#include <string>

#include "engine/instance.hpp"
#include "shell/rooms.hpp"
#include "shell/server_request.hpp"

namespace sortie {

// Frames the logo rests on its last frame before the intro room.
inline constexpr int kLogoHold = 15;
// The logo's animation speed in frames of the picture per game frame.
inline constexpr double kLogoSpeed = 0.5;

// The animated logo of the first room.
class LogoSp1 : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;

private:
    bool resting_ = false;
};

// The loading splash of the intro room: turns its spinner, starts the
// account check for a player the server does not know yet, and moves on to
// the main menu after one second.
class LoadObjSplash : public Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override { v("time_request", time_request); }

    int time_request = kNoRequest;
};

// Asks the secondary web server for the latest version number and sets
// version_no when it names a newer build than this one.
class VersionGoogle : public Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override {
        v("version_request", request)("version_answer", answer)("version_usable", usable);
    }

    int request = kNoRequest;
    std::string answer;
    bool usable = false;
};

// The offline guard: with the connection gone it says so and sends the
// player to the main menu. Never placed in the main menu itself.
class EnterntChik : public Instance {
public:
    void on_step() override;
};

// The loading overlay, drawn over everything until its room ends.
class LoadPlase : public Instance {
public:
    void on_draw() override {}
    void on_draw_gui() override;
};

// Creates the loading overlay at (x, y) unless one exists.
void show_loading_overlay(Game& g, double x, double y);

}  // namespace sortie
