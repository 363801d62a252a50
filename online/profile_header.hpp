// The profile header `draw_profile`: the player's avatar and name, the
// selected aircraft, the coins and best score across the top of the menu
// screens, and in the main menu the defence cup and courage medal.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"

namespace sortie {

// A medal count's picture frame: 25 or less 0, up to 50 1, up to 80 2, more 3.
int medal_cup_tier(double count);

struct HeaderAircraftRow {
    std::string_view caption;
    std::string_view sprite;
    double scale;
};
// clang-format off
inline constexpr std::array<HeaderAircraftRow, 11> kHeaderAircraft = {{
    // caption               picture        scale
    {"Northrop F-5",         "air_m_sp0",   0.6},
    {"F-4 Phantom",          "air_m_sp1",   0.6},
    {"Mirage 2000",          "air_m_sp2",   0.6},
    {"MiG-29",               "air_m_sp3",   0.6},
    {"Eurofighter Typhoon",  "air_m_sp4",   0.6},
    {"F-14 Tomcat",          "air_m_sp5",   0.6},
    {"Chengdu J-20",         "air_m_sp6",   0.6},
    {"Sukhoi Su-30",         "air_m_sp7",   0.6},
    {"F-35 Lightning",       "air_m_sp8",   0.6},
    {"AH-1 Cobra",           "air_m_sp9",   0.2},
    {"Mil Mi-24",            "air_m_sp10",  0.2},
}};
// clang-format on

class ProfileHeader : public Instance {
public:
    static constexpr int kReadTimer = 0, kReadDelay = 2;
    // Our aircraft pictures are drawn larger than the scale the table keeps.
    static constexpr double kPictureScale = 0.3;

    double a = 0;
    std::string temp_a1{kHeaderAircraft[0].caption};
    std::string temp_a2{kHeaderAircraft[0].sprite};
    double size = kHeaderAircraft[0].scale;
    double defah = 0, atta = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
