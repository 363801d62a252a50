// Kinetic scroll lists: a row of cards that one finger drags sideways and
// flings. The caller places its cards and builds the list; the controller
// list_scrool_p moves every card of its rows by the same offset, keeps the
// row inside its bounds and slows a fling by friction.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/instance.hpp"

namespace sortie {

class Game;

// 1 while a list is being dragged, and for 5 frames after the release:
// cards take no tap while it is 1, so the end of a drag never starts a level.
inline double tekan = 0;

// One row per card of every list built: the card (it may be gone by the
// time the list moves it) and its x as the list last set it.
struct ListRow {
    InstanceRef card;
    double x = 0;
};
inline std::vector<ListRow> objs;

// Builds a list of the caller's cards obj_list[0 .. count-1] (already made
// and placed). Bounds are room x; friction is the fling's slowing per frame
// at 30 frames a second, held to 1..7.
void scroolable_horizontal_list_create(Game& g, const std::vector<std::int64_t>& obj_list, double minimumX,
                                       double maximumX, double friction, int count);

class KineticScroller : public Instance {
public:
    static constexpr double kDragThreshold = 10;  // px past which a press becomes a drag
    static constexpr int kReleaseTimer = 0, kReleaseFrames = 5;

    int left = 0, right = 0;
    double minimumX = 0, maximumX = 0;
    double minx = 0, maxx = 0;
    double listFriction = 0;
    double listPrevX = 0;
    double lastSpeed = 0;
    int pressed = 0;
    int moved = 0;
    double pressedX = 0;
    double flistx = 0;
    int finger = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void on_step() override;
    void on_draw() override {}
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
