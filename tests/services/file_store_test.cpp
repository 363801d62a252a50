/*
 * Drives the save store through real files in temporary folders, often damaging them behind its
 * back to see what a later load gives. A save goes by way of a temporary file and a rename and
 * leaves an equal copy beside the file; a load checks the text, falls back to that copy and moves
 * a bad file aside under a numbered name. Inspecting gives the same verdict but changes nothing on
 * disk. Saves made inside a Together set are held back, then logged in a pending file so that an
 * interrupted set can still be finished. A second store on the same folder stands in for a restart
 * or an outside reader.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/file_store.hpp"
#include "services/temp_dir.hpp"

using namespace sortie;
namespace fs = std::filesystem;
using Status = FileStore::LoadStatus;

namespace {

// Reads the raw bytes, past the store and its checks. A file that cannot be opened comes back as
// empty text.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes in place, with no header, copy or rename, which is how the tests make damage. The unnamed
// stream closes at the end of the statement, so the text is on file before the next line runs.
void spit(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

const ValueMap kWallet{{"Damage_su_24", 5000}, {"Damage_su_25", -10}, {"Targets", "Buildings"}};
// Leaves out Targets, so a save that merged into the old map instead of replacing it would show.
const ValueMap kWallet2{{"Damage_su_24", 4750}, {"Damage_su_25", -20}};

// Searching backwards from position 0 can match only at the start of the name. An empty prefix
// therefore counts every entry in the folder.
int count_with_prefix(const fs::path& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace

TEST(FileStore, CreatesItsFolder) {
    test::TempDir tmp;
    // The parent folder is missing too, so both levels have to be made.
    FileStore store(tmp.path() / "a" / "b");
    EXPECT_TRUE(fs::is_directory(tmp.path() / "a" / "b"));
    EXPECT_EQ(store.dir(), tmp.path() / "a" / "b");
}

TEST(FileStore, RoundTripKeepsEveryKind) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    // One value of each kind: digits held as text, a whole number, a fraction, the no-value and an
    // empty text. "1200" must come back as text although it can also be read as the number 1200.
    ValueMap m{{"Damage_su_24", "1200"}, {"joon", 60}, {"speed", 7.5}, {"none", Value::none()}, {"name", ""}};
    EXPECT_FALSE(store.exists("172_uhh69.krj"));
    EXPECT_EQ(store.load("172_uhh69.krj").status, Status::Missing);
    ASSERT_TRUE(store.save("172_uhh69.krj", m));
    EXPECT_TRUE(store.exists("172_uhh69.krj"));
    auto r = store.load("172_uhh69.krj");
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.map, m);
    EXPECT_TRUE(r.map.at("Damage_su_24").is_text());
    EXPECT_DOUBLE_EQ(r.map.at("Damage_su_24").number(), 1200);
    EXPECT_TRUE(r.map.at("none").is_none());
    // A key that was never written is simply absent: the no-value to the game.
    EXPECT_EQ(r.map.count("Targets"), 0u);
}

TEST(FileStore, SavedWholeKeysLeftOutAreGone) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet));
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet2));
    auto r = store.load("172_uhh69.krj");
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.map, kWallet2);
    EXPECT_EQ(r.map.count("Targets"), 0u);
}

TEST(FileStore, FileIsReadableText) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("457_q1.dat", {{"Damage1", 8}, {"Targets", "Buildings"}}));
    std::string text = slurp(tmp.path() / "457_q1.dat");
    // The header starts the file; the check further down finds the map after it, with no spaces
    // and with 8 written as a plain whole number.
    EXPECT_EQ(text.rfind("SORTIE-SAVE 1 ", 0), 0u);
    EXPECT_NE(text.find(R"({"Damage1":8,"Targets":"Buildings"})"), std::string::npos);
}

TEST(FileStore, CopyHoldsTheLastWrite) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    const fs::path file = tmp.path() / "172_uhh69.krj", copy = tmp.path() / "172_uhh69.krj.bak";
    // A file written once has its copy too, else a damage would reset it to
    // new-file values.
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet));
    EXPECT_EQ(slurp(copy), slurp(file));
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet2));
    EXPECT_EQ(slurp(copy), slurp(file));
    // The temporary name must be gone after a good save, since the rename turns it into the real
    // file.
    EXPECT_EQ(count_with_prefix(tmp.path(), "172_uhh69.krj.tmp"), 0);
}

// The tests' store skips only the waits on the disk: the files, their copies
// and their sets are the shipped store's, byte for byte.
TEST(FileStore, AnUnsyncedStoreWritesWhatTheShippedOneWrites) {
    // Two folders get the same steps, one plain save and one set of two, so the results can be
    // compared file by file.
    test::TempDir a, b;
    FileStore synced(a.path()), unsynced(b.path(), FileStore::Durability::Unsynced);
    for (FileStore* s : {&synced, &unsynced}) {
        ASSERT_TRUE(s->save("172_uhh69.krj", kWallet));
        FileStore::Together set(*s);
        s->save("172_uhh69.krj", kWallet2);
        s->save("457_q1.dat", {{"joon", 60}});
        ASSERT_TRUE(set.commit());
    }
    for (const char* name : {"172_uhh69.krj", "172_uhh69.krj.bak", "457_q1.dat", "457_q1.dat.bak"})
        EXPECT_EQ(slurp(b.path() / name), slurp(a.path() / name)) << name;
    EXPECT_FALSE(fs::exists(b.path() / FileStore::kPendingName));
    // A store with default settings must accept what the unsynced one wrote, checks included.
    EXPECT_EQ(FileStore(b.path()).load("172_uhh69.krj").map, kWallet2);
}

TEST(FileStore, DamagedFileRecoveredFromBackup) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet));
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet2));
    const fs::path file = tmp.path() / "172_uhh69.krj";
    std::string text = slurp(file);
    // The cut hits only the main file; its copy still holds all of kWallet2.
    spit(file, text.substr(0, text.size() / 2));  // cut short

    EXPECT_EQ(store.inspect("172_uhh69.krj").status, Status::Recovered);  // and changes nothing
    EXPECT_EQ(count_with_prefix(tmp.path(), "172_uhh69.krj.damaged-"), 0);

    // It comes back as its last good write (the coins a won mission paid),
    // not as the one before.
    auto r = store.load("172_uhh69.krj");
    EXPECT_EQ(r.status, Status::Recovered);
    EXPECT_EQ(r.map, kWallet2);
    EXPECT_TRUE(fs::exists(tmp.path() / "172_uhh69.krj.damaged-1"));
    // The bad bytes are kept exactly as found, under the first free number.
    EXPECT_EQ(slurp(tmp.path() / "172_uhh69.krj.damaged-1"), text.substr(0, text.size() / 2));
    // The good copy is back in place.
    auto again = store.load("172_uhh69.krj");
    EXPECT_EQ(again.status, Status::Ok);
    EXPECT_EQ(again.map, kWallet2);
}

TEST(FileStore, DamagedWithoutBackupIsKeptAside) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    const fs::path file = tmp.path() / "hardd.dat";
    spit(file, "garbage that was never a save file");
    // Existence looks at the name alone, not the contents: garbage still counts as a file until a
    // load has moved it aside.
    EXPECT_TRUE(store.exists("hardd.dat"));
    EXPECT_EQ(store.inspect("hardd.dat").status, Status::Damaged);

    auto r = store.load("hardd.dat");
    EXPECT_EQ(r.status, Status::Damaged);
    EXPECT_TRUE(r.map.empty());
    EXPECT_FALSE(store.exists("hardd.dat"));
    EXPECT_EQ(slurp(tmp.path() / "hardd.dat.damaged-1"), "garbage that was never a save file");

    // The caller writes new-file values; the damaged one stays where it is.
    ASSERT_TRUE(store.save("hardd.dat", {{"hard", 1}}));
    EXPECT_EQ(store.load("hardd.dat").status, Status::Ok);
    EXPECT_EQ(slurp(tmp.path() / "hardd.dat.damaged-1"), "garbage that was never a save file");

    // A second damage goes to the next free number.
    spit(file, "again");
    store.save("hardd.dat", {{"hard", 2}});  // saving over it moves it aside first
    EXPECT_EQ(slurp(tmp.path() / "hardd.dat.damaged-2"), "again");
    EXPECT_EQ(store.load("hardd.dat").map, (ValueMap{{"hard", 2}}));
}

TEST(FileStore, HandEditedFileIsDetected) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet));
    fs::remove(tmp.path() / "172_uhh69.krj.bak");  // a folder from before copies were kept
    const fs::path file = tmp.path() / "172_uhh69.krj";
    std::string text = slurp(file);
    auto at = text.find("5000");
    ASSERT_NE(at, std::string::npos);
    // The map is still well formed after the edit, so only the check over the contents can tell
    // that it was changed. With the copy removed there is nothing to recover from, and the result
    // is Damaged, not Recovered.
    text.replace(at, 4, "9999999");
    spit(file, text);

    auto r = store.load("172_uhh69.krj");
    EXPECT_EQ(r.status, Status::Damaged);  // no earlier copy to go back to
    EXPECT_TRUE(r.map.empty());
    EXPECT_TRUE(fs::exists(tmp.path() / "172_uhh69.krj.damaged-1"));
}

TEST(FileStore, HandEditedFileFallsBackToBackup) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet));
    ASSERT_TRUE(store.save("172_uhh69.krj", kWallet2));
    const fs::path file = tmp.path() / "172_uhh69.krj";
    std::string text = slurp(file);
    // 4750 becomes 9750, the same number of characters, so comparing lengths would not notice. The
    // load must drop the edited amount and return the 4750 from the copy.
    text.replace(text.find("4750"), 4, "9750");
    spit(file, text);
    auto r = store.load("172_uhh69.krj");
    EXPECT_EQ(r.status, Status::Recovered);
    EXPECT_EQ(r.map, kWallet2);
}

TEST(FileStore, GoodFileCopiedToAnotherNameIsDetected) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("457_q2.dat", {{"Damage_su_f5", 1}}));
    // The bytes are good under their own name, so the check has to cover the file name as well.
    // Otherwise one mission's save could stand in for another's.
    fs::copy_file(tmp.path() / "457_q2.dat", tmp.path() / "457_q6.dat");
    EXPECT_EQ(store.load("457_q6.dat").status, Status::Damaged);
}

TEST(FileStore, OtherKeyDoesNotCheckOut) {
    test::TempDir tmp;
    FileStore a(tmp.path());
    ASSERT_TRUE(a.save("pos.dat", {{"pos", 3}}));
    FileStore b(tmp.path());
    b.set_key("another key");
    // Inspecting, not loading, matters here: a load with the wrong key would move the file aside
    // and the last store could not read it. The copy was written under the first key too, so it
    // cannot rescue the file either.
    EXPECT_EQ(b.inspect("pos.dat").status, Status::Damaged);
    FileStore c(tmp.path());
    EXPECT_EQ(c.load("pos.dat").status, Status::Ok);
}

TEST(FileStore, StrayTempFileIsNotTheFile) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    // A crash before the first rename: only the temporary file exists.
    ASSERT_TRUE(store.save("scratch.dat", {{"pos", 7}}));
    // The text under the temporary name is complete, yet it is neither loaded nor taken as a sign
    // that the file exists.
    fs::rename(tmp.path() / "scratch.dat", tmp.path() / "pos.dat.tmp");
    EXPECT_FALSE(store.exists("pos.dat"));
    EXPECT_EQ(store.load("pos.dat").status, Status::Missing);
}

TEST(FileStore, CrashBetweenTempAndRenameKeepsTheOldFile) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("pos.dat", {{"pos", 1}}));
    // The new text was written to the temporary file, then the process died
    // before the rename: the file still holds the old map.
    spit(tmp.path() / "pos.dat.tmp", "SORTIE-SAVE 1 half a wri");
    auto r = store.load("pos.dat");
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.map, (ValueMap{{"pos", 1}}));
    // The next save goes through regardless of the leftover.
    ASSERT_TRUE(store.save("pos.dat", {{"pos", 2}}));
    EXPECT_EQ(store.load("pos.dat").map, (ValueMap{{"pos", 2}}));
    // The save wrote over the leftover and renamed it away, so no stale half remains.
    EXPECT_FALSE(fs::exists(tmp.path() / "pos.dat.tmp"));
}

TEST(FileStore, MissingFileWithGoodBackupIsRecovered) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("pos.dat", {{"pos", 1}}));
    ASSERT_TRUE(store.save("pos.dat", {{"pos", 2}}));
    fs::remove(tmp.path() / "pos.dat");
    auto r = store.load("pos.dat");
    EXPECT_EQ(r.status, Status::Recovered);
    EXPECT_EQ(r.map, (ValueMap{{"pos", 2}}));
    // Loading also puts the file back from its copy, so later existence checks find it again.
    EXPECT_TRUE(store.exists("pos.dat"));
}

TEST(FileStore, SavingTheSameTextTouchesNothing) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("rank.dat", {{"pos", 0}}));
    struct stat before {};
    ASSERT_EQ(::stat((tmp.path() / "rank.dat").c_str(), &before), 0);
    ASSERT_TRUE(store.save("rank.dat", {{"pos", 0}}));
    struct stat after {};
    ASSERT_EQ(::stat((tmp.path() / "rank.dat").c_str(), &after), 0);
    // A save by rename would give the file a new inode, so an equal number shows that the write
    // was skipped.
    EXPECT_EQ(before.st_ino, after.st_ino);  // not rewritten
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST(FileStore, SavingBackUnchangedRefreshesAStaleCopy) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    // A folder written by a build that kept the copy one write behind.
    ASSERT_TRUE(store.save("pos.dat", {{"pos", 1}}));
    const std::string old_copy = slurp(tmp.path() / "pos.dat.bak");
    ASSERT_TRUE(store.save("pos.dat", {{"pos", 2}}));
    // Now the file says 2 and the copy says 1. Saving 2 again has nothing to change in the file
    // but must still bring the copy up to date; if equal text ended the save at once, the load
    // below would recover 1.
    spit(tmp.path() / "pos.dat.bak", old_copy);
    ASSERT_TRUE(store.save("pos.dat", {{"pos", 2}}));  // the loader's save-back
    spit(tmp.path() / "pos.dat", "damaged");
    EXPECT_EQ(store.load("pos.dat").map, (ValueMap{{"pos", 2}}));
}

TEST(FileStore, MarkerFiles) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    EXPECT_FALSE(store.exists("hil_tot.dat"));
    ASSERT_TRUE(store.save_marker("hil_tot.dat"));
    EXPECT_TRUE(store.exists("hil_tot.dat"));
    // A marker is a proper save file with an empty map. The status is what tells it from a damaged
    // file, whose map is empty as well.
    auto r = store.load("hil_tot.dat");
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(r.map.empty());
}

TEST(FileStore, BadNamesAreRefused) {
    test::TempDir tmp;
    // The store sits one level down so that "../x", if it were let through, would land inside the
    // temporary folder, where the test can look for it.
    FileStore store(tmp.path() / "saves");
    // One character over the limit; 64 is the longest name taken.
    const std::string long_name(65, 'a');
    for (const std::string& name : {std::string("../x"), std::string("/etc/passwd"), std::string("a/b"),
                                    std::string(""), std::string("."), std::string(".."),
                                    std::string(".hidden"), long_name, std::string("x.bak"),
                                    std::string("x.tmp"), std::string("x.damaged-1"), std::string("X.BAK"),
                                    std::string("a\\b"), std::string("a b"), std::string("a\0b", 3),
                                    std::string("caf\xc3\xa9")}) {
        // Every entry point is tried, since each takes a name from its caller. Names with the
        // store's own endings are refused in either letter case, as they would collide with
        // copies, temporary files and files set aside.
        EXPECT_FALSE(FileStore::valid_name(name)) << name;
        EXPECT_FALSE(store.save(name, {{"a", 1}})) << name;
        EXPECT_FALSE(store.save_marker(name)) << name;
        EXPECT_FALSE(store.exists(name)) << name;
        EXPECT_EQ(store.load(name).status, Status::Missing) << name;
    }
    EXPECT_FALSE(fs::exists(tmp.path() / "x"));
    EXPECT_FALSE(fs::exists(tmp.path() / "saves" / "a"));
    // Nothing but the folder itself was made.
    EXPECT_EQ(count_with_prefix(tmp.path() / "saves", ""), 0);
}

TEST(FileStore, GameNamesAreAccepted) {
    for (const char* name : {"172_uhh69.krj", "457_q1.dat", "hil_tot.dat", "457_qfmil24.dat", "restreco.dat",
                             "a", "A-b_c.9"})
        EXPECT_TRUE(FileStore::valid_name(name)) << name;
    EXPECT_TRUE(FileStore::valid_name(std::string(64, 'z')));
}

TEST(FileStore, DefaultSaveDirFollowsXdg) {
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is changed, because the pointer from getenv may not survive that.
    // Afterwards the old pointer serves only to tell set from unset.
    std::string keep = old_xdg ? old_xdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(default_save_dir(), fs::path("/tmp/xdg-test/sortie"));
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(default_save_dir(), fs::path(home) / ".local/share/sortie");
    }
    if (old_xdg) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

TEST(FileStoreTogether, SavesAreHeldUntilTheSetClosesAndLoadsSeeThem) {
    test::TempDir tmp;
    FileStore store(tmp.path());
    ASSERT_TRUE(store.save("wallet.dat", kWallet));
    {
        // Both blocks end in destructors. Closing the inner set writes nothing, as the fresh
        // stores further down still see the old wallet; closing the outer one writes both files.
        FileStore::Together set(store);
        {
            FileStore::Together inner(store);  // joins the outer set
            ASSERT_TRUE(store.save("wallet.dat", kWallet2));
        }
        ASSERT_TRUE(store.save("record.dat", {{"gun", 2}}));
        // The game reads its own purchase back at once ...
        EXPECT_EQ(store.load("wallet.dat").map, kWallet2);
        EXPECT_TRUE(store.exists("record.dat"));
        // ... while the disk still holds the state before it.
        EXPECT_EQ(FileStore(tmp.path()).load("wallet.dat").map, kWallet);
        EXPECT_FALSE(FileStore(tmp.path()).exists("record.dat"));
    }
    // A fresh store holds no saves in memory, so what it returns must have come from disk. The
    // pending file is gone once each file of the set has landed.
    FileStore fresh(tmp.path());
    EXPECT_EQ(fresh.load("wallet.dat").map, kWallet2);
    EXPECT_EQ(fresh.load("record.dat").map, (ValueMap{{"gun", 2}}));
    EXPECT_FALSE(fs::exists(tmp.path() / FileStore::kPendingName));
}

TEST(FileStoreTogether, ASetCutShortIsFinishedByTheNextStart) {
    test::TempDir tmp;
    {
        FileStore store(tmp.path());
        ASSERT_TRUE(store.save("wallet.dat", kWallet));
        // The record cannot be written (a folder stands where its temporary
        // file goes): the set is logged, the wallet lands, the record does not.
        fs::create_directory(tmp.path() / "record.dat.tmp");
        // Declared after the store it refers to, so it is destroyed first.
        FileStore::Together set(store);
        store.save("wallet.dat", kWallet2);
        store.save("record.dat", {{"gun", 2}});
        // False means that the set did not land in full, not that it is lost: the pending file
        // stays and carries both maps to the next start.
        EXPECT_FALSE(set.commit());
    }
    ASSERT_TRUE(fs::exists(tmp.path() / FileStore::kPendingName));
    fs::remove(tmp.path() / "record.dat.tmp");
    // A looker already sees the whole set, and changes nothing.
    EXPECT_EQ(FileStore(tmp.path()).inspect("record.dat").map, (ValueMap{{"gun", 2}}));
    EXPECT_TRUE(fs::exists(tmp.path() / FileStore::kPendingName));
    FileStore next(tmp.path());
    // Loading is what finishes the set. Building a store alone does not, as the pending file
    // outlived the one used for inspecting above.
    EXPECT_EQ(next.load("wallet.dat").map, kWallet2);
    EXPECT_EQ(next.load("record.dat").map, (ValueMap{{"gun", 2}}));
    EXPECT_FALSE(fs::exists(tmp.path() / FileStore::kPendingName));
}

TEST(FileStoreTogether, APendingFileThatDoesNotCheckOutLandsNothing) {
    test::TempDir tmp;
    {
        FileStore store(tmp.path());
        ASSERT_TRUE(store.save("wallet.dat", kWallet));
    }
    // The header looks right but its check cannot match. The pending file is then set aside like a
    // damaged save, not replayed, and the wallet keeps its own last write.
    spit(tmp.path() / FileStore::kPendingName, "SORTIE-SAVE 1 made up by hand\n{}");
    FileStore store(tmp.path());
    EXPECT_EQ(store.load("wallet.dat").map, kWallet);
    EXPECT_FALSE(fs::exists(tmp.path() / FileStore::kPendingName));
    EXPECT_EQ(count_with_prefix(tmp.path(), std::string(FileStore::kPendingName) + ".damaged-"), 1);
}
