// What flying needs to know of each aircraft, by aircraft index 0..10
// (9 and 10 are the helicopters, which fly with a parked jet beside them).
#pragma once

#include <array>

namespace sortie {

inline constexpr int kAircraft = 11;
inline constexpr int kFirstHelicopter = 9;

struct JetRow {
    double fuel_burn;   // per flight tick in a normal mission; 0: none
    const char* sprite; // the jet's picture; the helicopters borrow two jets'
    int bomb_fader;     // second big bombs at room start; -1: left as it is
    int flares;         // number_flar after a landing; -1: left as it is
    int big_bombs;      // the big-bomb button's count after a landing; -1: no button
};

// clang-format off
inline constexpr std::array<JetRow, kAircraft> kJetTable = {{
    //  burn  sprite            fader flares big
    {0.09, "jet_f5_sp",         0,    5,    -1},  // 0 Northrop F-5
    {0.08, "jet_f4_sp",         0,    8,     1},  // 1 F-4 Phantom
    {0.07, "jet_m2000_sp",      0,   10,     2},  // 2 Mirage 2000
    {0.06, "jet_mig29_sp",      1,   13,     3},  // 3 MiG-29
    {0.06, "jet_typhoon_sp",    1,   14,     4},  // 4 Typhoon
    {0.05, "jet_f14_sp",        2,   15,     5},  // 5 F-14 Tomcat
    {0.05, "jet_j20_sp",        2,   15,     6},  // 6 Chengdu J-20
    {0.04, "jet_su30_sp",       3,   16,     7},  // 7 Sukhoi Su-30
    {0.04, "jet_f35_sp",        3,   18,    10},  // 8 F-35 Lightning
    {0.00, "jet_f35_sp",       -1,   -1,    -1},  // 9 AH-1 Cobra
    {0.00, "jet_f5_sp",        -1,   -1,    -1},  // 10 Mil Mi-24
}};

// The throttle's ten cruise speeds, slots 1..10; the helicopters have none.
inline constexpr std::array<std::array<double, 10>, kAircraft> kSpeedTable = {{
    {8, 8, 8, 8,  9,  9, 10, 10, 10, 10},
    {8, 8, 8, 9, 10, 12, 13, 13, 14, 14},
    {8, 9, 9, 9, 10, 11, 12, 13, 13, 14},
    {8, 9, 9, 9,  9,  9, 10, 12, 13, 14},
    {8, 9, 9, 9,  9,  9, 11, 12, 13, 14},
    {8, 9, 9, 9,  9, 10, 11, 12, 13, 14},
    {8, 9, 9, 9, 10, 11, 12, 13, 14, 14},
    {8, 9, 9, 9, 11, 12, 13, 14, 15, 16},
    {8, 9, 9, 9, 11, 12, 13, 14, 15, 16},
    {0, 0, 0, 0,  0,  0,  0,  0,  0,  0},
    {0, 0, 0, 0,  0,  0,  0,  0,  0,  0},
}};

struct BoostRow {
    double increment;  // added to the boost amount every tick
    int duration;      // frames from the tap to the end of the boost
    int cooldown;      // frames of rest after it
};
// Aircraft 0 and the helicopters have no boost (duration 0).
inline constexpr std::array<BoostRow, kAircraft> kBoostTable = {{
    {0.0,   0,   0},
    {0.1, 180, 700},
    {0.1, 190, 650},
    {0.2, 220, 600},
    {0.3, 240, 550},
    {0.4, 280, 500},
    {0.5, 300, 450},
    {0.6, 400, 400},
    {0.9, 500, 300},
    {0.0,   0,   0},
    {0.0,   0,   0},
}};
// clang-format on

// The selected aircraft as a table index; anything outside 0..10 reads as 0
// so a damaged record can never index past the tables.
int aircraft_index(double air_select);

}  // namespace sortie
