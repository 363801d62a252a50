// Every save file of the game: its name, its keys with the values a new file
// gets, the global each key fills and, where the very first run differs, the
// value that global takes while the file has just been made.
//
// Writers elsewhere build their maps from these names; the start-up loader
// walks them in its own order (room_look.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

// File names other parts write by name.
inline constexpr const char* kCoinWallet = "172_uhh69.krj";
inline constexpr const char* kMissionLoadout = "457_q1.dat";
inline constexpr const char* kSelectedAircraft = "457_q2rt.dat";
inline constexpr const char* kBestScore = "457_qs0.dat";
inline constexpr const char* kSettings = "457_F4.dat";

struct SaveKey {
    std::string key;
    Value new_value;                 // what the loader writes into a new file
    Value* global = nullptr;         // none for decoys and carried keys
    std::optional<Value> first_run;  // the global's value on the run that made the file, when not new_value
    std::string global_name;         // as the dump shows it
};

struct SaveFile {
    std::string name;
    std::vector<SaveKey> keys;
    bool saved_back = false;  // the loader saves it again, unchanged, after reading it
    bool marker = false;      // an empty file whose existence alone counts; the loader never reads it
};

// Every save file: the 119 that the loader reads, and the marker files.
const std::vector<SaveFile>& save_files();
// nullptr for a name that is not a save file of the game.
const SaveFile* find_save_file(std::string_view name);

// The aircraft records in aircraft index order (0..10).
const std::string& aircraft_file(int index);

// Level records: jet levels 1..77, helicopter levels 1..10.
std::string jet_level_file(int n);
std::string heli_level_file(int n);
// The digits 123 followed by the level number: 1231, 12310, 12377.
double completion_marker(int n);

// The old-record repair of a jet level whose record has no level score.
struct LevelRepair {
    double marker = 0;          // the "sub_scor0" the repaired file gets
    bool zero_globals = false;  // the level's globals drop to 0 at once as well
};
std::optional<LevelRepair> jet_level_repair(int n);

// Every save-fed global by its name, for the dump.
struct NamedGlobal {
    std::string name;
    Value* global;
};
std::vector<NamedGlobal> save_fed_globals();

class Game;
// Saves the coin wallet whole, now: the balance and the wallet counter.
bool write_coin_wallet(Game& g);

}  // namespace sortie
