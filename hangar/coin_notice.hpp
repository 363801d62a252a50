// The coin-shortage notice, and the underline bar that a room may hold
// beneath it.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class CoinNotice : public Instance {
public:
    static constexpr int kArmTimer = 0;
    static constexpr int kArmFrames = 15;
    static constexpr double kDepth = -2147482330.0;
    int armed = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;
};

class NoticeUnderline : public Instance {
public:
    static constexpr double kDepth = -2147482300.0;
    void on_create() override;
    void on_step() override;
};

}  // namespace sortie
