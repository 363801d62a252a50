// The start-up loader on a new install, on later starts, with damaged files,
// and the state reload.
#include <gtest/gtest.h>

#include <set>

#include "shell/room_look.hpp"
#include "shell_fixture.hpp"

namespace sortie::test {
namespace {

// Expected where a file lacks a key and its global is left with no value, which differs from 0.
const Value kNone;

class LoaderTest : public ShellFixture {};

// Compares whole maps where it can, so an extra or a missing key fails as much as a wrong value.
// The globals are checked apart from the files because on the run that makes a file some of them
// take other values than the file holds.
TEST_F(LoaderTest, NewInstallCreatesEveryFileWithItsNewFileValues) {
    run_loader();

    int created = 0;
    for (const auto& f : save_files()) {
        if (f.marker) {
            EXPECT_FALSE(g().store().exists(f.name)) << f.name << " is a marker: only its own event makes it";
            continue;
        }
        ++created;
        EXPECT_TRUE(g().store().exists(f.name)) << f.name;
    }
    // Counts the entries of save_files() that are not markers; adding or dropping one changes this
    // number.
    EXPECT_EQ(created, 119);

    EXPECT_EQ(file("172_uhh69.krj"), (ValueMap{{"Damage_su_24", 5000}, {"Damage_su_25", -10}, {"Targets", "Buildings"}}));
    EXPECT_EQ(file("457_q1.dat"), (ValueMap{{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 3}, {"Damage3", 3},
                                            {"Damage4", 50}, {"Damage5", 0}, {"Damage6", 0}, {"joon", 60},
                                            {"Damage1_star", 3}, {"Targets", "Buildings"}}));
    EXPECT_EQ(file("457_qf313.dat"), (ValueMap{{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 5}, {"Damage3", 6},
                                               {"Damage4", 100}, {"Damage5", 4}, {"Damage6", 5}, {"joon", 100},
                                               {"Damage_su_24", 0}, {"Damage1_star", 3}, {"Targets", "Buildings"}}));
    EXPECT_EQ(file("457_q2.dat").at("Damage_su_f5"), Value(1));
    EXPECT_EQ(file("457_q7.dat").at("Damage_meraj"), Value(0));
    EXPECT_EQ(file("457_q2rt.dat"), (ValueMap{{"Damage_su_f5", 0}}));
    EXPECT_EQ(file("457_qs0.dat"),
              (ValueMap{{"Damage_su_24", 0}, {"Damage_su_25", 100}, {"Damage_su_26", 100}, {"Targets", "Buildings"}}));
    EXPECT_EQ(file("457_F4.dat"), (ValueMap{{"sound_v", 1}, {"music_v", 1}, {"sound_v_x", 540}, {"music_v_x", 540},
                                            {"target", 0}, {"zoom", 1}}));
    EXPECT_EQ(file("457_pro.dat"), (ValueMap{{"Damage_su_24", 0}, {"Targets", 10}, {"Targets1", 10}}));
    EXPECT_EQ(file("457_pro_name.dat"), (ValueMap{{"Damage_su_24", ""}, {"Targets", "Buildings"}}));
    EXPECT_EQ(file("tut.dat"), (ValueMap{{"tutt", 4}}));
    EXPECT_EQ(file("hardd.dat"), (ValueMap{{"hard", 1}}));
    // A level file as new: three stars and two scores, all 0. Helicopter level 1 has only one
    // star, and oserak.dat has no scores, so those are written out.
    const ValueMap zero_level{{"star1", 0}, {"star2", 0}, {"star3", 0}, {"sub_scor", 0}, {"sub_scor0", 0}};
    EXPECT_EQ(file("457_F5.dat"), zero_level);
    EXPECT_EQ(file("457_FA33.dat"), zero_level);  // level 17
    EXPECT_EQ(file("457_FA93.dat"), zero_level);  // level 77
    EXPECT_EQ(file("457_ha10_3.dat"), zero_level);
    EXPECT_EQ(file("457_ha1_3.dat"), (ValueMap{{"star1", 0}, {"sub_scor", 0}, {"sub_scor0", 0}}));
    EXPECT_EQ(file("oserak.dat"), (ValueMap{{"star1", 0}, {"star2", 0}, {"star3", 0}}));

    // The run that made the files: globals as the file says, except the
    // first-run values.
    const std::pair<const char*, Value> want[] = {
        {"coin1", 5000},           {"coin2", -10},           {"tuto", 4},              {"air_select", 0},
        {"hard_level", 1},         {"user_idd", 0},          {"profile_name", ""},     {"profile_avatar", 0},
        {"sound_vulom", 1},        {"music_vulom_x", 540},   {"target_visible", 0},    {"zoom_on_off", 1},
        {"level_air_f5", 1},       {"level_air_mer", 0},     {"level_air_mi24", 0},    {"level20_sub_score0", 0},
        {"levelh1_esy", 0},        {"arvand_win", 0},
        {"number_terbar_mj", 50},  {"speed_p_f313", 7},      {"joonn_f313", 90},       {"number_bomb1_kobra", 0},
        {"number_racket1_kobra", 8}, {"number_hdraket_mi24", 3}, {"joonn_mi24", 90},    {"speed_p_f5", 8},
        {"joonn", 50},             {"number_bomb1", 2},      {"number_racket1", 2},    {"number_terbar", 50},
        {"rec1", 0},               {"rec2", -10},            {"rec3", -100},
    };
    // For example 457_q1.dat is made with joon 60 and Damage2 3, yet joonn is 50 and number_bomb1
    // is 2 after this run; the next start reads 60 and 3.
    for (const auto& [name, v] : want) EXPECT_EQ(global(name), v) << name;
    // Helicopter level 1 has no hard or very hard stars to fill.
    EXPECT_FALSE(globals().get("levelh1_hard").has_value());
}

TEST_F(LoaderTest, SecondStartCreatesNothingAndReadsTheFileValues) {
    run_loader();
    const auto before = folder_bytes();
    relaunch();
    // Globals scrambled before the load can only match below if the loader sets them again.
    scramble_globals();
    run_loader();
    EXPECT_EQ(folder_bytes(), before);  // nothing made, nothing changed, no backups

    const std::pair<const char*, Value> want[] = {
        {"number_terbar_mj", 100}, {"speed_p_f313", 8},      {"joonn_f313", 100},      {"number_bomb1_kobra", 5},
        {"number_racket1_kobra", 6}, {"number_terbar_mi24", 100}, {"number_hdraket_mi24", 5}, {"joonn_mi24", 100},
        {"joonn", 60},             {"number_bomb1", 3},      {"number_racket1", 3},    {"rec2", 100},
        {"rec3", 100},             {"coin1", 5000},          {"tuto", 4},
    };
    // The same files now give their own values: joonn 60 instead of 50, rec2 100 instead of -10,
    // number_racket1_kobra 6 instead of 8.
    for (const auto& [name, v] : want) EXPECT_EQ(global(name), v) << name;
}

// The files the loader saves back after reading them are the ones whose
// copy a later start brings back up to date; the others it only reads.
TEST_F(LoaderTest, TheFilesSavedBackAfterReadingAreExactlyTheirList) {
    run_loader();
    // Clears the copies left by the first run, so each .bak found later was written by the second.
    // The length test comes first because size() - 4 would wrap round for a shorter name.
    for (const auto& [name, bytes] : folder_bytes())
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0)
            std::filesystem::remove(save_dir() / name);
    relaunch();
    run_loader();
    const std::set<std::string> saved_back = {
        "usse.dat", "rec.dat", "gift1.dat", "tut.dat", "arownd.dat", "rank.dat", "pos.dat", "pos23.dat",
        "hardd.dat", "457_pro_name2.dat", "457_pro_name.dat", "457_pro.dat", "457_qs0.dat", "457_q2rt.dat",
        "457_F4.dat", "posh.dat",
    };
    std::set<std::string> with_copy;
    for (const auto& [name, bytes] : folder_bytes())
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0)
            with_copy.insert(name.substr(0, name.size() - 4));
    // The sets must match both ways: a file saved back without being listed fails like a listed
    // one that was not.
    EXPECT_EQ(with_copy, saved_back);
}

