// The writers every save goes through: the coin wallet's shapes, two wallet
// writes in one frame, the check against the table of save files, and no
// save made anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_store.hpp"
#include "shell_fixture.hpp"

namespace sortie::test {
namespace {

// Drives the save writers against the fixture's store and compares what file() gives back with a
// literal map, so an extra, missing or changed key fails a test. SetUp puts known values in coin1
// and coin2, the globals a wallet write falls back on, and the wallet tests count on from there.
// The table tests run their rows one after another in one store, so a row also shows that a write
// replaces what an earlier row left. The SaveKeys tests save nothing: they hand file names and
// maps to unknown_save_keys. The last test reads the source tree as text and searches it for saves
// made past the writers.
class SaveWriterTest : public ShellFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so the two balances below are the last thing written
        // before a test body starts.
        ShellFixture::SetUp();
        coin1 = 1000;
        // A counter other than 0 lets the cases tell a write that takes it from memory (-12) from
        // one that puts its own 0 in the file.
        coin2 = -12;
    }
    ValueMap wallet() { return file(kCoinWallet); }
};

// Each shape the game writes the wallet in, by the writer that uses it.
struct WalletCase {
    const char* writer;
    // A field left unset means "as it stands": coins and counter then come from coin1 and coin2,
    // and decoys means both decoy keys.
    WalletSave write;
    ValueMap saved;
    // What coin1 must hold after the write: the coins the case gives, or the 1000 it started from
    // when the case gives none.
    double coins_after;
};

// The saved maps spell out the rules. Given coins replace the balance in the file and in memory,
// while a given counter reaches the file alone. WalletDecoys::Targets drops "Damage1_star" and
// WalletDecoys::None drops both decoys. So {.coins = 4321, .counter = 0} saves 4321 and 0 with
// both decoys, and leaves coin1 at 4321 and coin2 at -12.
const WalletCase kWalletCases[] = {
    {"a balance change in play, the flight's room end",
     {},
     {{"Damage_su_24", 1000}, {"Damage_su_25", -12}, {"Damage1_star", 3}, {"Targets", "Buildings"}},
     1000},
    {"the hangar's purchases",
     {.coins = 1000},
     {{"Damage_su_24", 1000}, {"Damage_su_25", -12}, {"Damage1_star", 3}, {"Targets", "Buildings"}},
     1000},
    {"the base saved, an account credit",
     {.decoys = WalletDecoys::Targets},
     {{"Damage_su_24", 1000}, {"Damage_su_25", -12}, {"Targets", "Buildings"}},
     1000},
    {"the rival search's charge",
     {.counter = 0},
     {{"Damage_su_24", 1000}, {"Damage_su_25", 0}, {"Damage1_star", 3}, {"Targets", "Buildings"}},
     1000},
    {"the account's restore from the game server",
     {.coins = 4321, .counter = 0},
     {{"Damage_su_24", 4321}, {"Damage_su_25", 0}, {"Damage1_star", 3}, {"Targets", "Buildings"}},
     4321},
    {"an adjustment's restore",
     {.coins = 77, .counter = 0, .decoys = WalletDecoys::None},
     {{"Damage_su_24", 77}, {"Damage_su_25", 0}},
     77},
};

TEST_F(SaveWriterTest, EveryWalletShapeSavesItsKeysAndLeavesTheBalanceInMemoryAsSaved) {
    for (const auto& c : kWalletCases) {
        // The globals are put back for each row, since a case that gives coins changes coin1:
        // without this, the row after the hangar's would rest on what that write left behind.
        coin1 = 1000;
        coin2 = -12;
        // A failed write ends the test here, because the comparisons below would otherwise read
        // the file of the row before.
        ASSERT_TRUE(write_coin_wallet(g(), c.write)) << c.writer;
        EXPECT_EQ(wallet(), c.saved) << c.writer;
        EXPECT_EQ(coin1, Value(c.coins_after)) << c.writer;
        // The counter in memory is the one the game counts on from, whatever
        // a write put in the file.
        EXPECT_EQ(coin2, Value(-12)) << c.writer;
    }
}

