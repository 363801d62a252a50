// Ground targets that never move: the dug-in tank abrams_tank1, the
// artillery piece top_hovezeh_obj and the parked helicopter mil8_obj. Each is
// counted from its creation and settles in its own way.
#pragma once

#include "combat/damage.hpp"

namespace sortie {

// The dug-in tank and the artillery piece share their handlers; the tank
// also pays a coin and saves the wallet on every frame a bomb falls through
// it, and takes the jet down with it when rammed.
class StationaryGun : public Target {
public:
    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;

private:
    bool is_tank() const;
};

class ParkedHelicopter : public Target {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
};

void register_stationary_types();

}  // namespace sortie