TEST_F(LoaderTest, EveryRunPutsThePerMissionValuesBackToZero) {
    run_loader();
    // Given other values first, so their zeros below are the reload's doing.
    no_anim = 4, coin_give = 350, a_tank_des = 2, a_helecop_des = 1, kado = 9, bomb_fader = 1;
    hilecopter_truee = 1, stting_open = 1;
    state_reload(g());
    for (const char* name : {"no_anim", "coin_give", "a_tank_des", "a_car_des", "a_shipe_des", "a_air_des",
                             "a_us_missle_des", "a_truck_des", "a_human_des", "a_helecop_des", "kado", "bomb_fader",
                             "hilecopter_truee", "stting_open"})
        EXPECT_EQ(global(name), Value(0)) << name;
    // The reload must leave one loader, not add a second beside the first.
    EXPECT_EQ(g().count("room_look"), 1);
}

TEST_F(LoaderTest, ReloadAfterAPurchaseSeesTheNewFiles) {
    run_loader();
    // What the hangar writes when it sells aircraft 2.
    g().store().save("172_uhh69.krj", {{"Damage_su_24", 1800}, {"Damage_su_25", -20}, {"Damage1_star", 3}});
    // save() replaces the whole file, so the record is read, changed in one key and written back
    // in full; otherwise its other keys would be gone.
    ValueMap rec = file("457_q7.dat");
    rec["Damage_meraj"] = 1;
    g().store().save("457_q7.dat", rec);
    state_reload(g());
    EXPECT_EQ(global("level_air_mer"), Value(1));
    EXPECT_EQ(global("coin1"), Value(1800));
    EXPECT_EQ(global("number_terbar_mj"), Value(100));  // the file's value, not the first run's
}