// A restore has to reach memory as well as the file, or the next plain write would undo it.
TEST_F(SaveWriterTest, AWalletSaveFromMemoryAfterARestoreKeepsTheRestoredBalance) {
    // This moves coin1 from 1000 to 4321, and the sum below starts from there.
    write_coin_wallet(g(), {.coins = 4321, .counter = 0});
    // A room end or a reward before the next load writes from memory.
    coin1 = coin1.number() + 50;
    // No coins are given, so the balance comes from memory: 4321 + 50 = 4371. Had the restore
    // changed the file alone, 1050 would be saved here and the restored balance lost.
    write_coin_wallet(g());
    EXPECT_EQ(wallet().at("Damage_su_24"), Value(4371));
}

// Two writers with different shapes hit the same file before the frame ends; the later write must
// carry the earlier change along.
TEST_F(SaveWriterTest, ARewardAndAPurchaseInOneFrameBothLand) {
    // A reward paid (a gift, a video) and a purchase in the same frame, each
    // writing the wallet the way its own writer does.
    coin1 = coin1.number() + 250;
    // The counter drops by 3 with each balance change, here from -12 to -15, and by the second
    // change to -18.
    coin2 = coin2.number() - 3;
    write_coin_wallet(g());
    coin1 = coin1.number() - 400;
    coin2 = coin2.number() - 3;
    // This writer passes the balance explicitly, already lowered in memory, so file and memory
    // agree at 1250 - 400 = 850.
    write_coin_wallet(g(), {.coins = coin1.number()});
    // The frame is finished before the file is read, so the check sees what is left after both
    // writes.
    g().step();
    // 1000 + 250 - 400 = 850. Losing the reward would leave 600, and losing the purchase 1250.
    EXPECT_EQ(wallet().at("Damage_su_24"), Value(850));
    EXPECT_EQ(wallet().at("Damage_su_25"), Value(-18));

    // The same pair with a record held in a set of saves that belong together.
    {
        // The set lasts as long as this object. The checks stand after the closing brace, when the
        // set has ended and its saves must be in place.
        FileStore::Together won(g().store());
        // A second file in the set shows that two wallet writes do not push out a save of another
        // file made before them.
        write_save(g().store(), jet_level_file(1), {{"star1", 3}, {"star2", 0}, {"star3", 0}, {"sub_scor", 3}});
        coin1 = coin1.number() + 100;
        write_coin_wallet(g());
        coin1 = coin1.number() - 50;
        // The wallet is written a second time within the set, in another shape. Memory went 850,
        // 950, 900, so the file must end at 900; 950 would mean the first of the two writes had
        // won.
        write_coin_wallet(g(), {.decoys = WalletDecoys::Targets});
    }
    EXPECT_EQ(wallet().at("Damage_su_24"), Value(900));
    EXPECT_EQ(file(jet_level_file(1)).at("star1"), Value(3));
}

// write_from_globals takes no values from its caller: it finds a file's keys and their globals
// from the file name alone.
TEST_F(SaveWriterTest, AFileWrittenFromItsGlobalsHoldsEachKeysGlobalAndTheDecoysNewValues) {
    // Mostly different values, so a key tied to the wrong global shows up; the zeros check that a
    // setting turned off is still written.
    sound_vulom = 0.5, music_vulom = 0, sound_vulom_x = 410, music_vulom_x = 540, target_visible = 1, zoom_on_off = 0;
    ASSERT_TRUE(write_from_globals(g().store(), kSettings));
    EXPECT_EQ(file(kSettings), (ValueMap{{"sound_v", 0.5}, {"music_v", 0}, {"sound_v_x", 410}, {"music_v_x", 540},
                                         {"target", 1}, {"zoom", 0}}));
    // The three records go to "Damage_su_24", "Damage_su_25" and "Damage_su_26" in that order. No
    // global is set for "Targets", yet "Buildings" appears in the file, as the decoy's new value.
    rec1 = 900, rec2 = 100, rec3 = -100;
    ASSERT_TRUE(write_from_globals(g().store(), kBestScore));
    EXPECT_EQ(file(kBestScore), (ValueMap{{"Damage_su_24", 900}, {"Damage_su_25", 100}, {"Damage_su_26", -100},
                                          {"Targets", "Buildings"}}));
    // A global holding no value is saved as a key with no value; the key is not left out.
    tuto = Value();
    ASSERT_TRUE(write_from_globals(g().store(), "tut.dat"));
    EXPECT_EQ(file("tut.dat"), (ValueMap{{"tutt", Value()}}));
}

