// Mission targets that go up in a chain, the bridge that breaks and turns
// the columns back, and the bridge sections that fall once their supports
// are gone.
#pragma once

#include "combat/damage.hpp"

namespace sortie {

struct ExplosiveRow;

// Any bomb, jet rocket or blast sets one off; its own blasts set off the next.
class ExplosiveTarget : public Target {
public:
    void on_create() override;
    void on_collision(Instance& other, int) override;
    void on_destroy() override;
    const ExplosiveRow& row() const;
};

// Counted while whole, and solid: its deck carries vehicles and soldiers over
// the gap the gorge leaves under it. Below 60 it shows broken, stops carrying,
// leaves the count once and raises the room's broken-bridge flag. It is never
// destroyed.
class Bridge : public Target {
public:
    int a = 0;  // 1 once it has left the count
    static constexpr int kCountTimer = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other, int) override;
    void fields(FieldVisitor& v) override;
};

// A section the player must bring down.
class BridgeTargetSection : public Target {
public:
    void on_create() override;
    void on_collision(Instance& other, int) override;
    void on_destroy() override;
};

// A section that stands while any target section does.
class BridgeSection : public Instance {
public:
    bool falling = false;
    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override;
};

void register_blast_target_types();

}  // namespace sortie