TEST_F(LoaderTest, DestroyingTheLoaderAloneChangesNoGlobal) {
    run_loader();
    g().store().save("172_uhh69.krj", {{"Damage_su_24", 10}});
    g().destroy_all("room_look");
    // The file now says 10, but destroying the object reads nothing, so coin1 keeps the loaded
    // 5000.
    EXPECT_EQ(global("coin1"), Value(5000));
    EXPECT_FALSE(g().exists("room_look"));
}

// A file that fails its check: the previous good copy if there is one, else
// a new file exactly as if it were missing.
TEST_F(LoaderTest, DamagedWalletComesBackFromItsGoodCopy) {
    run_loader();
    g().store().save("172_uhh69.krj", {{"Damage_su_24", 1200}, {"Damage_su_25", -20}});
    // The copy has to follow each good save: with 1200 saved and then 1500, the copy holds 1500. A
    // copy taken only of the file about to be replaced would bring back 1200.
    g().store().save("172_uhh69.krj", {{"Damage_su_24", 1500}, {"Damage_su_25", -30}});
    write_raw("172_uhh69.krj", "not a save file");
    state_reload(g());
    // The last good write comes back, not the one before it.
    EXPECT_EQ(global("coin1"), Value(1500));
    EXPECT_EQ(global("coin2"), Value(-30));
    // The file itself is put right as well, not just the globals.
    EXPECT_EQ(file("172_uhh69.krj").at("Damage_su_24"), Value(1500));
}