// Each file's writer, called the way each of its callers calls it, and the
// map those callers have always saved.
struct FileCase {
    // Printed when a check fails, to tell apart rows that write the same file.
    const char* caller;
    const char* file;
    // The store is passed in when the row runs, because the table is built before any fixture or
    // store exists.
    std::function<bool(FileStore&)> write;
    ValueMap saved;
};

// Rows for one file follow each other on purpose of their maps alone: each must leave exactly its
// own keys. After "a full reset" the best score has "Damage1_star", and "a score reset" must leave
// it without. Values keep their kind, so the user id 12345 stays a number and "678" stays text,
// and arguments left out show the writer's defaults.
const FileCase kFileCases[] = {
    {"a restored account", "usse.dat", [](FileStore& s) { return write_user_id(s, 12345.0); }, {{"pos", 12345}}},
    {"a registration", "usse.dat", [](FileStore& s) { return write_user_id(s, Value("678")); }, {{"pos", "678"}}},
    {"no account", "usse.dat", [](FileStore& s) { return write_user_id(s, 0); }, {{"pos", 0}}},
    {"a name", "457_pro_name.dat", [](FileStore& s) { return write_profile_name(s, "Ace"); },
     {{"Damage_su_24", "Ace"}, {"Targets", "Buildings"}}},
    {"the name dropped", "457_pro_name.dat", [](FileStore& s) { return write_profile_name(s, ""); },
     {{"Damage_su_24", ""}, {"Targets", "Buildings"}}},
    {"the avatars bought", "457_pro_name2.dat", [](FileStore& s) { return write_avatars_unlocked(s); },
     {{"Damage_su_24", 1}, {"Targets", "Buildings"}}},
    {"an avatar mended", "457_pro.dat", [](FileStore& s) { return write_avatar(s); },
     {{"Damage_su_24", 0}, {"Targets", 10}, {"Targets1", 10}}},
    {"an avatar picked", "457_pro.dat",
     [](FileStore& s) { return write_avatar(s, {.avatar = 4, .tick_x = 215.5, .tick_y = 90}); },
     {{"Damage_su_24", 4}, {"Targets", 215.5}, {"Targets1", 90}}},
    {"an endless record", kBestScore,
     [](FileStore& s) { return write_best_score(s, {.score = 900, .second = 0, .third = Value()}); },
     {{"Damage_su_24", 900}, {"Damage_su_25", 0}, {"Damage_su_26", Value()}, {"Damage1_star", 3},
      {"Targets", "Buildings"}}},
    {"a restore", kBestScore, [](FileStore& s) { return write_best_score(s, {.score = 4200, .second = 0, .third = 10}); },
     {{"Damage_su_24", 4200}, {"Damage_su_25", 0}, {"Damage_su_26", 10}, {"Damage1_star", 3},
      {"Targets", "Buildings"}}},
    {"a full reset", kBestScore, [](FileStore& s) { return write_best_score(s); },
     {{"Damage_su_24", 0}, {"Damage_su_25", 100}, {"Damage_su_26", 100}, {"Damage1_star", 3},
      {"Targets", "Buildings"}}},
    {"a score reset", kBestScore,
     [](FileStore& s) { return write_best_score(s, {.score = 100, .decoys = Decoys::Targets}); },
     {{"Damage_su_24", 100}, {"Damage_su_25", 100}, {"Damage_su_26", 100}, {"Targets", "Buildings"}}},
    {"an aircraft bought", "457_q6.dat",
     [](FileStore& s) {
         // Aircraft 1 goes to 457_q6.dat. The figures from damage0 to cluster fill "Damage0" to
         // "Damage6" and hit_points fills "joon". Since owned is not given, it is saved as 1,
         // under this aircraft's own key "Damage_su_f4".
         return write_aircraft_record(s, 1, {.damage0 = 3, .speed = 6, .bombs = 3, .rockets = 3, .gun = 50,
                                             .guided = 0, .cluster = 1, .hit_points = 40});
     },
     {{"Damage0", 3}, {"Damage1", 6}, {"Damage2", 3}, {"Damage3", 3}, {"Damage4", 50}, {"Damage5", 0},
      {"Damage6", 1}, {"joon", 40}, {"Damage_su_f4", 1}, {"Damage1_star", 3}, {"Targets", "Buildings"}}},
    {"a full reset's aircraft", "457_qfa10.dat",
     [](FileStore& s) {
         // Here damage0 is left out and saved as 0, while owned must be given, because its default
         // is 1. For aircraft 6 the owned flag sits under "Damage_su_24", not "Damage_su_f4".
         return write_aircraft_record(s, 6, {.speed = 6, .bombs = 4, .rockets = 6, .gun = 50, .guided = 2,
                                             .cluster = 2, .hit_points = 60, .owned = 0});
     },
     {{"Damage0", 0}, {"Damage1", 6}, {"Damage2", 4}, {"Damage3", 6}, {"Damage4", 50}, {"Damage5", 2},
      {"Damage6", 2}, {"joon", 60}, {"Damage_su_24", 0}, {"Damage1_star", 3}, {"Targets", "Buildings"}}},
    {"the second aircraft restored", "457_q6.dat",
     [](FileStore& s) {
         // Restored values pass through unchanged: a gun with no value stays without one, and hit
         // points given as text stay text. Decoys::None keeps both decoy keys out.
         return write_aircraft_record(s, 1, {.damage0 = 3, .speed = 6, .bombs = 3, .rockets = 3, .gun = Value(),
                                             .guided = 0, .cluster = 1, .hit_points = "40",
                                             .decoys = Decoys::None});
     },
     {{"Damage0", 3}, {"Damage1", 6}, {"Damage2", 3}, {"Damage3", 3}, {"Damage4", Value()}, {"Damage5", 0},
      {"Damage6", 1}, {"joon", "40"}, {"Damage_su_f4", 1}}},
    {"an aircraft chosen", kSelectedAircraft, [](FileStore& s) { return write_selected_aircraft(s, 7); },
     {{"Damage_su_f5", 7}, {"Damage1_star", 3}, {"Targets", "Buildings"}}},
    {"stars", "pos23.dat", [](FileStore& s) { return write_total_stars(s, 31.0); }, {{"pos23", 31}}},
    {"the rating paid", "rank.dat", [](FileStore& s) { return write_rating_rewarded(s); }, {{"pos", 1}}},
    {"a difficulty", "hardd.dat", [](FileStore& s) { return write_difficulty(s, 3); }, {{"hard", 3}}},
    {"a tutorial stage", "tut.dat", [](FileStore& s) { return write_tutorial_stage(s, 5); }, {{"tutt", 5}}},
    {"the tutorial left", "tut.dat", [](FileStore& s) { return write_tutorial_stage(s, Value()); }, {{"tutt", Value()}}},
    // The save-backs: a file just read goes back as it came, through the same
    // writer, with no decoy added or taken and an old file's own keys kept.
    {"the loader's save-back of an old file", "rank.dat",
     [](FileStore& s) { return save_back(s, "rank.dat", {{"pos", 3}, {"an_old_key", "kept"}}); },
     {{"pos", 3}, {"an_old_key", "kept"}}},
    {"the menu's save-back of the rating", "rank.dat",
     [](FileStore& s) { return save_back(s, "rank.dat", {{"pos", 1}}); }, {{"pos", 1}}},
    {"the save-back of a file that came back empty", "rank.dat",
     [](FileStore& s) { return save_back(s, "rank.dat", {}); }, {}},
    {"the jet's save-back of the aircraft chosen", kSelectedAircraft,
     [](FileStore& s) {
         // The decoys in the file come from the map handed in. The new install's row below hands
         // in none and must get none.
         return save_back(s, kSelectedAircraft, {{"Damage_su_f5", 7}, {"Damage1_star", 3}, {"Targets", "Buildings"}});
     },
     {{"Damage_su_f5", 7}, {"Damage1_star", 3}, {"Targets", "Buildings"}}},
    {"the loader's save-back of a new install's aircraft", kSelectedAircraft,
     [](FileStore& s) { return save_back(s, kSelectedAircraft, {{"Damage_su_f5", 0}}); }, {{"Damage_su_f5", 0}}},
    {"the tutorial's save-back", "tut.dat", [](FileStore& s) { return save_back(s, "tut.dat", {{"tutt", 6}}); },
     {{"tutt", 6}}},
    {"the save-back of a best score with decoys of its own", kBestScore,
     [](FileStore& s) {
         // "Tanks" must survive, where write_best_score would put "Buildings", and the absent
         // "Damage_su_26" must not be filled in.
         return save_back(s, kBestScore, {{"Damage_su_24", 9}, {"Damage_su_25", 1}, {"Targets", "Tanks"}});
     },
     {{"Damage_su_24", 9}, {"Damage_su_25", 1}, {"Targets", "Tanks"}}},
    {"the loader's save-back of the settings", kSettings,
     [](FileStore& s) {
         // The same six keys write_from_globals saves for this file, here taken from the map and
         // not from the globals.
         return save_back(s, kSettings, {{"sound_v", 0.5}, {"music_v", 0}, {"sound_v_x", 410}, {"music_v_x", 540},
                                         {"target", 1}, {"zoom", 0}});
     },
     {{"sound_v", 0.5}, {"music_v", 0}, {"sound_v_x", 410}, {"music_v_x", 540}, {"target", 1}, {"zoom", 0}}},
};

