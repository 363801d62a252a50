// The game killed (SIGKILL) in the middle of its purchases and its won
// missions, then started again on what the disk holds: no purchase is paid
// for and lost, none is given unpaid, and a won level keeps its coins.
//
// The disk only changes when the save store renames a file into place or
// removes one, so the game is killed right after each rename, each unlink
// and each file flush (which leaves a half-made temporary file) of a whole
// session, one kill a run: every state a crash at any moment can leave is
// one of these. Each run is a forked copy of this test
// process that plays the session from the same save folder and seed; the
// rename and unlink of this binary count the moments.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/json_value.hpp"
#include "hangar/catalogue.hpp"
#include "hangar/schedules.hpp"
#include "mission/pilot.hpp"

namespace {

// The moment to die at, counted in renames and unlinks from the start of a
// forked run; 0 counts without dying.
long g_kill_at = -1;
long g_moments = 0;

void moment() {
    if (g_kill_at < 0) return;
    ++g_moments;
    if (g_kill_at > 0 && g_moments == g_kill_at) ::kill(::getpid(), SIGKILL);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Fn = int (*)(const char*, const char*);
    static Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "rename"));
    const int r = real(from, to);
    moment();
    return r;
}

// A file's data made durable just before its rename: a kill here leaves the
// half-made NAME.tmp behind.
extern "C" int fsync(int fd) {
    using Fn = int (*)(int);
    static Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "fsync"));
    const int r = real(fd);
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) moment();
    return r;
}

extern "C" int unlink(const char* path) {
    using Fn = int (*)(const char*);
    static Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "unlink"));
    const int r = real(path);
    moment();
    return r;
}

namespace sortie::test {
namespace {

namespace fs = std::filesystem;

// The save files a session's invariant reads, as the next start finds them,
// one JSON text each ("-" for a file that is not there).
std::string files_text(const fs::path& dir, const std::vector<std::string>& names) {
    FileStore s(dir);
    std::string out;
    for (const auto& n : names) {
        auto r = s.inspect(n);
        out += n + "=" + (r.status == FileStore::LoadStatus::Missing ? "-" : map_to_json_text(r.map)) + "\n";
    }
    return out;
}

double number_in(const fs::path& dir, const std::string& file, const char* key) {
    return lookup(FileStore(dir).inspect(file).map, key).number();
}

// The game started again on the folder: its store finishes what a crash cut
// short before anything is read.
void restart_on(const fs::path& dir) { FileStore(dir).settle_pending(); }

class KillHarness : public Pilot {
protected:
    // Its moments are the shipped store's: the sync before each rename too.
    KillHarness() { durable_saves_ = true; }
    fs::path save() { return dir_.path() / "save"; }
    fs::path start_state() { return dir_.path() / "start"; }

    // Plays `session` in a forked copy of this process, whose game has not
    // run a frame yet, on a fresh copy of the start folder. Kill at moment k
    // (0: no kill); `each_frame` runs in the copy after every frame. The
    // moments an unbroken copy counted are in moments_counted(). True when
    // the copy was killed; the folder is then as the next start settles it.
    bool play(long k, const std::function<void()>& session, const std::function<void()>& each_frame = {}) {
        std::error_code ec;
        fs::remove_all(save(), ec);
        fs::copy(start_state(), save(), fs::copy_options::recursive);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (each_frame) g().on_frame_end = [each_frame](Game&) { each_frame(); };
            g_kill_at = k;
            g_moments = 0;
            session();
            std::ofstream(dir_.path() / "moments") << g_moments;
            std::fflush(nullptr);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        restart_on(save());
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            return true;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session failed in its copy";
        return false;
    }
    long moments_counted() {
        long n = 0;
        std::ifstream(dir_.path() / "moments") >> n;
        return n;
    }