TEST_F(LoaderTest, DamagedFileWithoutGoodCopyIsMadeAnewWithFirstRunValues) {
    run_loader();
    state_reload(g());
    // The reload moved number_bomb1 from the first-run 2 to the file's 3, so a 2 later on shows
    // that the file was made anew.
    ASSERT_EQ(global("number_bomb1"), Value(3));
    // Damaged together with their copies.
    write_raw("457_q1.dat", "garbage");
    write_raw("457_F9.dat", "");  // level 3, cut to nothing
    // While a copy stands, the loader would restore from it, so the copies have to go for the
    // files to be made anew.
    std::filesystem::remove(save_dir() / "457_q1.dat.bak");
    std::filesystem::remove(save_dir() / "457_F9.dat.bak");
    state_reload(g());
    EXPECT_EQ(global("number_bomb1"), Value(2));
    EXPECT_EQ(global("joonn"), Value(50));
    EXPECT_EQ(file("457_q1.dat").at("joon"), Value(60));
    EXPECT_EQ(global("level3_sub_score0"), Value(0));
    EXPECT_EQ(file("457_F9.dat").at("sub_scor"), Value(0));
    int aside = 0;
    // rfind() with position 0 tests for a prefix, so whatever follows .damaged in the name is
    // accepted; exactly one such file may be left.
    for (const auto& [name, bytes] : folder_bytes())
        if (name.rfind("457_q1.dat.damaged", 0) == 0) {
            ++aside;
            EXPECT_EQ(bytes, "garbage");  // kept for a look, never overwritten
        }
    EXPECT_EQ(aside, 1);
}

