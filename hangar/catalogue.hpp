// The eleven aircraft by aircraft index: what the hangar shows of each and
// what it costs. Record files, owned-flag keys and starting stats live in the
// save-file catalogue (shell/save_files.cpp), which the loader also uses, so
// the two can never disagree.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "hangar/kinds.hpp"
#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

class FileStore;
class Game;

inline constexpr int kCobra = 9;
inline constexpr int kMi24 = 10;
inline constexpr int kF5 = 0;
inline constexpr int kF4 = 1;

struct AircraftRow {
    const char* title;
    bool helicopter;
    std::string_view panel;  // the aircraft panel object
    const char* picture;  // the panel's picture
    int price;            // coins; 0: never sold
    double title_x;
    // The fixed figures at (862, 219), (127, 164), (127, 192), (127, 215),
    // (127, 240) and (127, 264).
    std::array<int, 6> figures;
};

// clang-format off
inline constexpr std::array<AircraftRow, kAircraftCount> kCatalogue = {{
    // title             heli   panel                    picture              price  title x  figures
    {"Northrop F-5",     false, kinds::kF5Panel,         "hangar_f5_sp",      0,     738, {0, 40, 0, 5, 100, 0}},
    {"F-4 Phantom",      false, kinds::kF4Panel,         "hangar_f4_sp",      10000, 738, {1, 60, 1, 8,  90, 0}},
    {"Mirage 2000",      false, kinds::kMirage2000Panel, "hangar_m2000_sp",   20000, 740, {1, 60, 1, 8,  90, 0}},
    {"Mig-29",           false, kinds::kMig29Panel,      "hangar_mig29_sp",   26000, 768, {1, 60, 1, 8,  90, 1}},
    {"Typhoon",          false, kinds::kTyphoonPanel,    "hangar_typhoon_sp", 31000, 750, {1, 60, 1, 8,  90, 1}},
    {"F-14 Tomcat",      false, kinds::kF14Panel,        "hangar_f14_sp",     40000, 738, {1, 60, 1, 8,  90, 2}},
    {"Chengdu J-20",     false, kinds::kJ20Panel,        "hangar_j20_sp",     50000, 738, {0, 40, 0, 5, 100, 2}},
    {"Sukhoi Su-30",     false, kinds::kSu30Panel,       "hangar_su30_sp",    60000, 738, {1, 60, 1, 8,  90, 3}},
    {"F-35 Lightning",   false, kinds::kF35Panel,        "hangar_f35_sp",     75000, 736, {1, 60, 1, 8,  90, 3}},
    {"AH-1 Cobra",       true,  kinds::kCobraPanel,      "hangar_cobra_sp",   20000, 748, {1, 60, 1, 8,  90, 1}},
    {"Mil Mi-24",        true,  kinds::kMi24Panel,       "hangar_mi24_sp",    35000, 763, {1, 60, 1, 8,  90, 1}},
}};
// clang-format on

// The seven stats of one aircraft, as one aircraft record holds them.
struct Stats {
    double speed = 0, bombs = 0, rockets = 0, gun = 0, guided = 0, cluster = 0, health = 0;
};
enum class Stat { Speed, Bombs, Rockets, Gun, Guided, Cluster, Health };
double& stat_of(Stats& s, Stat k);
double stat_of(const Stats& s, Stat k);

bool owned(int index);  // the owned flag as the last state reload left it
// The stats as the last state reload left them in the globals.
Stats held_stats(int index);
// The stats as the aircraft record on disk holds them now: a change saved a
// moment ago is there before the reload has brought it into the globals.
// A record that cannot be read gives the held stats.
Stats saved_stats(FileStore& store, int index);
// The owned flag on disk (the held one when the record cannot be read).
bool saved_owned(FileStore& store, int index);
const std::string& owned_key(int index);

// Saves the aircraft record whole: the stats given, the owned flag 1 and
// the two constant keys. "Damage0" carries `damage0`. The Cobra carries no
// cluster bombs, whatever it is given.
void save_aircraft_record(FileStore& store, int index, const Stats& s, double damage0);
void save_selected_aircraft(FileStore& store, int index);

// The aircraft whose panel exists, if any.
std::optional<int> shown_aircraft(Game& g);

// The loader again, `frames` from now: the hangar starter keeps the count so
// that the reload outlives the button that asked for it.
void state_reload_later(Game& g, int frames);
void create_loader_if_none(Game& g);

// The coin-shortage notice, unless one is up.
void coin_shortage(Game& g);

void play_hangar_sound(Game& g, const char* name);

}  // namespace sortie