// Runs the rows in table order on one store, so files are overwritten again and again along the
// way.
TEST_F(SaveWriterTest, EachFilesWriterSavesWhatItsCallersHaveAlwaysSaved) {
    for (const auto& c : kFileCases) {
        ASSERT_TRUE(c.write(g().store())) << c.caller;
        EXPECT_EQ(file(c.file), c.saved) << c.caller;
    }
}

struct KeyCase {
    const char* file;
    ValueMap values;
    // The keys of values that the file's rows do not list; empty when the whole map is known.
    std::vector<std::string> unknown;
};

// Whether a key is known depends on the file. "Damage_su_24" belongs to 457_qf313.dat but not to
// 457_q7.dat, which uses "Damage_meraj", and "Targets" is fine in the wallet but not in a marker.
// A file outside the table has no known keys, so its "pos" is reported.
const KeyCase kKeyCases[] = {
    {"172_uhh69.krj", {{"Damage_su_24", 1}, {"Damage_su_25", 1}, {"Damage1_star", 3}, {"Targets", "Buildings"}}, {}},
    {"172_uhh69.krj", {{"Damage_su_42", 1}}, {"Damage_su_42"}},
    {"457_pro.dat", {{"Damage_su_24", 0}, {"Targets", 10}, {"Targets1", 10}}, {}},
    {"457_qf313.dat", {{"Damage0", 0}, {"joon", 90}, {"Damage_su_24", 1}}, {}},
    {"457_q7.dat", {{"Damage_meraj", 1}, {"Damage_su_24", 1}}, {"Damage_su_24"}},
    // Helicopter level 1 is flown on easy only: its record has one star.
    {"457_ha1_3.dat", {{"star1", 1}, {"sub_scor", 1}}, {}},
    {"457_ha1_3.dat", {{"star2", 1}}, {"star2"}},
    {"457_ha2_3.dat", {{"star2", 1}, {"star3", 1}}, {}},
    {"tut.dat", {{"tut", 4}}, {"tut"}},
    {"no_such_file.dat", {{"pos", 1}}, {"pos"}},
    // A marker has no keys, decoys included.
    {"hil_tot.dat", {{"Targets", "Buildings"}}, {"Targets"}},
};

