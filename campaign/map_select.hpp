// The jet campaign on a map: a camera target that starts at the last chosen
// level and jumps to every tapped spot, one point per level, and the cards
// of levels 1 and 10 that pop up beside their points.
#pragma once

#include <array>
#include <string_view>

#include "campaign/kinds.hpp"
#include "campaign/level_cards.hpp"
#include "engine/object_type.hpp"
#include "shell/rooms.hpp"

namespace sortie {

inline constexpr int kMapClouds = 5;

class MapCamera : public Instance {
public:
    double xx = 0, yy = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;
};

struct MapPointRow {
    std::string_view point;
    int level;
    std::string_view next;  // the next level's point, where a won point's line goes
    std::string_view card;
    double radius;
    bool writes_loadout;
};
// clang-format off
inline constexpr std::array<MapPointRow, 2> kActiveMapPoints = {{
    //  point                level  next                    card                      radius  loadout
    {kinds::kMapPoints[1],   1,     kinds::kMapPoints[2],   kinds::kMapCardLevel1,    50,     true},
    {kinds::kMapPoints[10],  10,    kinds::kMapPoints[11],  kinds::kMapCardLevel10,   60,     false},
}};
// clang-format on
inline constexpr double kCardReach = 200;
inline constexpr double kCardDx = -90, kCardDy = -130;
inline constexpr double kCardMargin = 12;  // between an open card and the view's edge

class MapPoint : public Instance {
public:
    static constexpr int kMarkTimer = 0;
    InstanceRef card;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    const MapPointRow& row() const { return type().data<MapPointRow>(); }
};

// The card a map point pops up: the list's level card of the same level,
// which closes when its point asks.
class MapCard : public LevelCard {
public:
    int s = 0;
    void on_step() override;
    void fields(FieldVisitor& v) override;
};

class MapCloud : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

void register_map_select_types();

}  // namespace sortie