// Files written before a load, the object created, and what it leaves.
struct LoadCase {
    // Also the test's name in the suite, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Saved over the files of a new install before the object is created.
    std::vector<std::pair<std::string, ValueMap>> files;
    const char* creates;
    // Checked right after creation, before any reload: a reload would read a repaired file and
    // hide the values loaded from the old one.
    std::vector<std::pair<std::string, Value>> globals;
    // Whole file contents expected after the load; empty means none are checked.
    std::vector<std::pair<std::string, ValueMap>> after;
    // Checked after one state_reload(), which an empty list leaves out.
    std::vector<std::pair<std::string, Value>> globals_after_reload;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes, so it
// must stay in LoadCase's namespace.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// A level file with stars but without sub_scor and sub_scor0; the missing scores are what mark it
// as old.
const ValueMap kOldForm{{"star1", 2}, {"star2", 1}, {"star3", 3}};
// What a repair leaves: the stars and sub_scor at 0 and the level's own marker in sub_scor0, which
// is 0 for levels 31 and 32.
ValueMap repaired(double marker) {
    return {{"star1", 0}, {"star2", 0}, {"star3", 0}, {"sub_scor", 0}, {"sub_scor0", marker}};
}

// A repair shows in the file at once but in the globals as a rule only at the next load. Level 20
// in the old form loads stars 2, 1 and 3 and no scores, while its file is rewritten with zeros and
// 12320; the reload then gives level20_esy 0 and level20_sub_score0 12320. Level 3 differs, with
// its globals 0 straight away. A score that is present is left alone even when it is 0, and the
// levels named as having no repair keep the old form in their file.
const LoadCase kCases[] = {
    {"jet_level_20_old_form_is_repaired_with_its_marker",
     {{"457_FA36.dat", kOldForm}},
     "room_look",
     {{"level20_esy", 2}, {"level20_hard", 1}, {"level20_vary_hard", 3}, {"level20_sub_score", kNone},
      {"level20_sub_score0", kNone}},
     {{"457_FA36.dat", repaired(12320)}},
     {{"level20_esy", 0}, {"level20_sub_score", 0}, {"level20_sub_score0", 12320}}},
    {"jet_level_2_old_form_gets_its_own_marker",
     {{"457_F7.dat", kOldForm}}, "room_look", {{"level2_esy", 2}}, {{"457_F7.dat", repaired(1232)}}, {}},
    {"jet_level_45_old_form_gets_its_own_marker",
     {{"457_FA61.dat", kOldForm}}, "room_look", {}, {{"457_FA61.dat", repaired(12345)}}, {}},
    {"jet_level_31_old_form_is_repaired_as_not_completed",
     {{"457_FA47.dat", kOldForm}}, "room_look", {{"level31_esy", 2}}, {{"457_FA47.dat", repaired(0)}},
     {{"level31_sub_score0", 0}}},
    {"jet_level_32_old_form_is_repaired_as_not_completed",
     {{"457_FA48.dat", kOldForm}}, "room_look", {}, {{"457_FA48.dat", repaired(0)}}, {}},
    {"jet_level_3_old_form_drops_its_globals_at_once",
     {{"457_F9.dat", kOldForm}},
     "room_look",
     {{"level3_esy", 0}, {"level3_hard", 0}, {"level3_vary_hard", 0}, {"level3_sub_score", 0},
      {"level3_sub_score0", 0}},
     {{"457_F9.dat", repaired(1233)}},
     {{"level3_sub_score0", 1233}}},
    {"jet_level_1_has_no_repair",
     {{"457_F5.dat", kOldForm}}, "room_look", {{"level1_esy", 2}, {"level1_sub_score", kNone}},
     {{"457_F5.dat", kOldForm}}, {}},
    {"jet_level_33_has_no_repair", {{"457_FA49.dat", kOldForm}}, "room_look", {}, {{"457_FA49.dat", kOldForm}}, {}},
    {"jet_level_44_has_no_repair", {{"457_FA60.dat", kOldForm}}, "room_look", {}, {{"457_FA60.dat", kOldForm}}, {}},
    {"jet_level_68_has_no_repair", {{"457_FA84.dat", kOldForm}}, "room_look", {}, {{"457_FA84.dat", kOldForm}}, {}},
    {"jet_level_77_has_no_repair",
     {{"457_FA93.dat", kOldForm}}, "room_look", {{"level77_sub_score0", kNone}}, {{"457_FA93.dat", kOldForm}}, {}},
    {"heli_level_1_has_no_repair",
     {{"457_ha1_3.dat", {{"star1", 3}}}}, "room_look", {{"levelh1_esy", 3}, {"levelh1_sub_score", kNone}},
     {{"457_ha1_3.dat", {{"star1", 3}}}}, {}},
    {"heli_level_5_has_no_repair",
     {{"457_ha5_3.dat", kOldForm}}, "room_look", {{"levelh5_vary_hard", 3}}, {{"457_ha5_3.dat", kOldForm}}, {}},
    {"present_level_score_0_is_never_repaired",
     {{"457_FA36.dat", {{"star1", 0}, {"sub_scor", 0}, {"sub_scor0", 777}}}},
     "room_look",
     {{"level20_sub_score", 0}, {"level20_sub_score0", 777}, {"level20_hard", kNone}},
     {{"457_FA36.dat", {{"star1", 0}, {"sub_scor", 0}, {"sub_scor0", 777}}}},
     {}},
    {"coin_balance_stored_as_text_reads_as_its_number",
     {{"172_uhh69.krj", {{"Damage_su_24", "1200"}, {"Damage_su_25", -10}}}},
     "room_look", {{"coin1", 1200}, {"coin2", -10}},
     {{"172_uhh69.krj", {{"Damage_su_24", "1200"}, {"Damage_su_25", -10}}}}, {}},
    {"coin_balance_missing_reads_as_0",
     {{"172_uhh69.krj", {{"Damage_su_25", -10}}}}, "room_look", {{"coin1", 0}}, {}, {}},
    {"coin_balance_that_spells_no_number_reads_as_0",
     {{"172_uhh69.krj", {{"Damage_su_24", "12OO"}}}}, "room_look", {{"coin1", 0}},
     {{"172_uhh69.krj", {{"Damage_su_24", "12OO"}}}}, {}},
    {"loadout_without_decoys_loads_as_with_them",
     {{"457_q1.dat", {{"Damage0", 0}, {"Damage1", 9}, {"Damage2", 4}, {"Damage3", 5}, {"Damage4", 150},
                      {"Damage5", 2}, {"Damage6", 1}, {"joon", 80}}}},
     "room_look",
     {{"speed_p", 9}, {"number_bomb1", 4}, {"number_racket1", 5}, {"number_terbar", 150}, {"number_hdraket", 2},
      {"bomb_khosh", 1}, {"joonn", 80}, {"air_select1", 0}},
     {}, {}},
    {"aircraft_record_without_decoys_loads_as_with_them",
     {{"457_qf14.dat", {{"Damage1", 9}, {"Damage2", 6}, {"joon", 120}, {"Damage_su_2f14", 1}}}},
     "room_look", {{"speed_p_14", 9}, {"joonn_14", 120}, {"level_air_f14", 1}, {"number_terbar_14", kNone}}, {}, {}},
    {"settings_key_missing_reads_as_no_value",
     {{"457_F4.dat", {{"sound_v", 0.4}}}}, "room_look", {{"sound_vulom", 0.4}, {"music_vulom", kNone}},
     {{"457_F4.dat", {{"sound_v", 0.4}}}}, {}},
    {"load_obj_reads_the_loadout_and_clears_the_flags",
     {{"457_q1.dat", {{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 7}, {"Damage3", 3}, {"Damage4", 50},
                      {"Damage5", 0}, {"Damage6", 0}, {"joon", 60}, {"Targets", "Buildings"}}}},
     "load_obj",
     {{"number_bomb1", 7}, {"tekup", 0}, {"number_tikup", 0}, {"inactive", 0}, {"invent_view", 0},
      {"hack_danger", 0}, {"joonn", 60}},
     {}, {}},
    {"load_obj_reads_missing_loadout_keys_as_no_value",
     {{"457_q1.dat", {{"Damage2", 7}}}}, "load_obj", {{"number_bomb1", 7}, {"speed_p", kNone}}, {}, {}},
};

// ShellFixture already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoadCaseTest : public ShellFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCaseTest, LeavesTheGlobalsAndFiles) {
    const LoadCase& c = GetParam();
    run_loader();  // an install to start from
    // save() replaces the file that the install made, so keys a case leaves out are really
    // missing.
    for (const auto& [name, map] : c.files) g().store().save(name, map);
    // Nonzero on purpose, so the case that creates load_obj shows that it clears them.
    tekup = 1, number_tikup = 2, inactive = 1, invent_view = 1, hack_danger = 1;
    // The loader from the install goes first, so the object created next is what does the load.
    g().destroy_all("room_look");
    g().create(0, 0, c.creates);
    for (const auto& [name, v] : c.globals) EXPECT_EQ(global(name), v) << name;
    for (const auto& [name, map] : c.after) EXPECT_EQ(file(name), map) << name;
    if (!c.globals_after_reload.empty()) {
        state_reload(g());
        for (const auto& [name, v] : c.globals_after_reload) EXPECT_EQ(global(name), v) << name << " after reload";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, LoadObjWithoutALoadoutKeepsTheGlobalsAndMakesNoFile) {
    run_loader();
    // Both go, since a copy left behind could stand in for the loadout.
    std::filesystem::remove(save_dir() / "457_q1.dat");
    std::filesystem::remove(save_dir() / "457_q1.dat.bak");
    number_bomb1 = 5;
    inactive = 1;
    g().create(0, 0, "load_obj");
    // No loadout to read leaves number_bomb1 at 5, but inactive is cleared all the same.
    EXPECT_EQ(number_bomb1, Value(5));
    EXPECT_EQ(inactive, 0);
    EXPECT_FALSE(g().store().exists("457_q1.dat"));
}

}  // namespace
}  // namespace sortie::test
