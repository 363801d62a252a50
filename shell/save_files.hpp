// Every save file of the game: its name, its keys with the values a new file
// gets, the global each key fills and, where the very first run differs, the
// value that global takes while the file has just been made.
//
// Every save goes through the writers at the end of this header, which check
// what they are given against this table; the start-up loader walks the
// table in its own order (state_loader.cpp).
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

// ---- writing ---------------------------------------------------------------
// The one way into a save file: every writer below, the save-back included,
// ends in one function, and the named writers take their file's keys from
// the table above, in the order of its rows, with the decoys the write asks
// for. A map that names a file or a key the table above does not have is a
// mistake in the caller: a debug build stops on it, a release build says so
// and saves what it was given.

class FileStore;
class Game;

// Decoys the game's writers put beside the real keys of any file; nothing
// decides on them.
inline constexpr const char* kDecoyStarKey = "Damage1_star";
inline constexpr const char* kDecoyTargetsKey = "Targets";

// Which decoys a write puts beside a file's real keys. The writers of one
// file have always differed here; every shape loads the same. AsLoaded is
// the save-back's: a map just read from the file goes back as it came, its
// keys and decoys the ones on disk, which an old file may spell its own way.
enum class Decoys { StarAndTargets, Targets, None, AsLoaded };
using WalletDecoys = Decoys;

// Replaces save file `name` whole with `values`, and the decoys asked for.
bool write_save(FileStore& store, std::string_view name, const ValueMap& values);
bool write_save(FileStore& store, std::string_view name, ValueMap values, Decoys decoys);
// Saves file `name` from the globals its keys feed, as they stand now; a key
// that feeds none (a decoy) takes its new-file value.
bool write_from_globals(FileStore& store, std::string_view name);
// Saves a map just loaded from file `name` straight back, as it came
// (write_save with Decoys::AsLoaded).
bool save_back(FileStore& store, std::string_view name, const ValueMap& loaded);
// Leaves marker file `name`: its existence alone counts.
bool write_marker(FileStore& store, std::string_view name);
// The marker an account adjustment with this code leaves once applied: the
// code's digits and ".dat" (so "restreco.dat" aside, markers of that shape
// are the adjustments').
std::string adjustment_marker(long long code);

// The keys of `values` that file `name` has no row for, the decoys aside;
// every key for a name that is not a save file (or is a marker).
std::vector<std::string> unknown_save_keys(std::string_view name, const ValueMap& values);

struct WalletSave {
    // The balance saved; by default the coins in memory (coin1). A balance
    // given here goes into coin1 too, so that no later write from memory
    // takes it back before the next load.
    std::optional<double> coins{};
    // The wallet counter saved; by default coin2. Given here it goes to the
    // file only: memory keeps its count until the next load, as it always has.
    std::optional<double> counter{};
    WalletDecoys decoys = WalletDecoys::StarAndTargets;
};

// Saves the coin wallet whole, now: the balance and the wallet counter.
bool write_coin_wallet(FileStore& store, const WalletSave& w = {});
bool write_coin_wallet(Game& g, const WalletSave& w = {});

// ---- one writer per file ------------------------------------------------------
// Each file below is saved by its writer here and nowhere else. The writers
// save the file only: the callers keep their globals as they always have.

// "usse.dat": the account's id on the game server, 0 for none. Saved as it
// is given: an id the server answered as a text stays a text.
bool write_user_id(FileStore& store, const Value& id);
// "457_pro_name.dat": the profile name, "" for none.
bool write_profile_name(FileStore& store, const std::string& name);
// "457_pro_name2.dat": the extra avatars bought.
bool write_avatars_unlocked(FileStore& store);

// "457_pro.dat": the avatar chosen and where the picker's tick stands; by
// default what a new file holds.
struct AvatarSave {
    Value avatar = 0;
    Value tick_x = 10;
    Value tick_y = 10;
};
bool write_avatar(FileStore& store, const AvatarSave& a = {});

// "457_qs0.dat": the endless mode's best score and the two numbers kept
// beside it; by default the figures of a fresh account.
struct BestScoreSave {
    Value score = 0;
    Value second = 100;  // "Damage_su_25"
    Value third = 100;   // "Damage_su_26"
    Decoys decoys = Decoys::StarAndTargets;
};
bool write_best_score(FileStore& store, const BestScoreSave& s = {});

// An aircraft's record, aircraft_file(index): its stats and whether it is
// owned, under the owned-flag key its record has always had.
struct AircraftRecord {
    Value damage0 = 0;  // "Damage0": a copy of a bomb count nothing reads back
    Value speed, bombs, rockets, gun, guided, cluster, hit_points;
    Value owned = 1;
    Decoys decoys = Decoys::StarAndTargets;
};
bool write_aircraft_record(FileStore& store, int index, const AircraftRecord& r);
// The key of the owned flag in aircraft `index`'s record.
const std::string& aircraft_owned_key(int index);

// "457_q2rt.dat": the aircraft flown, by index.
bool write_selected_aircraft(FileStore& store, double index);
// "pos23.dat": the total of stars earned.
bool write_total_stars(FileStore& store, const Value& stars);
// "rank.dat": the rate-the-game reward has been given.
bool write_rating_rewarded(FileStore& store);
// "hardd.dat": the difficulty chosen, 1 easy, 2 hard, 3 very hard.
bool write_difficulty(FileStore& store, double hard);
// "tut.dat": the tutorial stage reached, 0..7.
bool write_tutorial_stage(FileStore& store, const Value& stage);

}  // namespace sortie
