// The hangar screen: its starter, the aircraft panels with their shadows,
// the arrows, the panel rebuilder, the count icons, the star indicators and
// the twinkling lights.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "hangar/catalogue.hpp"

namespace sortie {

// The hangar starter: shows the selected aircraft, and keeps the state
// reloads that the buttons ask for.
class HangarStarter : public Instance {
public:
    static constexpr int kReloadTimer = 0;
    void on_create() override;
    void on_room_start() override;
    void on_timer(int n) override;
    void on_draw() override {}
};

class AircraftPanel : public Instance {
public:
    static constexpr int kFadeTimer = 0, kIndexTimer = 1, kBobTimer = 2;
    static constexpr double kHealthFull = 163;

    int slid = 0;        // the slide-in has ended
    int fading = 0;      // the fade-in runs
    int bobbing = 0;     // the bob runs
    double bob_dir = -1; // -1 rising, +1 sinking
    double bar = 0;      // health-bar scale
    InstanceRef shadow;

    int index() const;
    const AircraftRow& row() const { return kCatalogue[index()]; }

    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;
};

// Creates the panel of aircraft `index` at (400, 240).
Instance* create_panel(Game& g, int index);
void destroy_panels(Game& g);

// The arrows: the next aircraft (back_f_obj) and the one before (fro_f_obj1).
struct ArrowRow {
    int step;          // +1 or -1
    int wraps_from;    // the index from which the arrow wraps at once
    int wraps_to;
    bool room_end_work;  // the hangar's room-end reload falls to this arrow
};
class HangarArrow : public Instance {
public:
    static constexpr int kWaitTimer = 0;
    static constexpr int kWait = 5;
    double pressed = 0;  // brief squash after a release
    void on_touch(const TouchEvent& e) override;
    void on_timer(int n) override;
    void on_step() override;
    void on_room_end() override;
    void fields(FieldVisitor& v) override;

private:
    const ArrowRow& row() const { return type().data<ArrowRow>(); }
};

// Rebuilds the panel of `sell` a few frames after a speed change took it down.
class PanelRebuilder : public Instance {
public:
    static constexpr int kTimer = 0;
    void on_create() override { timer_set(kTimer, 5); }
    void on_timer(int n) override;
    void on_draw() override {}
};

// The count icons of bombs, rockets, gun rounds, guided missiles and cluster
// bombs: their picture and the number they are given.
struct CountIconRow {
    double dx, dy;  // where the number stands from the icon
};
class CountIcon : public Instance {
public:
    double num = 0;
    int lifted = 0;  // an upgrade press waits: up 2 px and a little larger
    void on_draw() override;
    void fields(FieldVisitor& v) override;
};
void lift_icon(Game& g, std::string_view icon, bool up);

// The star indicators: the upgrade progress of one kind, or (full) the mean
// of all six.
struct StarRow {
    double* progress;  // nullptr: the mean
};
class StarIndicator : public Instance {
public:
    void on_create() override;
    void on_step() override;
};
double mean_progress();

class HangarLight : public Instance {
public:
    static constexpr int kWaitTimer = 0;
    int phase = 0;  // 0 waiting, 1 brightening, 2 dimming
    double floor = 0.1;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
