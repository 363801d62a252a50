// The terrain every mover meets: the ground t2_obj and the field t3_green_obj,
// the obstacle ko10_obj, the water surface water_obj and the turn markers
// com_obj and back_obj. The ground's depth is the reference every
// battlefield object, blast and effect places its own depth against.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

inline constexpr double kGroundDepth = 0;

// A solid piece of ground. Rooms give each piece its own relief picture
// ("sprite" in the room file); its outline is the mask, so a jet meets the
// hillside where it is drawn, not the picture's box.
class Ground : public Instance {};

// A rock spire nothing can damage. It ends whatever flies into it; each kind
// of mover that it ends is one more row in on_collision as those movers come.
class Obstacle : public Instance {
public:
    void on_collision(Instance& other, int kind) override;
};

// The water surface. Bombs splash on it by their own rule; the jet ends on
// it in its own contact handler.
class Water : public Instance {};

// A turn marker: movers that meet it turn right (com_obj) or left (back_obj)
// in their own handlers. It stands hidden; its picture is the mask they meet.
class TurnMarker : public Instance {};

// contrul_value: a room may hold it; it does nothing and shows nothing.
class InertValue : public Instance {};

}  // namespace sortie