    // The start folder: what a session begins from, `fill` written into a
    // new folder and then every other file made by the game's own start in
    // `room` (so the session's moments are its own saves).
    void prepare(const std::function<void(FileStore&)>& fill, const std::string& room) {
        std::error_code ec;
        fs::remove_all(start_state(), ec);
        {
            FileStore s(start_state());
            fill(s);
        }
        play(0, [&] {
            start(room);
            run(5);
        });
        fs::remove_all(start_state(), ec);
        fs::copy(save(), start_state(), fs::copy_options::recursive);
    }
};

// ---- the hangar ---------------------------------------------------------------------

// Two raises of each of the six upgrades and two speed raises on the F-4,
// then on to the Mi-24 and buy it.
TEST_F(KillHarness, HangarPurchasesComeOutWholeAfterAKillAtAnyMoment) {
    const std::vector<std::string> files = {kCoinWallet, aircraft_file(kF4), aircraft_file(kMi24), kSelectedAircraft};
    prepare([](FileStore& s) {
        s.save(kCoinWallet, {{"Damage_su_24", 100000}, {"Damage_su_25", -10}, {"Damage1_star", 3},
                             {"Targets", "Buildings"}});
        Stats f4{6, 3, 3, 50, 0, 1, 40};
        save_aircraft_record(s, kF4, f4, f4.bombs);
        save_selected_aircraft(s, kF4);
    }, kHangarRoom);
    auto session = [this] {
        start(kHangarRoom);
        run(20);
        auto tap = [this](double x, double y, int settle) {
            down(0, x, y);
            run(1);
            up(0, x, y);
            run(settle);
        };
        for (const auto& row : kUpgrades)
            for (int i = 0; i < 2; ++i) tap(row.x, row.y, 12);
        for (int i = 0; i < 2; ++i) tap(679, 272, 12);  // a speed raise
        tap(50, 372, 20);                               // the F-5
        tap(50, 372, 20);                               // the Mi-24
        tap(438, 129, 25);                              // buy it
    };

    // Every state the disk holds at the end of a frame of an unbroken
    // session is a whole one.
    const fs::path states = dir_.path() / "states";
    std::error_code ec;
    fs::remove(states, ec);
    play(0, session, [&] {
        std::ofstream(states, std::ios::app) << files_text(save(), files) << "\x1e";
    });
    const long moments = moments_counted();
    std::set<std::string> whole = {files_text(start_state(), files)};
    {
        std::ifstream in(states);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t at = 0, next; (next = all.find('\x1e', at)) != std::string::npos; at = next + 1)
            whole.insert(all.substr(at, next - at));
    }
    ASSERT_GT(moments, 20);
    // The unbroken session made every purchase.
    FileStore after(save());
    const Stats f4 = saved_stats(after, kF4);
    EXPECT_EQ(f4.gun, 50 + 2 * 50) << files_text(save(), files);
    EXPECT_EQ(f4.speed, 8);
    EXPECT_TRUE(saved_owned(after, kMi24));

    int kills = 0;
    for (long k = 1; k <= moments; ++k) {
        if (play(k, session)) ++kills;
        const std::string after = files_text(save(), files);
        EXPECT_TRUE(whole.count(after)) << "killed at moment " << k << " of " << moments
                                        << ", the disk holds a part of a purchase:\n" << after;
        EXPECT_FALSE(fs::exists(save() / FileStore::kPendingName)) << "moment " << k;
    }
    EXPECT_GE(kills, moments - 1);
    RecordProperty("kills", kills);
    std::printf("%d kills over %ld moments\n", kills, moments);
}

// ---- a won mission ----------------------------------------------------------------------

class KillWonLevel : public KillHarness, public ::testing::WithParamInterface<int> {};

TEST_P(KillWonLevel, NeverKeepsItsRecordAndLosesItsCoins) {
    const int level = GetParam();
    const std::string room = "level" + std::to_string(level) + "_room";
    const std::string record = jet_level_file(level);
    prepare([](FileStore&) {}, room);
    auto session = [this, room] {
        start(room);
        run(3);
        reflex = [this] { flare_when_a_missile_closes(); };
        win_by_attacks();
        run(60);
    };
    // The coins the player held when the level was recorded as won.
    const fs::path at_win = dir_.path() / "coins_at_win";
    std::error_code ec;
    fs::remove(at_win, ec);
    bool seen = false;
    play(0, session, [&] {
        if (seen || lookup(g().store().inspect(record).map, "star1").number() <= 0) return;
        seen = true;
        std::ofstream(at_win) << coin1.number();
    });
    const long moments = moments_counted();
    double coins_at_win = -1;
    std::ifstream(at_win) >> coins_at_win;
    ASSERT_GT(coins_at_win, 0) << "the pilot did not win " << room;

    int kills = 0;
    for (long k = 1; k <= moments; ++k) {
        if (play(k, session)) ++kills;
        if (number_in(save(), record, "star1") <= 0) continue;
        EXPECT_GE(number_in(save(), kCoinWallet, "Damage_su_24"), coins_at_win)
            << "killed at moment " << k << " of " << moments << ": the level is won, its coins are lost";
    }
    EXPECT_GE(kills, moments - 1);
    RecordProperty("kills", kills);
    std::printf("%d kills over %ld moments\n", kills, moments);
}

INSTANTIATE_TEST_SUITE_P(Levels, KillWonLevel, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace sortie::test
