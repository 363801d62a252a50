// o_radar, the jet's radar on the GUI layer: blips for six kinds of
// battlefield objects around the jet, blinking, a turning sweep and the
// jet's heading. Its reach grows with the aircraft flown; the helicopters
// have none. An instance stands in each jet mission room.
#pragma once

#include <array>
#include <string_view>

#include "battlefield/kinds.hpp"
#include "engine/instance.hpp"

namespace sortie {

// Range bonus over the view's width, by aircraft index; below 0: no radar.
// Aircraft 6 really does see 25000 px further.
// clang-format off
inline constexpr std::array<double, 11> kRadarBonus = {
    100, 300, 400, 900, 1800, 2000, 25000, 3500, 3500,  // jets 0..8
    -1, -1,                                             // helicopters 9, 10
};
// clang-format on

// What the radar shows, in drawing order; kind i is icon i of radar_icons_sp.
inline constexpr std::array<std::string_view, 6> kRadarKinds = {
    kinds::kVehicles,  // ground vehicles
    kinds::kGroundTarget,  // structures
    kinds::kSmallWarship,  // warships
    kinds::kFighters,  // enemy jets
    kinds::kEnemyHelicopter,  // the enemy helicopter
    kinds::kEnemyMissiles,  // missiles in the air
};

class JetRadar : public Instance {
public:
    static constexpr double kCx = 85, kCy = 100, kField = 75;
    static constexpr int kBlinkTimer = 0;
    static constexpr int kFirstBlink = 10, kBlinkFrames = 20;

    double range = 0;
    int shown = 0;     // blips on
    double sweep = 0;  // degrees

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;
};

// The radar, the critical-damage warning and its two repair offers.
void register_radar_types();

}  // namespace sortie