TEST(SaveKeys, OnlyTheKeysOfAFilesRowsAndTheDecoysAreKnown) {
    for (const auto& c : kKeyCases)
        EXPECT_EQ(unknown_save_keys(c.file, c.values), c.unknown) << c.file;
}

// Walks the table itself, so a row added there is covered without a new case here.
TEST(SaveKeys, EveryNewFileOfTheTableIsKnownToItsWriter) {
    for (const auto& f : save_files()) {
        ValueMap m;
        // Builds the file as a new install would have it, with each key at its new value. A marker
        // gives an empty map, which has nothing to report.
        for (const auto& k : f.keys) m[k.key] = k.new_value;
        EXPECT_TRUE(unknown_save_keys(f.name, m).empty()) << f.name;
    }
}

TEST_F(SaveWriterTest, MarkersAreLeftByTheirWriterAndAdjustmentsByTheirCode) {
    // The adjustment's code in decimal followed by ".dat" is the whole file name.
    EXPECT_EQ(adjustment_marker(555), "555.dat");
    ASSERT_TRUE(write_marker(g().store(), adjustment_marker(1234)));
    ASSERT_TRUE(write_marker(g().store(), "hil_tot2.dat"));
    // A marker holds no keys, so its presence is what gets checked.
    EXPECT_TRUE(g().store().exists("1234.dat"));
    EXPECT_TRUE(g().store().exists("hil_tot2.dat"));
}

