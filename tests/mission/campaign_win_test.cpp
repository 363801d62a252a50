// Every jet room of the game's order won on easy by the one pilot that knows
// no room: each campaign level, the gift battles, in a jet and a kit a player
// could own by then, flown through the real controls; sortie after sortie
// (each landing rearms) until the won screen opens. Each win leaves a line of
// the campaign's curve, the frames and sorties it took, in
// build/tests/campaign_curve/<room>.csv (room, kit, frames, sorties,
// landings, won or lost). A row the pilot cannot win yet says why and is
// skipped; SORTIE_PILOT_TRY=1 flies it all the same.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "pilot.hpp"

namespace sortie::test {
namespace {

// An aircraft and what the hangar has put on it, as the level card copies it
// into the mission's loadout file.
struct Kit {
    const char* name;
    int aircraft;  // index in the hangar's catalogue
    double speed, bombs, rockets, gun, guided, cluster, hit_points;
};
// The F-5 every player starts with, and the same jet after the hangar's
// cheapest raises (4 bombs 1,100, 4 rockets 250, 100 rounds 100, 80 hit
// points 1,500 coins: the rewards of the first levels), then with every raise it sells
// (some 10,500 coins); then the F-4 (10,000) with its bombs, rockets and hit
// points raised to the top and its speed to 10 (some 15,000 more), what the
// rewards of the forties and fifties pay for; then the MiG-29 (26,000) with
// its speed at 10 and its bombs, rockets and hit points near the top: the
// late campaign's flak tanks and guarded sites ask for its range (it burns
// a quarter less than the F-4) and its thirteen flares, and the coins of
// forty levels of kills buy it.
// clang-format off
constexpr Kit kKits[] = {
    // name           air spd bmb rkt gun gd cl  hp
    {"F-5 as new",     0,  8,  2,  2,  50, 0, 0,  40},
    {"F-5 raised",     0,  8,  4,  4, 100, 0, 0,  80},
    {"F-5 maxed",      0,  8,  6,  7, 100, 1, 2, 100},
    {"F-4 raised",     1, 10,  9,  7, 150, 0, 1, 120},
    {"MiG-29 raised",  3, 10,  8,  7, 150, 2, 2, 140},
};
// clang-format on
const Kit& kit_named(std::string_view name) {
    for (const Kit& k : kKits)
        if (name == k.name) return k;
    return kKits[0];
}

// The kit each stretch of the campaign is flown with, and how: the first
// levels have no guns to fear and are flown low all the way; from the
// first gun mounts on, the pilot flies high between the airfield and the
// fight and dives on the guns with rockets before he bombs.
struct Stretch {
    int first, last;
    const char* kit;
    bool careful;
};
// clang-format off
constexpr Stretch kCampaignKits[] = {
    {1,  3,  "F-5 as new", false},
    // The coast's warship is sunk by the guided missile, rockets and the gun
    // fired from beyond its guns, and its flak is passed high.
    {4,  4,  "F-5 maxed",  true},
    {5,  5,  "F-5 as new", false},
    {6,  15, "F-5 raised", true},
    // A warship again, its flak around it out to 900 px: sunk by the
    // guided missile the level-4 kit already carries.
    {16, 16, "F-5 maxed",  true},
    {17, 20, "F-5 raised", true},
    {21, 40, "F-5 maxed",  true},
    {41, 77, "MiG-29 raised", true},
};
// clang-format on

// The gift battles, offered to a jet player from the pre-battle room by his
// best endless score; flown in the jet he has.
// clang-format off
constexpr const char* kGiftBattles[] = {
    "isis_room1", "isis_room11", "isis_room111", "isis_room1111", "isis_room11111", "isis_room111111",
    "isis_room1111111", "isis_room11111111", "isis_room111111111", "isis_room1111111111",
    "isis_room11111111111", "isis_room111111111111",
};
// clang-format on
// The one before last is flown in the MiG-29 instead: the launcher offers
// it only to a best endless score of 10,600 or more, waves of the late
// battlefields a player meets some forty levels in, with the coins of their
// kills for the MiG. And its far stretches lie beyond the F-5's tank: 20,992
// px round with a stretch 9,500 px east of the airfield, where the F-5 at the
// top of its throttle (10 px a frame, 0.09 a flight tick) goes 22,200 px on
// a full tank, less than the way out, the way back and the circuit into the
// zone from the east. The last one the launcher never draws: a player who
// has come so far flies the jet of the last band, the MiG-29. And its two
// fighters over the ships follow the F-5 home and shoot it on the run-in
// and the runway (80 hit points down to 22 in one sortie); the MiG's 140
// hit points and thirteen flares see it home.
struct GiftKit {
    const char* room;
    const char* kit;
};
// clang-format off
constexpr GiftKit kGiftKits[] = {
    {"isis_room11111111111", "MiG-29 raised"},
    {"isis_room111111111111", "MiG-29 raised"},
};
// clang-format on
const Kit& gift_kit(std::string_view room) {
    for (const GiftKit& k : kGiftKits)
        if (room == k.room) return kit_named(k.kit);
    return kit_named("F-5 raised");
}

// The story operations, open to the F-4 only (its cards ask for aircraft 1
// and 240 stars or more, some fifty levels in), flown in it as the hangar
// left it. The endless battlefields have no row: their spawner sends wave
// after wave until the jet is down or overrun, and no won screen ever
// opens, so there is nothing to win; the pilot's flying there is checked
// by the circuit tests.
// clang-format off
constexpr const char* kStoryOperations[] = {"benhaet_room_h3", "benhaet_room_alvand", "benhaet_room_baqdad"};
// clang-format on

// The rooms whose fights lie far from the airfield or under the guns'
// longest reach, flown with the throttle at the top of its track on the
// way out and home (the F-5 at 10 instead of 8, the F-4 at 13 instead of
// 9): the tank burns by the tick, so the fast cruise reaches the far
// stretches and brings a hit jet home. Elsewhere the middle setting keeps
// the flights as they were won.
// clang-format off
constexpr const char* kThrottleOpen[] = {
    "level4_room", "level18_room", "level20_room", "level23_room", "level30_room", "level34_room", "level35_room",
    "level37_room", "level39_room", "level40_room", "level45_room", "level47_room", "level62_room", "level73_room",
    "level75_room", "level77_room", "benhaet_room_h3", "isis_room1111111", "isis_room111111111", "isis_room1111111111",
    // The coast rooms whose surface-to-air missiles follow the jet home
    // from the ships: at the middle setting one catches it on the runway.
    "level41_room", "level51_room", "level71_room",
    // The rooms whose inland stretches lie some 7,500 px from the airfield
    // either way round: at the middle setting the F-5 has no fuel for a
    // dive there, and the MiG-29 meets the guards of the far end with too
    // little left for the vehicles behind them.
    "level36_room", "level69_room",
    // The rooms whose columns, spread along their roads, ask for more
    // dives than the middle setting's tank flies.
    "level19_room", "level38_room", "level61_room",
};
// clang-format on

// The rooms whose flak mounts guard their targets closely enough that a
// dive on each mount into its fire loses the jet before the mount: flown
// with the rockets fired at each mount from beyond its reach and a pull-out
// at once. Elsewhere the deep dive makes surer hits and keeps the rows won
// as they were.
// clang-format off
constexpr const char* kStandOffGuards[] = {
    "level17_room", "level22_room", "level37_room", "level40_room", "level45_room", "isis_room111111111",
    // The flak mounts along the coast's road to the ships.
    "level21_room", "level26_room", "level31_room", "level61_room", "isis_room1111111",
    // The flak tanks that drive with their columns.
    "level62_room", "level75_room", "isis_room1111111111",
    // The gun mounts that stand along a late coast's columns and sites.
    "level76_room",
};
// clang-format on

// The rooms whose flak mounts stand among the vehicles they guard: the
// mounts are dived on first in each sortie, and what they guard is left for
// the next one. Elsewhere the one pass west to east takes more per sortie.
// clang-format off
constexpr const char* kGuardsFirst[] = {
    "level22_room",
    // The columns that keep their spacing along the road stretch under their
    // guards' reach: a dive on the first vehicle of one is a pull-out over
    // the guns still standing among the rest.
    "level18_room", "level20_room", "level29_room", "level32_room", "level40_room", "level45_room", "level47_room",
    "level57_room", "level61_room", "level73_room", "level74_room", "level75_room", "level77_room", "isis_room111111",
    "isis_room11111111111", "level36_room",
};
// clang-format on

// The rooms whose surface-to-air sites send missiles after the jet all
// the way home: flown with the missile met in the air before the landing
// (round into it with the flares, then round again for the run-in), since
// on the runway no flare can be thrown. Elsewhere the way in over the
// guns round the airfield costs more than a missile left to the flares.
// clang-format off
constexpr const char* kMeetMissiles[] = {
    "level33_room", "level37_room", "level39_room", "level51_room", "level71_room", "level76_room",
};
// clang-format on

// Of those, the rooms whose missiles come down the runway at the jet from
// the east, from a site that lies round the room's west side: the missile
// is met head-on over the zone before the landing. Elsewhere the turn away
// west and the flares from behind keep the rows won as they were.
// clang-format off
constexpr const char* kMeetHeadOn[] = {
    "level51_room", "level71_room", "level76_room",
};
// clang-format on

// The rooms whose vehicles drive about the far end of a tank's reach, fought
// one dive a sortie with the way home reckoned at the throttle it is flown
// at: the F-5 reaches level 36's stretch (7,500 px from the airfield either
// way round) with some 73 of its 100 and needs 68 for the dive and the way
// home. Elsewhere the way home reckoned at the fight's speed keeps the
// margin the guns on the way ask.
// clang-format off
constexpr const char* kDivesAtFullThrottle[] = {
    "level36_room",
    // The column that drives its road half round the room from the
    // airfield (some 8,000 px either way), fought in laps heading east:
    // out and back the short way the F-5 comes over the column with 66 to
    // 71 of its 100, no more than a dive and the way back ask.
    "level37_room",
};
// clang-format on

// A room the pilot cannot win yet, and why: how it is lost as the row is
// flown, and how with the throttle open (SORTIE_PILOT_THROTTLE=1).
struct NotYet {
    const char* room;
    const char* why;
};
// clang-format off
const std::vector<NotYet> kNotYet = {
};
// clang-format on

struct WinRow {
    std::string room;
    const Kit* kit;
    bool careful;
    std::string not_yet;
};
void PrintTo(const WinRow& r, std::ostream* os) { *os << r.room << " (" << r.kit->name << ")"; }

std::vector<WinRow> win_rows() {
    std::vector<WinRow> rows;
    auto why = [](const std::string& room) {
        for (const NotYet& n : kNotYet)
            if (room == n.room) return std::string(n.why);
        return std::string();
    };
    for (const Stretch& s : kCampaignKits)
        for (int n = s.first; n <= s.last; ++n) {
            const std::string room = "level" + std::to_string(n) + "_room";
            rows.push_back({room, &kit_named(s.kit), s.careful, why(room)});
        }
    for (const char* room : kGiftBattles) rows.push_back({room, &gift_kit(room), true, why(room)});
    for (const char* room : kStoryOperations) rows.push_back({room, &kit_named("F-4 raised"), true, why(room)});
    return rows;
}

// Where the curve's lines go: beside the test binary, one file a room so the
// rows running side by side never write into one file.
std::filesystem::path curve_dir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "campaign_curve";
}

class CampaignWin : public Pilot, public ::testing::WithParamInterface<WinRow> {
protected:
    // Where the jet was last seen and what was near it, for a lost row's message.
    void note_the_jet() {
        if (!jet()) return;
        last_x_ = jet()->x, last_y_ = jet()->y, last_hp_ = jet()->joon, last_dir_ = jet()->direction();
        last_frame_ = g().frame();
        last_fuel_ = sokht;
        // With SORTIE_PILOT_TRACE set, the flight every 20 frames on stderr.
        if (std::getenv("SORTIE_PILOT_TRACE") && g().frame() % 20 == 0)
            std::cerr << g().frame() << " " << jet()->x << "," << jet()->y << " dir " << jet()->direction() << " up_t "
                      << jet()->up_t << " upjo " << jet()->upjo << " fuel " << sokht << " hp " << jet()->joon << " tekup " << tekup << " transit " << transit_y_ << " ceil "
                      << ceiling(jet()->x - 900, jet()->x + 150) << missiles_in_the_air() << "\n";
        last_near_.clear();
        for (Instance* n : g().all(Kind::all()))
            if (n != jet() && std::fabs(n->x - last_x_) < 200 && std::fabs(n->y - last_y_) < 200)
                last_near_ += std::string(" ") + n->type().name;
    }
    // The surface-to-air missiles in the air for the trace: where, how far
    // from the jet, the frames each has left and its speed; the flares left.
    std::string missiles_in_the_air() {
        std::ostringstream o;
        for (Instance* m : g().all(Kind::find("zed_have_obj")))
            o << " sam " << int(m->x) << "," << int(m->y) << " gap " << int(g().box_distance(*m, *jet())) << " life "
              << m->timer(3) << " speed " << m->speed();
        o << " flares " << number_flar;
        return o.str();
    }
    std::string last_seen() const {
        std::ostringstream out;
        out << "jet last seen at frame " << last_frame_ << " at " << last_x_ << ", " << last_y_ << " heading "
            << last_dir_ << " with " << last_hp_ << " hit points, fuel " << last_fuel_ << ", near" << last_near_;
        return out.str();
    }
    double last_x_ = 0, last_y_ = 0, last_hp_ = 0, last_dir_ = 0;
    std::int64_t last_frame_ = 0;
    double last_fuel_ = 0;
    std::string last_near_;
    // More than the widest room's racks ask: a pilot that needs more is lost.
    static constexpr int kMostSorties = 24;
    void fit(const Kit& k) {
        g().store().save(kSelectedAircraft, {{"Damage_su_f5", k.aircraft}});
        g().store().save(kMissionLoadout, {{"Damage0", k.bombs}, {"Damage1", k.speed}, {"Damage2", k.bombs},
                                           {"Damage3", k.rockets}, {"Damage4", k.gun}, {"Damage5", k.guided},
                                           {"Damage6", k.cluster}, {"joon", k.hit_points}});
    }
};

TEST_P(CampaignWin, WonOnEasyThroughTheControls) {
    const WinRow& row = GetParam();
    if (!row.not_yet.empty() && !std::getenv("SORTIE_PILOT_TRY")) {
        std::error_code ec;
        std::filesystem::remove(curve_dir() / (row.room + ".csv"), ec);  // no stale point on the curve
        GTEST_SKIP() << row.room << " is not won yet: " << row.not_yet;
    }
    fit(*row.kit);
    start(row.room);
    ASSERT_EQ(g().room_name(), row.room);
    ASSERT_NE(jet(), nullptr);
    run(3);
    ASSERT_GE(no_anim, 1) << "no counted target";
    high_transit = strike_defences = one_stretch_a_sortie = row.careful;
    // SORTIE_PILOT_THROTTLE=1 flies every careful row with the throttle open.
    fast_transit = row.careful && (std::getenv("SORTIE_PILOT_THROTTLE") ||
                                   std::count(std::begin(kThrottleOpen), std::end(kThrottleOpen), row.room));
    // SORTIE_PILOT_STAND_OFF=1 flies every row with the stand-off rockets.
    stand_off_guards = std::getenv("SORTIE_PILOT_STAND_OFF") ||
                       std::count(std::begin(kStandOffGuards), std::end(kStandOffGuards), row.room) > 0;
    // SORTIE_PILOT_GUARDS_FIRST=1 flies every row so.
    guards_first = std::getenv("SORTIE_PILOT_GUARDS_FIRST") ||
                   std::count(std::begin(kGuardsFirst), std::end(kGuardsFirst), row.room) > 0;
    // SORTIE_PILOT_DIVES_AT_FULL_THROTTLE=1 flies every row so.
    dives_at_full_throttle =
        std::getenv("SORTIE_PILOT_DIVES_AT_FULL_THROTTLE") ||
        std::count(std::begin(kDivesAtFullThrottle), std::end(kDivesAtFullThrottle), row.room) > 0;
    // SORTIE_PILOT_MEET_MISSILES=1 flies every row so.
    meet_missiles = std::getenv("SORTIE_PILOT_MEET_MISSILES") ||
                    std::count(std::begin(kMeetMissiles), std::end(kMeetMissiles), row.room) > 0;
    // SORTIE_PILOT_HEAD_ON=1 meets every such row's missiles head-on.
    head_on_missiles = meet_missiles && (std::getenv("SORTIE_PILOT_HEAD_ON") ||
                                         std::count(std::begin(kMeetHeadOn), std::end(kMeetHeadOn), row.room) > 0);
    reflex = [this, &row] {
        if (row.careful) flare_in_time();
        else flare_when_a_missile_closes();
        note_the_jet();
    };
    const std::int64_t first = g().frame();
    std::vector<std::string> log;
    int sorties = 0, idle = 0;
    for (; sorties < kMostSorties && !exists("win_obj1") && idle < 3;) {
        ++sorties;
        const double before = no_anim;
        const std::string r = attack_sortie();
        idle = approx_eq(no_anim, before) ? idle + 1 : 0;
        log.push_back("sortie " + std::to_string(sorties) + ": " + (r.empty() ? "ok" : r) + ", left " +
                      std::to_string(int(no_anim)) + " at frame " + std::to_string(g().frame()));
        if (!r.empty()) break;
    }
    const std::int64_t frames = g().frame() - first;
    std::string standing;
    for (std::int64_t id : counted_targets()) {
        const Instance* t = g().find_id(id);
        standing += std::string(" ") + t->type().name + " at " + std::to_string(int(t->x)) + "," + std::to_string(int(t->y));
    }
    EXPECT_TRUE(exists("win_obj1")) << ::testing::PrintToString(log) << "\n" << last_seen() << "\nstill counted:" << standing;
    EXPECT_LE(no_anim, 0);
    RecordProperty("frames", std::to_string(frames));
    RecordProperty("sorties", std::to_string(sorties));
    std::error_code ec;
    std::filesystem::create_directories(curve_dir(), ec);
    std::ofstream(curve_dir() / (row.room + ".csv"))
        << row.room << ',' << row.kit->name << ',' << frames << ',' << sorties << ','
        << static_cast<int>(number_tikup) << ',' << (exists("win_obj1") ? "won" : "lost") << '\n';
    std::cout << "[ curve    ] " << row.room << " frames " << frames << " sorties " << sorties << '\n';
}

std::string row_name(const ::testing::TestParamInfo<WinRow>& info) { return info.param.room; }
INSTANTIATE_TEST_SUITE_P(Order, CampaignWin, ::testing::ValuesIn(win_rows()), row_name);

}  // namespace
}  // namespace sortie::test
