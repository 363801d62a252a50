// The buy button, which buys the shown aircraft and makes it the one flown,
// and the select button, which makes an owned aircraft the one flown.
#pragma once

#include <cstdint>

#include "engine/instance.hpp"

namespace sortie {

// Opacity that falls and rises by 0.01 a frame once started.
struct Blink {
    int on = 0;
    double dir = 1;
    void step(double& alpha);
};

class BuyObj11 : public Instance {
public:
    static constexpr int kBlinkTimer = 0;
    double co = 0;
    int bought = 0;  // this button has bought: a second press in the frame waits for the restart
    Blink blink;
    InstanceRef backdrop;

    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;

    void purchase();
};

class SelectObj1 : public Instance {
public:
    static constexpr int kBlinkTimer = 0, kRestartTimer = 1;
    Blink blink;
    InstanceRef backdrop;

    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