TEST_F(SaveWriterTest, ASaveBackKeepsTheKeysTheFileCameWith) {
    const ValueMap old{{"pos", 3}, {"an_old_key", "kept"}};
    // Saved straight through the store, because the test needs a file with a key the table does
    // not know.
    ASSERT_TRUE(g().store().save("rank.dat", old));
    auto r = g().store().load("rank.dat");
    // The map comes from a real load, unlike the save-back rows above, so this covers the full
    // round trip from file to memory and back.
    ASSERT_TRUE(save_back(g().store(), "rank.dat", r.map));
    EXPECT_EQ(file("rank.dat"), old);
}

// ---- no save outside the writers ---------------------------------------------

std::string slurp(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are, with no line-ending conversion. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game's own folders; the engine's store is what the writers call.
const char* const kGameFolders[] = {"app", "shell", "flight", "battlefield", "campaign",
                                    "results", "hangar", "base", "online"};

TEST(SaveWriters, NoGameCodeSavesAFileButThroughTheWriters) {
    const std::filesystem::path root = SORTIE_SOURCE_DIR;
    // Matches a member call such as "store.save(" or "p->save_marker (". It passes over
    // write_save( and save_back(, which are not called on an object and have other text before the
    // bracket.
    const std::regex direct(R"((\.|->)save(_marker)?\s*\()");
    // Catches the wallet by its constant or by its file name written out.
    const std::regex wallet_file(R"(kCoinWallet|172_uhh69)");
    int files = 0;
    for (const char* folder : kGameFolders) {
        // Goes into subfolders too. A missing folder throws here and fails the test.
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".hpp") continue;
            ++files;
            // Generic form uses forward slashes on every platform, so the comparisons with
            // "shell/..." below hold on Windows as well.
            const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
            const std::string text = slurp(e.path());
            if (rel != "shell/save_files.cpp") {
                // EXPECT and not ASSERT, so one run lists all the files that break the rule.
                EXPECT_FALSE(std::regex_search(text, direct)) << rel << " saves a file past the writers";
            }
            // The wallet is named where it is written and where it is loaded.
            if (rel != "shell/save_files.cpp" && rel != "shell/save_files.hpp" && rel != "shell/saved_state.hpp" &&
                rel != "shell/state_loader.cpp") {
                EXPECT_FALSE(std::regex_search(text, wallet_file)) << rel << " names the coin wallet";
            }
        }
    }
    // With no files found the checks above would pass without having looked at anything, so a
    // minimum count is required.
    EXPECT_GT(files, 100) << "the source tree was not found under " << root;
    // The writers themselves do save: the scan would see a save.
    EXPECT_TRUE(std::regex_search(slurp(root / "shell/save_files.cpp"), direct));
}

}  // namespace
}  // namespace sortie::test
