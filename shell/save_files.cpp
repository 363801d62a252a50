/*
 * Gathers the save-file tables into one catalogue and sends writes to the FileStore after checking
 * them against it. build_catalogue() runs once, on the first call of save_files(), and lists files
 * by first mention: keyed files, aircraft, jet levels, helicopter levels, stories, then markers. A
 * named writer passes bare values to write_rows(), which pairs them by position with the file's
 * rows; write_file() then adds decoys, checks the name and keys, and saves. The order of a file's
 * rows is therefore part of its writer's contract. Keys hold pointers to the game's globals, so
 * write_from_globals() and the dump see current values, and write_coin_wallet() is the one writer
 * here that changes a global.
 */
#include "shell/save_files.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "engine/file_store.hpp"
#include "engine/game.hpp"

namespace sortie {
namespace {

// A global's address with its name, so a row names what it fills once.
#define G(g) &g, #g

// Has to stay above kKeyRows: constants of one source file are initialised from top to bottom, and
// the rows copy this value.
const Value kDecoyTargets = "Buildings";  // decoy keys: nothing decides on them
const Value kDecoyStar = 3;

// One key of one file. Rows sharing a file name are merged into one SaveFile, and their order here
// is the order in which write_rows() hands out values.
struct KeyRow {
    const char* file;
    const char* key;
    Value new_value;
    // Null for a row that feeds no global. Together with a decoy's name, null is what makes
    // write_rows() skip the row; a row named "Targets" that has a global is a real key.
    Value* global;
    // Must not be null, since it becomes a std::string; rows without a global give "" instead.
    const char* global_name;
    std::optional<Value> first_run;  // {}: the same as the new file
};

// Files with their own keys, one row per key, keys in the order their new
// file is written.
const KeyRow kKeyRows[] = {
    // file                 key               new file       global                 first run
    {"usse.dat",            "pos",            0,             G(user_idd),           {}},
    {"rec.dat",             "pos",            0,             G(reco),               {}},
    {"gift1.dat",           "pos",            0,             G(gift22),             {}},
    {"tut.dat",             "tutt",           4,             G(tuto),               {}},
    {"arownd.dat",          "pos",            0,             G(arowndd),            {}},
    {"rank.dat",            "pos",            0,             G(rrank),              {}},
    {"pos.dat",             "pos",            0,             G(pos_m),              {}},
    {"pos23.dat",           "pos23",          0,             G(sub_score),          {}},
    {"hardd.dat",           "hard",           1,             G(hard_level),         {}},
    {"457_pro_name2.dat",   "Damage_su_24",   0,             G(profile_name2),      {}},
    {"457_pro_name2.dat",   "Targets",        kDecoyTargets, nullptr, "",           {}},
    {"457_pro_name.dat",    "Damage_su_24",   "",            G(profile_name),       {}},
    {"457_pro_name.dat",    "Targets",        kDecoyTargets, nullptr, "",           {}},
    {"457_pro.dat",         "Damage_su_24",   0,             G(profile_avatar),     {}},
    {"457_pro.dat",         "Targets",        10,            G(profile_avatar2),    {}},
    {"457_pro.dat",         "Targets1",       10,            G(profile_avatar3),    {}},
    {"457_qs0.dat",         "Damage_su_24",   0,             G(rec1),               {}},
    {"457_qs0.dat",         "Damage_su_25",   100,           G(rec2),               -10},
    {"457_qs0.dat",         "Damage_su_26",   100,           G(rec3),               -100},
    {"457_qs0.dat",         "Targets",        kDecoyTargets, nullptr, "",           {}},
    {"457_q2rt.dat",        "Damage_su_f5",   0,             G(air_select),         {}},
    {"172_uhh69.krj",       "Damage_su_24",   5000,          G(coin1),              {}},
    {"172_uhh69.krj",       "Damage_su_25",   -10,           G(coin2),              {}},
    {"172_uhh69.krj",       "Targets",        kDecoyTargets, nullptr, "",           {}},
    {"457_q1.dat",          "Damage0",        0,             G(air_select1),        {}},
    {"457_q1.dat",          "Damage1",        8,             G(speed_p),            {}},
    {"457_q1.dat",          "Damage2",        3,             G(number_bomb1),       2},
    {"457_q1.dat",          "Damage3",        3,             G(number_racket1),     2},
    {"457_q1.dat",          "Damage4",        50,            G(number_terbar),      {}},
    {"457_q1.dat",          "Damage5",        0,             G(number_hdraket),     {}},
    {"457_q1.dat",          "Damage6",        0,             G(bomb_khosh),         {}},
    {"457_q1.dat",          "joon",           60,            G(joonn),              50},
    {"457_q1.dat",          "Damage1_star",   kDecoyStar,    nullptr, "",           {}},
    {"457_q1.dat",          "Targets",        kDecoyTargets, nullptr, "",           {}},
    {"457_F4.dat",          "sound_v",        1,             G(sound_vulom),        {}},
    {"457_F4.dat",          "music_v",        1,             G(music_vulom),        {}},
    {"457_F4.dat",          "sound_v_x",      540,           G(sound_vulom_x),      {}},
    {"457_F4.dat",          "music_v_x",      540,           G(music_vulom_x),      {}},
    {"457_F4.dat",          "target",         0,             G(target_visible),     {}},
    {"457_F4.dat",          "zoom",           1,             G(zoom_on_off),        {}},
    {"posh.dat",            "pos",            0,             G(pos_mh),             {}},
};

#undef G

// The files the loader saves again, unchanged, right after reading them.
const char* const kSavedBack[] = {
    "usse.dat", "rec.dat", "gift1.dat", "tut.dat", "arownd.dat", "rank.dat", "pos.dat", "pos23.dat",
    "hardd.dat", "457_pro_name2.dat", "457_pro_name.dat", "457_pro.dat", "457_qs0.dat", "457_q2rt.dat",
    "457_F4.dat", "posh.dat",
};

// Aircraft records, new-file values. The owned-flag key is a different name in
// some records; five of them reuse "Damage_su_24".
struct AircraftRow {
    int index;
    const char* file;
    // Key names only need to be unique within one file, so the repeated "Damage_su_24" causes no
    // clash.
    const char* owned_key;
    // Only the name shown for the owned flag; the value itself lives in the level_air member of
    // the aircraft's globals.
    const char* owned_global;
    // Appended to each stat's base name to form the shown name: "speed_p" and "_f5" give
    // "speed_p_f5".
    const char* suffix;
    double speed, bombs, rockets, gun, guided, cluster, hit_points, owned;
};
// The index column decides which globals and which lookup slot a row belongs to; the row order
// only sets where the file stands in the catalogue.
const AircraftRow kAircraft[] = {
    // idx file                owned-flag key      owned global        suffix    spd bmb rkt  gun gd cl  hp own
    {0,  "457_q2.dat",      "Damage_su_f5",     "level_air_f5",     "_f5",    8,  2,  2,  50, 0, 0,  40, 1},
    {1,  "457_q6.dat",      "Damage_su_f4",     "level_air_f4",     "_f4",    6,  3,  3,  50, 0, 1,  40, 0},
    {2,  "457_q7.dat",      "Damage_meraj",     "level_air_mer",    "_mj",    7,  3,  3, 100, 1, 1,  60, 0},
    {3,  "457_qmig.dat",    "Damage_su_mig29",  "level_air_mig29",  "_mg",    6,  3,  4, 100, 1, 2,  60, 0},
    {4,  "457_qsu24.dat",   "Damage_su_24",     "level_air_su_24",  "_24",    7,  4,  4,  50, 2, 2,  60, 0},
    {5,  "457_qf14.dat",    "Damage_su_2f14",   "level_air_f14",    "_14",    7,  4,  5,  50, 2, 3,  80, 0},
    {6,  "457_qfa10.dat",   "Damage_su_24",     "level_air_a10",    "_a10",   6,  4,  6,  50, 2, 2,  60, 0},
    {7,  "457_qf16.dat",    "Damage_su_24",     "level_air_f16",    "_f16",   7,  4,  5,  50, 2, 3,  80, 0},
    {8,  "457_qf313.dat",   "Damage_su_24",     "level_air_f313",   "_f313",  8,  5,  6, 100, 4, 5, 100, 0},
    {9,  "457_qfkobra.dat", "Damage_su_24",     "level_air_kobra",  "_kobra", 8,  5,  6, 100, 4, 5, 100, 0},
    {10, "457_qfmil24.dat", "Damage_su_24",     "level_air_mi24",   "_mi24",  9,  0,  6, 100, 5, 5, 100, 0},
};

// The stats globals on the run that made the record, where they differ from
// the file; the game has always started these aircraft so.
using Diff = std::optional<double>;
// A sparse overlay on kAircraft, matched by index. An empty field means the global starts at the
// new file's value, while a 0 is a real difference.
struct AircraftFirstRun {
    int index;
    Diff speed, bombs, rockets, gun, guided, cluster, hit_points;
};
// For example, aircraft 9 gets a new file with 5 bombs, but its bomb global is 0 on the run that
// makes the file. Its guided count is {}, so both are 4.
const AircraftFirstRun kAircraftFirstRun[] = {
    // idx speed bombs rockets gun  guided cluster hp
    {2,  {},   {},   {},     50,  {},    {},     {}},
    {8,  7,    {},   {},     {},  {},    {},     90},
    {9,  7,    0,    8,      200, {},    0,      90},
    {10, {},   {},   8,      200, 3,     0,      90},
};

// Jet levels 1..16 have names of their own; later ones follow a rule.
const char* const kJetLevelFiles[16] = {
    "457_F5.dat",  "457_F7.dat",  "457_F9.dat",  "457_F12.dat", "457_F14.dat", "457_F16.dat",
    "457_F15.dat", "457_F17.dat", "457_F19_9.dat", "457_F21.dat", "457_F23.dat", "457_F25.dat",
    "457_F26.dat", "457_F29.dat", "457_F30.dat", "457_F32.dat",
};

// Which jet levels get the old-record repair, and the marker it writes.
// Levels 1, 33..44, 68..77 and every helicopter level have none.
struct RepairRow {
    // Both ends are included, and the ranges must not overlap because the first match wins.
    int first, last;
    // When true the marker is completion_marker(n), so level 45 gets 12345.
    bool own_marker;    // false: marker 0
    bool zero_globals;  // level 3 has always dropped its globals too; kept
};
const RepairRow kRepairs[] = {
    // levels   own marker  zero globals
    {2,  2,     true,       false},
    {3,  3,     true,       true},
    {4,  30,    true,       false},
    {31, 32,    false,      false},
    {45, 67,    true,       false},
};

// The three globals of a story, saved under the same star keys that the level files use: win as
// "star1", num as "star2" and gol as "star3".
struct StoryRow {
    const char* file;
    const char* prefix;
    Value* win;
    Value* num;
    Value* gol;
};
const StoryRow kStories[] = {
    {"arvand.dat", "arvand", &arvand_win, &arvand_num, &arvand_gol},
    {"bagdad.dat", "bagdad", &bagdad_win, &bagdad_num, &bagdad_gol},
    {"oserak.dat", "oserak", &oserak_win, &oserak_num, &oserak_gol},
};

// The throttle hints' "seen once" markers (jet, helicopter), and the mark of
// the account's score reset having been done.
const char* const kMarkers[] = {"hil_tot2.dat", "hil_tot.dat", "restreco.dat"};

// Finds the entry or appends an empty one, which is how rows spread over several tables meet in
// one SaveFile. The reference lasts only until the next call, since appending may move the
// vector's elements.
SaveFile& file_named(std::vector<SaveFile>& files, const std::string& name) {
    for (auto& f : files)
        if (f.name == name) return f;
    // A misspelt name in kSavedBack would land here and add a keyless file, so the names there
    // must match the key rows exactly.
    return files.emplace_back(SaveFile{name, {}, false, false});
}

// Tables are visited in a fixed order and the flags come last, so the names in kSavedBack find
// their files already present, while the marker files are new and stay without keys.
std::vector<SaveFile> build_catalogue() {
    std::vector<SaveFile> files;
    for (const auto& r : kKeyRows) {
        // SaveKey takes first_run before global_name, the reverse of KeyRow, so the last two
        // values change places here.
        SaveKey k{r.key, r.new_value, r.global, r.first_run, r.global_name};
        file_named(files, r.file).keys.push_back(std::move(k));
    }
    for (const auto& r : kAircraft) {
        // A reference, not a copy: the keys below keep addresses of its members, which have to
        // outlive the catalogue.
        AircraftGlobals& a = aircraft[r.index];
        // Stays null for aircraft without a first-run row, and first() then returns nothing for
        // every stat.
        const AircraftFirstRun* fr = nullptr;
        for (const auto& d : kAircraftFirstRun)
            if (d.index == r.index) fr = &d;
        // Picks one column of the first-run row by member pointer. It tests whether the optional
        // is filled, not its number, so the 0 bombs of aircraft 9 come through as a value.
        auto first = [&](Diff AircraftFirstRun::*m) -> std::optional<Value> {
            if (fr && (fr->*m)) return Value(*(fr->*m));
            return std::nullopt;
        };
        std::string s = r.suffix;
        // Stays valid for the rest of this pass because no further file_named() call is made
        // before the last key is added.
        SaveFile& f = file_named(files, r.file);
        // "Damage0" is a copy of the bomb count that nothing reads back.
        f.keys.push_back({"Damage0", 0, nullptr, {}, ""});
        // From here to the owned flag, the order must match the value list in
        // write_aircraft_record(), which starts with "Damage0". A swapped pair would save one stat
        // under another's key with no complaint.
        f.keys.push_back({"Damage1", r.speed, &a.speed_p, first(&AircraftFirstRun::speed), "speed_p" + s});
        f.keys.push_back({"Damage2", r.bombs, &a.number_bomb1, first(&AircraftFirstRun::bombs), "number_bomb1" + s});
        f.keys.push_back(
            {"Damage3", r.rockets, &a.number_racket1, first(&AircraftFirstRun::rockets), "number_racket1" + s});
        f.keys.push_back({"Damage4", r.gun, &a.number_terbar, first(&AircraftFirstRun::gun), "number_terbar" + s});
        f.keys.push_back(
            {"Damage5", r.guided, &a.number_hdraket, first(&AircraftFirstRun::guided), "number_hdraket" + s});
        f.keys.push_back({"Damage6", r.cluster, &a.bomb_khosh, first(&AircraftFirstRun::cluster), "bomb_khosh" + s});
        f.keys.push_back({"joon", r.hit_points, &a.joonn, first(&AircraftFirstRun::hit_points), "joonn" + s});
        // No first-run value: ownership starts as the new file has it, 1 for aircraft 0 and 0 for
        // the others.
        f.keys.push_back({r.owned_key, r.owned, &a.level_air, {}, r.owned_global});
        f.keys.push_back({"Damage1_star", kDecoyStar, nullptr, {}, ""});
        f.keys.push_back({"Targets", kDecoyTargets, nullptr, {}, ""});
    }
    // Adds one level record. With all_stars false the "star2" and "star3" keys are left out, and
    // since they then have no row, a checked write naming them would be reported.
    auto level_file = [&](const std::string& name, LevelGlobals& g, const std::string& prefix, bool all_stars) {
        SaveFile& f = file_named(files, name);
        f.keys.push_back({"star1", 0, &g.esy, {}, prefix + "_esy"});
        if (all_stars) {
            f.keys.push_back({"star2", 0, &g.hard, {}, prefix + "_hard"});
            f.keys.push_back({"star3", 0, &g.vary_hard, {}, prefix + "_vary_hard"});
        }
        f.keys.push_back({"sub_scor", 0, &g.sub_score, {}, prefix + "_sub_score"});
        f.keys.push_back({"sub_scor0", 0, &g.sub_score0, {}, prefix + "_sub_score0"});
    };
    // Levels count from 1 and index the globals directly, so level[0] is not tied to any file.
    for (int n = 1; n <= kJetLevels; ++n) level_file(jet_level_file(n), level[n], "level" + std::to_string(n), true);
    // Helicopter level 1 is flown on easy only: its record keeps one star key.
    for (int n = 1; n <= kHeliLevels; ++n)
        level_file(heli_level_file(n), levelh[n], "levelh" + std::to_string(n), n != 1);
    for (const auto& s : kStories) {
        SaveFile& f = file_named(files, s.file);
        std::string p = s.prefix;
        f.keys.push_back({"star1", 0, s.win, {}, p + "_win"});
        f.keys.push_back({"star2", 0, s.num, {}, p + "_num"});
        f.keys.push_back({"star3", 0, s.gol, {}, p + "_gol"});
    }
    // Only sets a flag on files the key rows have already made; the coin wallet and "457_q1.dat"
    // are keyed files left out of it.
    for (const char* name : kSavedBack) file_named(files, name).saved_back = true;
    // These names occur in no other table, so each adds a new entry at the end, with no keys.
    for (const char* name : kMarkers) file_named(files, name).marker = true;
    return files;
}

}  // namespace

// The list is const after its first build, so pointers from find_save_file() and to its keys stay
// good while the program runs.
const std::vector<SaveFile>& save_files() {
    static const std::vector<SaveFile> files = build_catalogue();
    return files;
}

// A linear search with an exact, case-sensitive match; marker files are found too, so a caller
// that needs a keyed file must look at the marker flag.
const SaveFile* find_save_file(std::string_view name) {
    for (const auto& f : save_files())
        if (f.name == name) return &f;
    return nullptr;
}

// The names are placed by index once, on the first call. An index outside the array makes at()
// throw std::out_of_range, and a negative one does too, as it turns into a huge unsigned number.
const std::string& aircraft_file(int index) {
    static const std::array<std::string, kAircraftCount> names = [] {
        std::array<std::string, kAircraftCount> n;
        for (const auto& r : kAircraft) n[r.index] = r.file;
        return n;
    }();
    return names.at(index);
}

// From level 17 on the number in the name is the level plus 16: level 17 is "457_FA33.dat" and
// level 77 is "457_FA93.dat". The range is not checked here, so level 0 yields "457_FA16.dat", a
// name the catalogue does not have.
std::string jet_level_file(int n) {
    if (n >= 1 && n <= 16) return kJetLevelFiles[n - 1];
    return "457_FA" + std::to_string(n + 16) + ".dat";
}

std::string heli_level_file(int n) { return "457_ha" + std::to_string(n) + "_3.dat"; }

// Joined as text because the level may have one digit or two, so no single multiplier would fit: 5
// gives 1235 and 45 gives 12345.
double completion_marker(int n) { return std::stod("123" + std::to_string(n)); }

// An empty result and a marker of 0 mean different things: level 31 has a repair that writes 0,
// level 40 has no repair. Level 3 gives marker 1233 with zero_globals set.
std::optional<LevelRepair> jet_level_repair(int n) {
    for (const auto& r : kRepairs)
        if (n >= r.first && n <= r.last) return LevelRepair{r.own_marker ? completion_marker(n) : 0.0, r.zero_globals};
    return std::nullopt;
}

// Follows catalogue order and leaves out keys that feed no global. The pointers lead to the live
// globals, so a caller reads values as they are then, not as they were when the list was made.
std::vector<NamedGlobal> save_fed_globals() {
    std::vector<NamedGlobal> out;
    for (const auto& f : save_files())
        for (const auto& k : f.keys)
            if (k.global) out.push_back({k.global_name, k.global});
    return out;
}

std::vector<std::string> unknown_save_keys(std::string_view name, const ValueMap& values) {
    std::vector<std::string> unknown;
    const SaveFile* f = find_save_file(name);
    for (const auto& [key, value] : values) {
        // Decoys pass for any keyed file, even one without a decoy row. That lets the wallet be
        // saved with "Damage1_star", for which it has no row. Marker files and unknown names get
        // no such allowance.
        if (f && !f->marker && (key == kDecoyStarKey || key == kDecoyTargetsKey)) continue;
        bool known = false;
        if (f)
            for (const auto& k : f->keys) known = known || k.key == key;
        if (!known) unknown.push_back(key);
    }
    return unknown;
}

namespace {

// A writer handed a file or a key the table does not know: the caller has a
// typo, or a new key went in without its row.
void complain(std::string_view name, const std::string& what) {
    // The name is a string_view and may lack a closing zero, so its length is passed along with
    // the pointer.
    std::fprintf(stderr, "sortie: a save of \"%.*s\": %s\n", static_cast<int>(name.size()), name.data(),
                 what.c_str());
#ifndef NDEBUG
    std::abort();
#endif
}

void check_known(std::string_view name, const ValueMap& values, bool marker) {
    // Three things must hold: the name is in the catalogue, its kind matches the kind of write,
    // and no key is unknown. Otherwise the message gives the first failing reason in that order,
    // followed by the unknown keys.
    const SaveFile* f = find_save_file(name);
    std::vector<std::string> unknown = unknown_save_keys(name, values);
    if (f && f->marker == marker && unknown.empty()) return;
    std::string what = f ? (f->marker == marker ? "keys it has no row for:" : "the wrong kind of write") : "not a save file";
    for (const auto& k : unknown) what += " \"" + k + "\"";
    complain(name, what);
}

ValueMap with_decoys(ValueMap m, Decoys d) {
    // Assignment replaces a value already held under that key, so a file with a real key of this
    // name must not ask for the decoy.
    if (d == Decoys::StarAndTargets) m[kDecoyStarKey] = kDecoyStar;
    if (d == Decoys::StarAndTargets || d == Decoys::Targets) m[kDecoyTargetsKey] = kDecoyTargets;
    return m;
}

// A row that only fills a decoy: no global, and a decoy's name.
bool is_decoy(const SaveKey& k) { return !k.global && (k.key == kDecoyStarKey || k.key == kDecoyTargetsKey); }

// Every write of a save file of the table ends here, and only here: the
// named writers, the loader's new files and repairs, and the save-backs. A
// map saved back as it was loaded is not checked against the rows: an old
// file keeps its own spelling of its keys.
bool write_file(FileStore& store, std::string_view name, ValueMap values, Decoys decoys) {
    if (decoys == Decoys::AsLoaded) {
        // The empty map leaves only the name and the kind of file to be checked, so an old file's
        // unusual keys cause no complaint.
        check_known(name, {}, false);
    } else {
        // Decoys go in before the check, so what is checked is exactly what is saved. A complaint
        // does not stop the save in a release build.
        values = with_decoys(std::move(values), decoys);
        check_known(name, values, false);
    }
    return store.save(name, values);
}

// A named writer's values, in the order of the file's rows: every row but
// its decoys gets one.
bool write_rows(FileStore& store, std::string_view name, std::initializer_list<Value> values, Decoys decoys) {
    ValueMap m;
    // Values are matched purely by position. Aircraft "Damage0" feeds no global but does not have
    // a decoy's name, so it still uses up one value.
    auto v = values.begin();
    if (const SaveFile* f = find_save_file(name))
        for (const auto& k : f->keys)
            if (!is_decoy(k) && v != values.end()) m[k.key] = *v++;
    // Sizes differ when there are more values than rows to take them, or when the name is unknown
    // and the map stayed empty.
    if (m.size() != values.size()) complain(name, "a writer's values do not match the file's rows");
    return write_file(store, name, std::move(m), decoys);
}

}  // namespace

bool write_save(FileStore& store, std::string_view name, const ValueMap& values) {
    // Takes the caller's map as complete: decoys already in it are kept and none are added.
    return write_file(store, name, values, Decoys::None);
}

bool write_save(FileStore& store, std::string_view name, ValueMap values, Decoys decoys) {
    return write_file(store, name, std::move(values), decoys);
}

bool write_from_globals(FileStore& store, std::string_view name) {
    ValueMap m;
    if (const SaveFile* f = find_save_file(name))
        for (const auto& k : f->keys) m[k.key] = k.global ? *k.global : k.new_value;
    // Decoys::None because decoy rows were copied above with the other keys; a file without decoy
    // rows is saved without decoys.
    return write_file(store, name, std::move(m), Decoys::None);
}

bool save_back(FileStore& store, std::string_view name, const ValueMap& loaded) {
    return write_file(store, name, loaded, Decoys::AsLoaded);
}

std::string adjustment_marker(long long code) { return std::to_string(code) + ".dat"; }

namespace {

// Accepts one or more decimal digits followed by ".dat". No file in the catalogue has a name of
// that shape, so the shortcut in write_marker() cannot let a keyed file through.
bool is_adjustment_marker(std::string_view name) {
    constexpr std::string_view kTail = ".dat";
    // The size test rejects a bare ".dat", which would otherwise pass the digit loop with nothing
    // to look at.
    if (name.size() <= kTail.size() || !name.ends_with(kTail)) return false;
    for (char c : name.substr(0, name.size() - kTail.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool write_marker(FileStore& store, std::string_view name) {
    // Adjustment codes are open-ended and have no catalogue entry, so they are recognised by
    // shape; other names must be listed as markers.
    if (!is_adjustment_marker(name)) check_known(name, {}, true);
    return store.save_marker(name);
}

bool write_coin_wallet(FileStore& store, const WalletSave& w) {
    // Memory is updated before the write and whatever its result, so a failed save still leaves
    // the new balance in coin1.
    if (w.coins) coin1 = *w.coins;
    // Held in a local, so a counter given by the caller reaches the file while coin2 keeps its
    // value.
    const Value counter = w.counter ? Value(*w.counter) : coin2;
    return write_rows(store, kCoinWallet, {coin1, counter}, w.decoys);
}

bool write_coin_wallet(Game& g, const WalletSave& w) { return write_coin_wallet(g.store(), w); }

bool write_user_id(FileStore& store, const Value& id) { return write_rows(store, "usse.dat", {id}, Decoys::None); }

bool write_profile_name(FileStore& store, const std::string& name) {
    return write_rows(store, "457_pro_name.dat", {name}, Decoys::Targets);
}

// The saved 1 stands against the 0 of a new file.
bool write_avatars_unlocked(FileStore& store) {
    return write_rows(store, "457_pro_name2.dat", {1}, Decoys::Targets);
}

bool write_avatar(FileStore& store, const AvatarSave& a) {
    // Decoys::None is essential here: "Targets" is a real key of this file and holds tick_x, so
    // the decoy would overwrite it with text.
    return write_rows(store, "457_pro.dat", {a.avatar, a.tick_x, a.tick_y}, Decoys::None);
}

bool write_best_score(FileStore& store, const BestScoreSave& s) {
    return write_rows(store, kBestScore, {s.score, s.second, s.third}, s.decoys);
}

// Needed because the key differs between aircraft: index 0 uses "Damage_su_f5" and index 6
// "Damage_su_24". An index out of range throws, as in aircraft_file().
const std::string& aircraft_owned_key(int index) {
    static const std::array<std::string, kAircraftCount> keys = [] {
        std::array<std::string, kAircraftCount> k;
        for (const auto& r : kAircraft) k[r.index] = r.owned_key;
        return k;
    }();
    return keys.at(index);
}

bool write_aircraft_record(FileStore& store, int index, const AircraftRecord& r) {
    // Nine values for the nine rows that are not decoys, in the order build_catalogue() adds them.
    // Stats the caller leaves unset are saved as default Values, since the whole record is
    // replaced.
    return write_rows(store, aircraft_file(index),
                      {r.damage0, r.speed, r.bombs, r.rockets, r.gun, r.guided, r.cluster, r.hit_points, r.owned},
                      r.decoys);
}

bool write_selected_aircraft(FileStore& store, double index) {
    // Saves both decoys although the loader's new file has only the one real key;
    // unknown_save_keys() ignores the extra two.
    return write_rows(store, kSelectedAircraft, {index}, Decoys::StarAndTargets);
}

bool write_total_stars(FileStore& store, const Value& stars) {
    return write_rows(store, "pos23.dat", {stars}, Decoys::None);
}

bool write_rating_rewarded(FileStore& store) { return write_rows(store, "rank.dat", {1}, Decoys::None); }

bool write_difficulty(FileStore& store, double hard) { return write_rows(store, "hardd.dat", {hard}, Decoys::None); }

bool write_tutorial_stage(FileStore& store, const Value& stage) {
    // The key comes from the row, spelled "tutt", so the spelling stays in one place. A new file
    // starts at stage 4, not 0.
    return write_rows(store, "tut.dat", {stage}, Decoys::None);
}

}  // namespace sortie
