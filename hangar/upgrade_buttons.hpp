// The six upgrade buttons below the aircraft panel: bombs, rockets, gun
// rounds, cluster bombs, guided missiles and health, one class and a row each.
#pragma once

#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "hangar/upgrade_schedules.hpp"

namespace sortie {

class UpgradeButton : public Instance {
public:
    static constexpr int kReloadTimer = 1, kPurchaseTimer = 2;
    static constexpr int kDelay = 3;
    enum Frame { kCannotAfford = 0, kAfford = 1, kMaxed = 2 };

    double co = 0;

    const UpgradeRow& row() const { return type().data<UpgradeRow>(); }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;

private:
    // The step's rules; false when the button has removed itself.
    bool apply_rules();
    void purchase_step();
};

}  // namespace sortie
