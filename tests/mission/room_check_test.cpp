// Every room of the room order loads, and every battle room holds what its
// kind of battle needs: the aim point, the mission starter, the ground, the
// HUD, a runway whose landing zone leads a jet down onto it (or a pad), and
// something to win or a spawner that brings it.
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "battlefield/infantry.hpp"
#include "battlefield/structures.hpp"
#include "battlefield/vehicles.hpp"
#include "combat/blasts.hpp"
#include "engine/geometry.hpp"
#include "flight/player_helicopter.hpp"
#include "flight/steering_stick.hpp"
#include "flight/takeoff_button.hpp"
#include "flight/throttle_boost.hpp"
#include "mission_fixture.hpp"
#include "platform/sdl/platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "shell/rooms.hpp"

namespace sortie::test {
namespace {

enum class Battle { None, JetLevel, HeliLevel, Endless, Story, Gift };

// A room's battle, by the game's own rules for its rooms; the tanker's room
// flies the first jet mission again.
Battle battle_of(const std::string& room) {
    if (room == "refuel_room") return Battle::JetLevel;
    switch (room_kind(room)) {
        case RoomKind::JetLevel: return Battle::JetLevel;
        case RoomKind::HeliLevel:
        case RoomKind::HandOver: return Battle::HeliLevel;
        case RoomKind::Endless: return Battle::Endless;
        case RoomKind::Story: return Battle::Story;
        case RoomKind::FixedReward: return Battle::Gift;
        default: return Battle::None;
    }
}

// What a room holds beyond its kind's needs.
struct Holds {
    const char* room;
    const char* type;
};
// clang-format off
constexpr Holds kStoryHolds[] = {
    {"benhaet_room_h3",     "manage_level"},
    {"benhaet_room_h3",     "air_747"},
    {"benhaet_room_h3",     "oserak_raktor"},
    {"benhaet_room_h3",     "s2_obj"},
    {"benhaet_room_alvand", "manage_level"},
    {"benhaet_room_baqdad", "manage_level"},
};
// clang-format on
void PrintTo(const Holds& h, std::ostream* os) { *os << h.room << " holds " << h.type; }

std::vector<std::string> order_rooms() {
    std::vector<std::string> names;
    std::ifstream in(find_data_root(nullptr) / "rooms" / "order.json");
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_array()) return {"order.json unreadable"};
    for (const auto& n : j)
        if (n.is_string() && !n.get<std::string>().empty()) names.push_back(n.get<std::string>());
    return names;
}

class ApproachCheck : public MissionFixture {
protected:
    // The jet flown level toward the landing zone from just west of it, as a
    // player comes in from the west after the wrap; nothing else steers it.
    // True once it stands parked again after touching down on the runway.
    ::testing::AssertionResult lands_through_the_zone() {
        Instance* zone = g().first("frod_obj");
        Instance* runway = g().first("solite_air");
        if (!zone || !runway || !jet()) return ::testing::AssertionFailure() << "no zone, runway or jet";
        const auto z = zone->bbox(), r = runway->bbox();
        PlayerJet& j = *jet();
        j.x = z.left - 60, j.y = (z.top + z.bottom) / 2;
        j.up_t = kAirborne;
        j.sped = 8.1;
        j.motion_set(0, std::max(6.0, speed_p.number()));
        j.image_angle = 0;
        j.image_yscale = 1;
        tekup = 1;
        auto* s = stick();
        if (s) s->knob_x = SteeringStick::kCentreX + s->knob_radius(), s->knob_y = SteeringStick::kCentreY;
        bool approached = false, touched = false;
        for (int i = 0; i < 1200; ++i) {
            // The defences may be awake: the check is of the ground, not of them.
            if (jet()) jet()->joon = 1e6;
            run(1);
            if (!jet()) return ::testing::AssertionFailure() << "the jet was lost on the approach";
            approached |= jet()->up_t == kApproach;
            if (jet()->up_t == kLandingRoll && !touched) {
                touched = true;
                if (jet()->x < r.left || jet()->x > r.right)
                    return ::testing::AssertionFailure() << "touched down off the runway at x " << jet()->x;
            }
            if (touched && jet()->up_t == kParked) {
                if (jet()->x < r.left || jet()->x > r.right)
                    return ::testing::AssertionFailure() << "rolled off the runway to x " << jet()->x;
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << (approached ? "the approach never met the runway"
                                                            : "the zone never started an approach");
    }
};

// The small props the rooms strew over the ground.
constexpr const char* kScenery[] = {
    "box1", "boshk_obj", "box_missile_obj", "statar_top_obj", "nardeh1", "camel", "car_cite", "decor_1",
    "decor_12", "decor_11", "decor_11111111", "decor_13", "decor_111", "decor_1111", "decor_11111",
    "decor_111111", "decor_1111111", "truk_1_empty", "truk_1_empty1", "tank_dkor1", "tank_iraq_obj",
    "tank_iraq_obj1", "radar_obj", "tree2_obj", "alaf_11"};

class RoomCheck : public ApproachCheck, public ::testing::WithParamInterface<std::string> {
protected:
    const std::string& room() const { return GetParam(); }

    // No prop stands on the runway, under the landing zone that leads down
    // onto it, or on or beside a pad, where a jet rolls or a helicopter sets
    // down among them.
    void expect_scenery_clear_of_the_airfield() {
        std::vector<std::pair<Instance::Box, const char*>> keep_off;
        for (const char* k : {"solite_air", "frod_obj"})
            for (Instance* i : g().all(Kind::find(k))) keep_off.push_back({i->bbox(), k});
        for (Instance* i : g().all(Kind::find("frod_hil"))) {
            auto b = i->bbox();
            b.left -= 300, b.right += 300;
            keep_off.push_back({b, "frod_hil"});
        }
        for (const char* k : kScenery)
            for (Instance* p : g().all(Kind::find(k))) {
                const auto b = p->bbox();
                for (const auto& [o, what] : keep_off)
                    EXPECT_TRUE(b.right < o.left || b.left > o.right)
                        << k << " at x " << p->x << " stands in the span of " << what;
                // Nor on a counted target: a bomb meant for it would go off on the prop.
                for (Instance* i : g().all(Kind::all()))
                    if (auto* t = dynamic_cast<Target*>(i); t && t->in_count()) {
                        EXPECT_FALSE(g().overlaps(*p, *t)) << k << " at x " << p->x << " stands on " << t->type().name;
                    }
            }
    }

    // Low over the battlefield the flight camera is at zoom 1 and centred
    // 120 px under the jet's aim point: it shows about 370 px below the jet.
    // A jet that clears the highest ground by a little must still see the
    // plain the targets stand on.
    static constexpr double kSeenBelowJet = 120 + 505.0 / 2, kClearance = 40;
    double highest_ground() {
        double top = 1e9;
        for (Instance* i : g().all(Kind::find("t2_obj"))) top = std::min(top, i->bbox().top);
        for (Instance* i : g().all(Kind::find("ko10_obj"))) top = std::min(top, i->bbox().top);
        return top;
    }
};

// The check itself: the zone as the levels have it leads onto the runway;
// moved past the runway's east end it sends the jet down beyond it.
TEST_F(ApproachCheck, AZoneThatDoesNotLeadOntoTheRunwayFailsIt) {
    struct Case {
        const char* name;
        double zone_x, zone_y;
        bool lands;
    } cases[] = {{"as_built", 2250, 1447, true}, {"past_the_runway", 4700, 1447, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomDef def = *g().rooms().find("level5_room");
        def.name = std::string("approach_") + c.name;
        for (auto& p : def.instances)
            if (p.type == "frod_obj") p.x = c.zone_x, p.y = c.zone_y;
        new_game(3);
        g().rooms().add(def);
        start(def.name);
        run(12);
        EXPECT_EQ(static_cast<bool>(lands_through_the_zone()), c.lands);
    }
}

TEST_P(RoomCheck, LoadsAndHoldsWhatItsBattleNeeds) {
    if (!g().rooms().find(room())) FAIL() << room() << " is in the room order but has no room file";
    start(room());
    run(12);
    const Battle kind = battle_of(room());
    if (kind == Battle::None) return;  // menus and loaders may move on by themselves
    ASSERT_EQ(g().room_name(), room()) << "a battle stays up";

    for (const char* t : {"target_jet", "load_obj", "t2_obj", "obj_airplane"}) EXPECT_TRUE(exists(t)) << "holds " << t;
    EXPECT_TRUE(exists("contrul_puy")) << "the HUD is up";
    const bool runway = exists("solite_air");
    if (runway) {
        EXPECT_TRUE(exists("contrul_fast1")) << "a runway has its take-off button";
        EXPECT_TRUE(exists("frod_obj")) << "a runway has its landing zone";
    } else {
        EXPECT_TRUE(exists("frod_hil")) << "a runway or a pad";
    }

    if (kind == Battle::Endless) EXPECT_TRUE(exists("creat_anime")) << "the spawner brings the targets";
    else EXPECT_GE(no_anim, 1) << "at least one counted target";

    if (runway && kind != Battle::HeliLevel) {
        const double plain = g().first("solite_air")->bbox().top;
        EXPECT_GE(highest_ground() - kClearance + kSeenBelowJet, plain)
            << "a jet over the highest ground sees the plain";
    }
    expect_scenery_clear_of_the_airfield();
    if (runway && exists("frod_obj")) { EXPECT_TRUE(lands_through_the_zone()); }
}

std::string room_test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Order, RoomCheck, ::testing::ValuesIn(order_rooms()), room_test_name);

// ---- the battle audit -------------------------------------------------------------
//
// Three checks over every battle room of the order, each a test of its own
// per room so that they run side by side:
//  - Passive: left alone for 3,000 frames, with the aircraft parked and
//    again flying high out of the defences' reach, the room pays nothing,
//    counts no kill, keeps its targets counter, and none of its counted
//    targets leaves the room or anything falls out of the world.
//  - Grounded: what stands on the ground stands on it at frame 30.
//  - Bridged: a bridge's deck rests on its two banks, over the gap it spans.
//  - Spaced: a column's drivers keep their spacing.
//  - Destroyable: each counted target goes down to the weapon objects of
//    the aircraft the room is flown with, fired at it one after another.
//  - InSight: each counted target shows on the screen, above the controls
//    along its foot, where the pilots attack it: in a jet level, a gift or
//    a story battle, the moment the campaign pilot's bomb leaves for what it
//    bombs from level flight; in a helicopter level, the moments the
//    helicopter's pilot looses its rockets in a dive, opens its gun and
//    passes over a vehicle, and looses its guided missiles, from either side;
//    in an endless run, the moment a bomb would leave for each unit the
//    spawner has brought, bombed as in a jet level.

enum class Check { Passive, Grounded, Bridged, Spaced, Destroyable, InSight };

// A fault the audit finds and another mend is under way for: the row stays
// until that mend is in, and its test then fails to say the row can go.
struct KnownFault {
    const char* room;
    Check check;
    const char* reason;
};
// A row reads {"room", Check::..., "why"}.
// clang-format off
const std::vector<KnownFault> kKnownFaults = {
};
// clang-format on

const KnownFault* known_fault(const std::string& room, Check c) {
    for (const auto& f : kKnownFaults)
        if (room == f.room && c == f.check) return &f;
    return nullptr;
}

bool heli_room(const std::string& room) { return battle_of(room) == Battle::HeliLevel; }

std::vector<std::string> battle_rooms() {
    std::vector<std::string> out;
    for (const auto& r : order_rooms())
        if (battle_of(r) != Battle::None) out.push_back(r);
    return out;
}

// The weapon objects each aircraft fires, by the aircraft a room is flown with.
constexpr const char* kJetWeapons[] = {"ter_air", "racket_obj", "bomb", "racket_hdaet_obj", "bomb_khoshe",
                                       "big_bomb"};
constexpr const char* kHeliWeapons[] = {"ter_hil_obj", "racket_hil_obj1", "racket_hdaet_obj1", "bomb_hl",
                                        "bomb_khoshe"};

// The allies' own kinds, and what each side fires at the other: the enemy
// soldiers' and machine guns' rounds at the allied soldiers and the
// surface-to-air missile that strikes an allied launcher; the allied
// soldiers' rounds and rockets, the allied gun's rounds and the allied
// missile at the enemy.
constexpr const char* kAllies[] = {"iranian_soljer", "truk_iran_obj1", "mothor_abj", "raket_andaz_small_obj11",
                                   "pae_zed_terbar1", "terrbar_iran_obj", "obj_airplane1"};
constexpr const char* kFireAtAllies[] = {"ter12_hile_human_iran", "ter_tr_hile_human1", "zed_have_obj"};
constexpr const char* kAlliedFire[] = {"iran_ter", "iran_ract_obj", "ter11", "zed_have_obj_sef"};
bool ally(const Instance& i) {
    return std::any_of(std::begin(kAllies), std::end(kAllies), [&](const char* k) { return i.type().name == k; });
}

// What never stands on the ground: the terrain itself, the controls, the
// aircraft, what flies or floats, the soldiers (who walk and settle by their
// own steps), the bridge's spans and piers (they stand over the river and
// into its bed), and the thrown pieces that rest clear of the ground until
// they are set off.
constexpr const char* kNotOnTheGround[] = {
    "t2_obj", "t3_green_obj", "ko10_obj", "water_obj", "com_obj", "back_obj", "solite_air", "frod_obj",
    "frod_hil", "load_obj", "target_jet", "fllowe_mouse", "o_radar", "room_look", "obj_analog_stick",
    "contrul_fast1", "creat_anime", "creat_anime_tank", "manage_level", "manage_mersad", "obj_airplane",
    "hilecopter_obj", "mig23_obj", "mig23_obj1", "uav_isis_obj", "air_747", "lol_ful", "s2_obj", "kshte_1_obj",
    "kshte_2_obj", "hilicopter_obj", "irag_soljer1", "iranian_soljer", "soljer_irag_1", "soljer_normal1",
    "dakal31", "pol_hadaf_1", "pol_hadaf_2", "decor_1111", "ammunitions", "pae_zed_hilicopter",
    // The ambience: the patrol helicopter flies its beat, the distant
    // battle is an unseen emitter over the plain.
    "objhgt11", "objhg11111"};
// What the others may stand on besides the ground: the runway, and the
// container a second one is stacked on.
constexpr const char* kSupports[] = {"t2_obj", "t3_green_obj", "solite_air", "kantenr2"};

// Goals the aircraft itself reaches, once everything else is down, rather
// than one its weapons bring down: the story's command tower.
constexpr const char* kReachedByTheAircraft[] = {"alrashid_obj"};

// The campaign pilot's bombing run over a target: level, 250 px over its
// top, or lower where the relief along the run-in (1,100 px) and just past
// it leaves less room (90 px over the highest ground). Movers, ships, the
// parked helicopters and the goals it takes on otherwise.
constexpr double kOverTargets = 250, kRunIn = 1100, kPastIt = 200, kOverRelief = 90;
// The screen's foot where the controls sit: the top of the throttle and of
// the take-off button, whose row the stick's lower half and the gun and
// bomb buttons share.
constexpr double kControlsTop = std::min(BoostButton::kY - BoostButton::kRadius,
                                         TakeoffButton::kY - TakeoffButton::kRadius);
constexpr double kScreenW = 900;

// The helicopter pilot's attacks, as it flies them: rocket dives from 500 px
// over a standing target's foot, loosed 420 px short of it with the nose on
// it once it lies 40 degrees or more below; gun runs over a vehicle 560 px
// over its top, the gun held from 650 px ahead of it; guided missiles from
// 450 px over its top, 1,850 px short of it. It flies at the cruise of
// throttle level 12.
constexpr double kDiveFrom = 500, kDiveOut = 800, kDiveSteep = 40, kRocketsAt = 420;
constexpr double kGunOver = 560, kGunFrom = 650, kMissileOver = 450, kMissileFrom = 1850;
constexpr double kHeliRunUp = 1800, kHeliCruiseLevel = 12;
constexpr int kEndlessSettle = 600;

class RoomAudit : public MissionFixture, public ::testing::WithParamInterface<std::string> {
protected:
    const std::string& room() const { return GetParam(); }

    PlayerHelicopter* heli() { return g().first_as<PlayerHelicopter>("hilecopter_obj"); }

    // A room opened as its launcher opens it: the helicopter levels with
    // the Cobra chosen and loaded.
    void open(std::uint64_t seed) {
        new_game(seed);
        if (heli_room(room())) {
            g().store().save(kSelectedAircraft, {{"Damage_su_f5", 9}, {"Targets", "Buildings"}});
            g().store().save(kMissionLoadout, {{"Damage0", 9}, {"Damage1", 8}, {"Damage2", 0}, {"Damage3", 8},
                                               {"Damage4", 200}, {"Damage5", 4}, {"Damage6", 0}, {"joon", 90},
                                               {"Targets", "Buildings"}});
        }
        start(room());
    }
    // The player's aircraft outlasts whatever the defences do: the checks
    // are of the room, not of the fight.
    void shield() {
        if (auto* j = jet()) j->joon = 1e6;
        if (auto* h = heli()) h->joon = 1e6;
    }

    // Reports the findings, or, for a known fault, skips with them; a known
    // fault that no longer shows fails so that its row is taken out.
    void report(Check c, const std::vector<std::string>& findings) {
        std::ostringstream all;
        for (const auto& f : findings) all << "\n  " << f;
        if (const KnownFault* k = known_fault(room(), c)) {
            if (findings.empty()) FAIL() << "known fault no longer shows (" << k->reason << "): drop its row";
            GTEST_SKIP() << "known fault: " << k->reason << all.str();
        }
        EXPECT_TRUE(findings.empty()) << findings.size() << " finding(s) in " << room() << all.str();
    }

    static std::string where(const Instance& i) {
        std::ostringstream o;
        o << i.type().name << " " << i.id() << " at (" << std::lround(i.x) << ", " << std::lround(i.y) << ")";
        return o.str();
    }

    // ---- passive ----

    struct Earned {
        double coins, earnings, score, kills[8];
        bool operator==(const Earned&) const = default;
    };
    static Earned earned() {
        return {coin1.number(), coin_give, score_anime,
                {a_tank_des, a_car_des, a_shipe_des, a_air_des, a_us_missle_des, a_truck_des, a_human_des,
                 a_helecop_des}};
    }
    static std::string describe(const Earned& a, const Earned& b) {
        static constexpr const char* kNames[] = {"a_tank_des", "a_car_des", "a_shipe_des", "a_air_des",
                                                 "a_us_missle_des", "a_truck_des", "a_human_des", "a_helecop_des"};
        std::ostringstream o;
        if (a.coins != b.coins) o << " coin1 " << a.coins << " -> " << b.coins;
        if (a.earnings != b.earnings) o << " coin_give " << a.earnings << " -> " << b.earnings;
        if (a.score != b.score) o << " score_anime " << a.score << " -> " << b.score;
        for (int k = 0; k < 8; ++k)
            if (a.kills[k] != b.kills[k]) o << " " << kNames[k] << " " << a.kills[k] << " -> " << b.kills[k];
        return o.str();
    }

    // Holds the aircraft where it is, flying level high over the room, or
    // flying level at the height it starts at (an endless run, which a
    // player flies low: high up, its waves hardly come on).
    enum class Pose { Parked, High, Cruise };
    void hold(Pose p) {
        shield();
        if (p == Pose::Cruise) {
            if (auto* j = jet()) {
                if (cruise_y_ == 0) cruise_y_ = j->y;
                j->y = cruise_y_;
                j->image_angle = 0;
                j->motion_set(0, std::max(6.0, speed_p.number()));
            }
            return;
        }
        if (p != Pose::High) return;
        if (auto* h = heli(); h && approx_eq(hilecopter_truee, 1)) {
            h->y = kHeliHighY;
            return;
        }
        if (auto* j = jet()) {
            tekup = 1;
            j->up_t = kAirborne;
            j->y = kJetHighY;
            j->image_angle = 0;
            j->motion_set(0, std::max(6.0, speed_p.number()));
        }
    }
    static constexpr double kJetHighY = -1500, kHeliHighY = -1500;
    double cruise_y_ = 0;

    // Where a target was last seen, kept by value: its instance may be gone.
    struct Seen {
        const std::string* type = nullptr;
        std::int64_t id = 0;
        double x = 0, y = 0;
        std::string text() const {
            std::ostringstream o;
            o << *type << " " << id << " at (" << std::lround(x) << ", " << std::lround(y) << ")";
            return o.str();
        }
    };

    void passive(Pose pose, std::uint64_t seed, std::vector<std::string>& findings) {
        const std::string how = pose == Pose::Parked ? "parked: " : pose == Pose::High ? "high: " : "cruising: ";
        open(seed);
        cruise_y_ = 0;
        hold(pose);
        Earned before = earned();
        double counter = no_anim;
        std::map<std::int64_t, Seen> counted, targets, last_targets;
        std::set<std::int64_t> fell;
        const double w = g().room_width(), h = g().room_height();
        const Kind aircraft[] = {Kind::find("obj_airplane"), Kind::find("hilecopter_obj"), Kind::find("target_jet")};
        for (int f = 1; f <= kPassiveFrames; ++f) {
            hold(pose);
            run(1);
            const std::string at = " at frame " + std::to_string(f);
            if (g().room_name() != room()) {
                findings.push_back(how + "the room ended by itself" + at);
                return;
            }
            if (no_anim < counter - 0.5)
                findings.push_back(how + "targets counter fell " + std::to_string(int(counter)) + " -> " +
                                   std::to_string(int(no_anim)) + at);
            counter = no_anim;
            const Earned now = earned();
            const bool paid = !(now == before);
            // The room is looked over every few frames, and on a frame that paid.
            if (f % kLookEvery != 0 && !paid) continue;
            targets.clear();
            for (Instance* i : g().all(Kind::all())) {
                if (auto* t = dynamic_cast<Target*>(i)) {
                    const Seen seen{&t->type().name, t->id(), t->x, t->y};
                    targets[t->id()] = seen;
                    if (t->in_count()) counted[t->id()] = seen;
                }
                // Fallen under the world, or off its sides on the ground.
                const bool out = i->y > h + 100 || (i->y > 0 && (i->x < -300 || i->x > w + 300));
                if (out && std::none_of(std::begin(aircraft), std::end(aircraft), [&](Kind k) { return i->is(k); }) &&
                    fell.insert(i->id()).second)
                    findings.push_back(how + where(*i) + " is out of the world" + at);
            }
            if (paid) {
                std::string gone;
                for (const auto& [id, seen] : last_targets)
                    if (!targets.count(id)) gone += " [" + seen.text() + "]";
                findings.push_back(how + "paid or counted" + at + ":" + describe(before, now) + "; gone:" + gone);
                before = now;
            }
            last_targets.swap(targets);
            if (f % 100 == 0) {
                for (auto it = counted.begin(); it != counted.end();) {
                    if (!g().find_id(it->first)) {
                        findings.push_back(how + "counted " + it->second.text() + " is gone by frame " + std::to_string(f));
                        it = counted.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }
    }
    static constexpr int kPassiveFrames = 3000, kLookEvery = 5;

    // Where allies stand, the fight between them and the enemy is brought
    // about at once, since left alone the two sides seldom meet in a few
    // thousand frames: each ally under the enemy's fire, then each enemy
    // under the allies'. What goes down so is no kill of the player's: it
    // pays him nothing and counts in no kill counter, and an ally's death
    // leaves the targets counter as it was. (An enemy the allies bring down
    // leaves the counter as any destroyed target does.)
    void allied_fire(std::uint64_t seed, std::vector<std::string>& findings) {
        open(seed);
        hold(Pose::Parked);
        run(30);
        std::vector<std::int64_t> allies, enemies;
        for (Instance* i : g().all(Kind::all()))
            if (dynamic_cast<Target*>(i)) (ally(*i) ? allies : enemies).push_back(i->id());
        if (allies.empty()) return;
        Earned before = earned();
        int downed = 0;
        auto under_fire = [&](std::int64_t id, const auto& weapons, bool keeps_counter) -> int {
            const double counter = no_anim;
            for (int shot = 0; shot < kAlliedShots && g().find_id(id); ++shot) {
                hold(Pose::Parked);
                fire_at(*g().find_id(id), weapons[shot % std::size(weapons)]);
                const std::string what = where(*g().find_id(id));
                run(1);
                if (const Earned now = earned(); !(now == before)) {
                    findings.push_back("allied fight: paid or counted with " + what + " under " +
                                       (keeps_counter ? "the enemy's" : "the allies'") + " fire:" + describe(before, now));
                    before = now;
                }
                if (keeps_counter && no_anim < counter - 0.5)
                    findings.push_back("allied fight: the targets counter fell with " + what + " under the enemy's fire");
            }
            return g().find_id(id) ? 0 : 1;
        };
        for (std::int64_t id : allies) downed += under_fire(id, kFireAtAllies, true);
        // How many fell, for the run's record: a room whose allies no enemy
        // fire reaches shows 0.
        RecordProperty("allies_downed", downed);
        downed = 0;
        for (std::int64_t id : enemies)
            if (g().find_id(id)) downed += under_fire(id, kAlliedFire, false);
        RecordProperty("downed_by_allies", downed);
    }
    static constexpr int kAlliedShots = 60;
    static constexpr std::uint64_t kSeeds[] = {3, 4};

    // ---- grounded ----

    // The surface under a point: how far below `y` the ground's outline
    // begins (negative when the point is inside the ground), searched
    // within `reach` px; nullopt when there is no ground there.
    std::optional<double> gap_to_ground(double x, double y, double reach, const Instance& self) {
        auto solid = [&](double py) {
            for (const char* k : kSupports)
                if (Kind kind = Kind::find(k); kind.valid() && g().collision_point(x, py, kind, &self)) return true;
            return false;
        };
        if (solid(y)) {
            for (double d = 1; d <= reach; ++d)
                if (!solid(y - d)) return -(d - 1);
            return std::nullopt;
        }
        for (double d = 1; d <= reach; ++d)
            if (solid(y + d)) return d;
        return std::nullopt;
    }
    // How an instance's foot stands: the least gap under its box along its
    // width (a vehicle tilted on a slope rests on its lower side).
    std::optional<double> foot_gap(const Instance& i) {
        const auto b = i.bbox();
        std::optional<double> gap;
        for (int k = 0; k <= 8; ++k) {
            const double x = b.left + 2 + (b.right - b.left - 4) * k / 8;
            const auto d = gap_to_ground(x, b.bottom, 400, i);
            if (d && (!gap || std::abs(*d) < std::abs(*gap))) gap = d;
        }
        return gap;
    }
    static constexpr double kFloat = 8, kBuried = 12;
    // The bridge's picture: its end legs stand 133 px either side of its
    // origin, their feet 78 px below it; what it spans lies deeper than that.
    static constexpr double kBridgeLength = 320, kBridgeLeg = 133, kBridgeFoot = 78, kBridgeSpans = 20;
    static constexpr int kShots = 240;
    static constexpr int kGroundFrames = 20;

    // ---- destroyable ----

    // Fires one weapon object so that it meets the target in the next
    // frame: it is set back by one frame of its own motion from the middle.
    void fire_at(const Instance& t, const char* weapon) {
        const auto b = t.bbox();
        const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        Instance* w = spawn(g(), cx, cy, weapon);
        if (!w) return;
        w->x = cx - w->hspeed();
        w->y = cy - (w->vspeed() + w->gravity);
    }

    // ---- in sight ----

    // The aircraft kept at the hit points it started with, whatever fires
    // at it on the way: unhurt, and its health bar as a player sees it on
    // the pictures.
    void keep_whole() {
        if (auto* j = jet(); j && whole_ == 0) whole_ = j->joon;
        if (auto* h = heli(); h && approx_eq(hilecopter_truee, 1) && whole_heli_ == 0) whole_heli_ = h->joon;
        if (auto* j = jet()) j->joon = whole_;
        if (auto* h = heli(); h && whole_heli_ > 0) h->joon = whole_heli_;
    }
    double whole_ = 0, whole_heli_ = 0;

    // Where a target shows on the screen now: a finding when it is off the
    // screen or its middle under the controls.
    void look_at(const Instance& t, const std::string& how, std::vector<std::string>& findings) {
        const auto b = t.bbox();
        const Point tl = g().room_to_gui(b.left, b.top), br = g().room_to_gui(b.right, b.bottom);
        const double middle = (tl.y + br.y) / 2;
        std::ostringstream o;
        o << where(t) << ", " << how << ", shows at gui (" << std::lround(tl.x) << ".." << std::lround(br.x) << ", "
          << std::lround(tl.y) << ".." << std::lround(br.y) << ")";
        if (tl.x < 0 || br.x > kScreenW || tl.y < 0) findings.push_back(o.str() + ": off the screen");
        else if (middle > kControlsTop) findings.push_back(o.str() + ": under the controls");
        picture(t, how);
    }
    // With SORTIE_SHOTS naming a folder, the frame is kept there as the
    // game's screenshots draw it, one picture a target and attack.
    void picture(const Instance& t, const std::string& how) {
        const char* dir = std::getenv("SORTIE_SHOTS");
        if (!dir || !*dir) return;
        if (!platform_) {
            std::string err;
            platform_ = sdl::make_headless_platform(g().assets(), &err);
            if (!platform_) return;
        }
        std::string name = room() + "_" + t.type().name + "_" + std::to_string(t.id()) + "_" + how;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
        platform_->sdl_renderer->present(g().last_frame());
        platform_->sdl_renderer->screenshot(std::filesystem::path(dir) / (name + ".png"));
    }
    std::unique_ptr<sdl::Platform> platform_;

    // The highest ground over a stretch, as the pilots read it.
    double ceiling(double x0, double x1) {
        const Kind vehicle = Kind::find("abrams_obj1"), water = Kind::find("water_obj");
        double top = g().room_height();
        for (Instance* i : g().all(Kind::all()))
            if (i->solid || i->is(water) || i->is(vehicle))
                if (const auto b = i->bbox(); b.right >= x0 && b.left <= x1) top = std::min(top, b.top);
        return top;
    }

    // ---- the jet ----

    // Every unit counts in an endless run, the vehicles too: there the
    // bombs are for all of them.
    void jet_bombing_runs(std::vector<std::string>& findings, bool movers = false) {
        if (!jet() || !exists("solite_air")) return;
        const Kind vehicle = Kind::find("abrams_obj1"), water = Kind::find("water_obj");
        auto bombed = [&](const Instance& i) {
            const auto* t = dynamic_cast<const Target*>(&i);
            if (!t || !t->in_count() || (i.is(vehicle) && !movers) || dynamic_cast<const StoryGoal*>(&i)) return false;
            if (const Instance* w = g().nearest(i, water); w && g().box_distance(i, *w) <= 0) return false;
            if (movers && i.is(vehicle)) return true;
            const auto& c = i.type().collides;
            return std::find(c.begin(), c.end(), TypeRegistry::get().find("bomb")) != c.end();
        };
        std::vector<std::int64_t> ids;
        for (Instance* i : g().all(Kind::all()))
            if (bombed(*i)) ids.push_back(i->id());
        for (std::int64_t id : ids) {
            const Instance* t = g().find_id(id);
            if (!t || !jet()) continue;
            // Over a unit that drives, or has just been dropped in and
            // falls to the ground, the height is taken again as it goes.
            auto height_over = [&](const Instance& over) {
                const auto b = over.bbox();
                return std::min(ceiling(b.left - kRunIn, b.right + kPastIt) - kOverRelief, b.top - kOverTargets);
            };
            double height = height_over(*t);
            PlayerJet& j = *jet();
            tekup = 1;
            j.up_t = kAirborne;
            j.x = std::max(100.0, t->x - 1800), j.y = height;
            bool released = false;
            for (int f = 0; f < 600 && !released; ++f) {
                keep_whole();
                if (!jet() || !g().find_id(id)) break;
                if (movers) height = height_over(*g().find_id(id));
                jet()->y = height;
                jet()->image_angle = 0;
                jet()->motion_set(0, std::max(6.0, speed_p.number()));
                run(1);
                t = g().find_id(id);
                if (!t || !jet()) break;
                released = bomb_impact_x(*t) >= t->x;
            }
            if (!released) continue;  // gone meanwhile: the other checks speak for it
            look_at(*t, "bombed from y " + std::to_string(std::lround(height)), findings);
        }
    }

    // ---- the helicopter ----

    // One straight leg of the helicopter's flight toward (x1, y1), its nose
    // and the stick on the way, at its cruise; done when `there` says so.
    // False when the helicopter or the target is gone, or the leg runs out.
    bool heli_leg(std::int64_t target, double x1, double y1, const std::function<bool()>& there) {
        const double pace = heli_target_speed(kHeliCruiseLevel);
        for (int f = 0; f < 1500; ++f) {
            keep_whole();
            PlayerHelicopter* h = heli();
            if (!h || !g().find_id(target)) return false;
            if (there()) return true;
            const double d = geom::point_distance(h->x, h->y, x1, y1);
            const double dir = std::fmod(geom::point_direction(h->x, h->y, x1, y1) + 360, 360);
            const double step = std::min(pace, d);
            h->x += geom::lengthdir_x(step, dir);
            h->y += geom::lengthdir_y(step, dir);
            h->motion_set(dir, 0);
            h->image_yscale = (dir > 90 && dir < 260) ? -1 : 1;
            h->image_angle = dir;
            if (auto* s = stick()) {
                s->knob_x = SteeringStick::kCentreX + geom::lengthdir_x(s->knob_radius(), dir);
                s->knob_y = SteeringStick::kCentreY + geom::lengthdir_y(s->knob_radius(), dir);
            }
            run(1);
        }
        return false;
    }
    // Put in the air at (x, y), flying level one way.
    void heli_at(double x, double y) {
        // Where the jet hands over, the helicopter is the aircraft flown from then on.
        hilecopter_truee = 1;
        PlayerHelicopter* h = heli();
        h->x = x, h->y = y;
        h->gravity = 0;
        up_hil = 1;
        tekup = 1;
        speed_p_h = kHeliCruiseLevel;
    }

    void heli_attacks(std::vector<std::string>& findings) {
        if (!heli()) return;
        std::vector<std::int64_t> ids;
        for (Instance* i : g().all(Kind::all()))
            if (auto* t = dynamic_cast<Target*>(i); t && t->in_count()) ids.push_back(t->id());
        const Kind vehicle = Kind::find("abrams_obj1");
        const double w = g().room_width();
        for (std::int64_t id : ids)
            for (const bool right : {true, false}) {
                const Instance* t = g().find_id(id);
                if (!t || !heli()) continue;
                const double side = right ? 1 : -1;
                auto ahead = [&] {
                    const Instance* v = g().find_id(id);
                    return v ? side * (v->x - heli()->x) : 0.0;
                };
                if (t->is(vehicle)) {
                    // The missiles first, then the gun.
                    const auto b = t->bbox();
                    const double tx = t->x;
                    const double missiles = std::min(b.top - kMissileOver, ceiling(tx - 2200, tx + 2200) - kOverRelief);
                    heli_at(std::clamp(tx - side * (kMissileFrom + kHeliRunUp), 100.0, w - 100), missiles);
                    if (heli_leg(id, right ? w : 0, missiles, [&] { return ahead() <= kMissileFrom; }))
                        look_at(*g().find_id(id), right ? "missiles loosed flying east" : "missiles loosed flying west",
                                findings);
                    const double gun = std::min(b.top - kGunOver, ceiling(tx - 1200, tx + 1200) - kOverRelief);
                    heli_at(std::clamp(g().find_id(id) ? g().find_id(id)->x - side * (kGunFrom + kHeliRunUp) : tx,
                                       100.0, w - 100),
                            gun);
                    if (heli_leg(id, right ? w : 0, gun, [&] { return ahead() <= kGunFrom; }))
                        look_at(*g().find_id(id), right ? "gun opened flying east" : "gun opened flying west", findings);
                    if (heli_leg(id, right ? w : 0, gun, [&] { return ahead() <= 0; }))
                        look_at(*g().find_id(id), right ? "gun over it flying east" : "gun over it flying west",
                                findings);
                    continue;
                }
                // A rocket dive: level at the dive's height out to the side
                // and in, then down the line onto its foot.
                const auto b = t->bbox();
                const double tx = t->x + side * 15, ty = b.bottom;
                const double start = std::clamp(tx - side * kDiveOut, 700.0, w - 800);
                const double high = std::min(ty - kDiveFrom, ceiling(start - 300, tx) - kOverRelief);
                heli_at(std::clamp(start - side * kHeliRunUp, 100.0, w - 100), high);
                auto below = [&] {
                    const double bearing = geom::point_direction(heli()->x, heli()->y, tx, ty);
                    return right ? 360 - bearing : bearing - 180;
                };
                if (!heli_leg(id, right ? w : 0, high, [&] { return below() >= kDiveSteep && below() < 90; })) continue;
                if (heli_leg(id, tx, ty, [&] { return geom::point_distance(heli()->x, heli()->y, tx, ty) < kRocketsAt; }))
                    look_at(*g().find_id(id), right ? "rockets loosed diving east" : "rockets loosed diving west",
                            findings);
            }
    }
};

TEST_P(RoomAudit, Passive) {
    std::vector<std::string> findings;
    // An endless run starts in flight: there the jet cruises at its start
    // height twice, over the waves.
    const bool in_flight = battle_of(room()) == Battle::Endless;
    passive(in_flight ? Pose::Cruise : Pose::Parked, kSeeds[0], findings);
    passive(in_flight ? Pose::Cruise : Pose::High, kSeeds[1], findings);
    allied_fire(kSeeds[0], findings);
    report(Check::Passive, findings);
}

TEST_P(RoomAudit, Grounded) {
    open(5);
    const RoomDef* def = g().rooms().find(room());
    ASSERT_NE(def, nullptr);
    // The placed instances, found where the room file puts them.
    std::vector<std::int64_t> placed;
    std::set<std::int64_t> taken;
    for (const auto& p : def->instances) {
        if (std::any_of(std::begin(kNotOnTheGround), std::end(kNotOnTheGround),
                        [&](const char* k) { return p.type == k; }))
            continue;
        for (Instance* i : g().all(Kind::find(p.type)))
            if (std::abs(i->x - p.x) < 1 && std::abs(i->y - p.y) < 1 && taken.insert(i->id()).second) {
                placed.push_back(i->id());
                break;
            }
    }
    // At frame 30, and over the frames after it for a driver, whose hops
    // and step-ups lift it off the ground for a few frames at a time: it
    // rests when it comes down onto the ground.
    run(30);
    std::map<std::int64_t, std::pair<std::optional<double>, std::string>> best;
    for (int f = 0; f < kGroundFrames; ++f) {
        for (std::int64_t id : placed) {
            Instance* i = g().find_id(id);
            if (!i) continue;  // gone by itself: the passive check says whether that is right
            const auto gap = foot_gap(*i);
            auto& [b, what] = best[id];
            if (what.empty() || (gap && (!b || std::abs(*gap) < std::abs(*b)))) b = gap, what = where(*i);
        }
        run(1);
    }
    std::vector<std::string> findings;
    for (const auto& [id, r] : best) {
        const auto& [gap, what] = r;
        if (!gap) findings.push_back(what + " has no ground under it");
        else if (*gap > kFloat) findings.push_back(what + " floats " + std::to_string(std::lround(*gap)) + " px over the ground");
        else if (*gap < -kBuried) findings.push_back(what + " is buried " + std::to_string(std::lround(-*gap)) + " px");
    }
    report(Check::Grounded, findings);
}

TEST_P(RoomAudit, Bridged) {
    const RoomDef* def = g().rooms().find(room());
    ASSERT_NE(def, nullptr);
    if (std::none_of(def->instances.begin(), def->instances.end(), [](const auto& p) { return p.type == "dakal31"; }))
        return;  // no bridge to stand
    open(5);
    run(30);
    // Pieces laid end to end at one height are one deck: the two outer
    // legs stand one on each bank, and the gap it spans lies under its middle.
    std::vector<Instance*> pieces;
    for (Instance* b : g().all(Kind::find("dakal31"))) pieces.push_back(b);
    std::sort(pieces.begin(), pieces.end(), [](Instance* a, Instance* b) { return a->x < b->x; });
    std::vector<std::string> findings;
    for (std::size_t i = 0; i < pieces.size();) {
        std::size_t j = i;
        auto length = [](const Instance* b) { return kBridgeLength * std::abs(b->image_xscale); };
        while (j + 1 < pieces.size() && std::abs(pieces[j + 1]->y - pieces[j]->y) < 1 &&
               std::abs(pieces[j + 1]->x - pieces[j]->x - (length(pieces[j]) + length(pieces[j + 1])) / 2) < 4)
            ++j;
        const Instance& west = *pieces[i];
        const Instance& east = *pieces[j];
        const double foot = west.y + kBridgeFoot * west.image_yscale;
        for (const auto& [end, side] : {std::pair{&west, -1}, std::pair{&east, 1}}) {
            const double lx = end->x + side * kBridgeLeg * std::abs(end->image_xscale);
            const auto gap = gap_to_ground(lx, foot, 400, *end);
            const std::string leg = where(*end) + (side < 0 ? ": the deck's west leg" : ": the deck's east leg");
            if (!gap) findings.push_back(leg + " has no bank under it");
            else if (*gap > kFloat) findings.push_back(leg + " floats " + std::to_string(std::lround(*gap)) + " px over the bank");
            else if (*gap < -kBuried) findings.push_back(leg + " is buried " + std::to_string(std::lround(-*gap)) + " px in the bank");
        }
        const auto under = gap_to_ground((west.x + east.x) / 2, foot, 400, west);
        if (under && *under < kBridgeSpans)
            findings.push_back(where(west) + " spans no gap: the ground is " + std::to_string(std::lround(*under)) +
                               " px under its legs' feet at its middle");
        i = j + 1;
    }
    report(Check::Bridged, findings);
}

// A column keeps its spacing: from frame 300, with the aircraft parked, no
// two drivers heading the same way overlap by more than a third of the
// narrower one's length for a second on end (one passing another head-on,
// or just turned at its marker beside it, is let be).
TEST_P(RoomAudit, Spaced) {
    open(5);
    auto stacked = [&] {
        std::map<std::pair<std::int64_t, std::int64_t>, std::string> out;
        std::vector<const VehicleBase*> drivers;
        for (Instance* i : g().all(Kind::find("abrams_obj1")))
            if (const auto* v = dynamic_cast<const VehicleBase*>(i); v && v->d.fals == 0) drivers.push_back(v);
        for (std::size_t i = 0; i < drivers.size(); ++i)
            for (std::size_t j = i + 1; j < drivers.size(); ++j) {
                const VehicleBase &a = *drivers[i], &b = *drivers[j];
                if (a.d.rr != b.d.rr || std::abs(a.y - b.y) > 40) continue;
                const auto p = a.bbox(), q = b.bbox();
                const double over = std::min(p.right, q.right) - std::max(p.left, q.left);
                const double narrower = std::min(p.right - p.left, q.right - q.left);
                if (over > narrower / 3)
                    out[{a.id(), b.id()}] = where(a) + " and " + where(b) + " overlap by " +
                                            std::to_string(std::lround(100 * over / narrower)) + " %";
            }
        return out;
    };
    for (int f = 0; f < 300; ++f) {
        hold(Pose::Parked);
        run(1);
    }
    auto still = stacked();
    for (int f = 0; f < kRoomSpeed && !still.empty(); ++f) {
        hold(Pose::Parked);
        run(1);
        const auto now = stacked();
        std::erase_if(still, [&](const auto& e) { return !now.count(e.first); });
    }
    std::vector<std::string> findings;
    for (const auto& [ids, what] : still) findings.push_back(what);
    report(Check::Spaced, findings);
}

TEST_P(RoomAudit, Destroyable) {
    const bool heli = heli_room(room());
    std::vector<const char*> weapons;
    if (heli) weapons.assign(std::begin(kHeliWeapons), std::end(kHeliWeapons));
    else weapons.assign(std::begin(kJetWeapons), std::end(kJetWeapons));
    // The endless battlefields bring their targets over time.
    const int settle = battle_of(room()) == Battle::Endless ? 600 : 30;
    // The same seed brings the same room: the same targets under the same ids.
    auto begin_afresh = [&] {
        open(5);
        hold(Pose::Parked);
        run(settle);
    };
    auto standing = [&](std::int64_t id) {
        auto* t = dynamic_cast<Target*>(g().find_id(id));
        return t && t->in_count();
    };
    begin_afresh();
    std::map<std::int64_t, std::string> unproven;
    for (Instance* i : g().all(Kind::all()))
        if (auto* t = dynamic_cast<Target*>(i); t && t->in_count()) unproven[t->id()] = where(*t);
    ASSERT_FALSE(unproven.empty()) << "nothing counted to destroy";
    std::vector<std::string> findings;
    // Fired at one after another: a target counts as destroyed only when
    // it goes down under the fire aimed at it, not in a neighbour's blast.
    // Those a blast took are tried again, earlier, in the room begun afresh.
    for (int pass = 0; !unproven.empty(); ++pass) {
        if (pass > 0) begin_afresh();
        // The goals come last, when the rest is down.
        std::vector<std::pair<std::int64_t, std::string>> round(unproven.begin(), unproven.end());
        auto reached = [&](std::int64_t id) {
            const Instance* i = g().find_id(id);
            return i && std::any_of(std::begin(kReachedByTheAircraft), std::end(kReachedByTheAircraft),
                                    [&](const char* k) { return i->type().name == k; });
        };
        std::stable_partition(round.begin(), round.end(), [&](const auto& r) { return !reached(r.first); });
        bool proved_one = false;
        for (const auto& [id, what] : round) {
            if (!standing(id)) continue;
            bool down = false;
            const bool goal = reached(id);
            for (int shot = 0; shot < kShots && !down; ++shot) {
                hold(Pose::Parked);
                const auto b = g().find_id(id)->bbox();
                if (goal && jet()) {
                    jet()->x = (b.left + b.right) / 2, jet()->y = (b.top + b.bottom) / 2;
                } else {
                    fire_at(*g().find_id(id), weapons[shot % weapons.size()]);
                }
                run(1);
                down = !standing(id);
            }
            if (down) {
                unproven.erase(id);
                proved_one = true;
            } else {
                findings.push_back(what + " stands after " + std::to_string(kShots) + " of the aircraft's weapons");
                unproven.erase(id);
            }
        }
        if (!proved_one) {
            for (const auto& [id, what] : unproven) findings.push_back(what + " is never there to be fired at");
            break;
        }
    }
    report(Check::Destroyable, findings);
}

TEST_P(RoomAudit, InSight) {
    const Battle kind = battle_of(room());
    open(5);
    run(12);
    keep_whole();
    std::vector<std::string> findings;
    if (kind == Battle::HeliLevel) {
        heli_attacks(findings);
    } else if (kind == Battle::Endless) {
        // The spawner's first waves brought in while the jet cruises.
        for (int f = 0; f < kEndlessSettle; ++f) hold(Pose::Cruise), run(1);
        jet_bombing_runs(findings, true);
    } else if (kind == Battle::JetLevel || kind == Battle::Gift || kind == Battle::Story) {
        jet_bombing_runs(findings);
    } else {
        return;
    }
    report(Check::InSight, findings);
}

INSTANTIATE_TEST_SUITE_P(Order, RoomAudit, ::testing::ValuesIn(battle_rooms()), room_test_name);

// What the passive check holds every room to, shown on one target each: a
// target that leaves the world, or a fighter that flies into the ground, is
// out of play, but nobody's kill.
class KillRules : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        start("level5_room");
        run(40);
        coins0 = coin1.number(), score0 = score_anime, earnings0 = coin_give;
        tanks0 = a_tank_des, air0 = a_air_des;
    }
    void expect_unpaid() {
        EXPECT_DOUBLE_EQ(coin1.number(), coins0);
        EXPECT_DOUBLE_EQ(coin_give, earnings0);
        EXPECT_DOUBLE_EQ(score_anime, score0);
        EXPECT_DOUBLE_EQ(a_tank_des, tanks0);
        EXPECT_DOUBLE_EQ(a_air_des, air0);
    }
    double coins0 = 0, score0 = 0, earnings0 = 0, tanks0 = 0, air0 = 0;
};

TEST_F(KillRules, ATargetThatStraysOutOfTheWorldLeavesTheCountUnpaid) {
    const double counted = no_anim;
    Instance* t = spawn(g(), 6000, 1830, "tank_top_ter_obj2");
    ASSERT_NE(t, nullptr);
    const std::int64_t id = t->id();
    run(10);
    ASSERT_TRUE(dynamic_cast<Target*>(g().find_id(id))->in_count());
    ASSERT_DOUBLE_EQ(no_anim, counted + 1);
    // Over the room's east end and falling, as a tank that drove off it.
    g().find_id(id)->x = g().room_width() + 700;
    g().find_id(id)->y = 2400;
    for (int i = 0; i < 120 && g().find_id(id); ++i) run(1);
    EXPECT_EQ(g().find_id(id), nullptr) << "the camera's clean-up takes it";
    EXPECT_DOUBLE_EQ(no_anim, counted) << "off the count";
    expect_unpaid();
}

TEST_F(KillRules, AFighterThatFliesIntoTheGroundIsNoKill) {
    Instance* f = spawn(g(), 6000, 1000, "mig23_obj");
    ASSERT_NE(f, nullptr);
    const std::int64_t id = f->id();
    run(2);
    ASSERT_NE(g().find_id(id), nullptr);
    g().find_id(id)->y = 1880;  // into the plain
    run(2);
    EXPECT_EQ(g().find_id(id), nullptr) << "it ends on the ground";
    expect_unpaid();
}

TEST_F(KillRules, AnAllysDeathAndAKillByTheEnemysMissileAreNoKillsOfThePlayers) {
    const double humans = a_human_des;
    Instance* ally = spawn(g(), 6000, 1820, "iranian_soljer");
    ASSERT_NE(ally, nullptr);
    run(1);
    ally = g().find_id(ally->id());
    ASSERT_NE(ally, nullptr);
    ally->destroy();
    Instance* rifleman = spawn(g(), 6400, 1820, "irag_soljer1");
    ASSERT_NE(rifleman, nullptr);
    const std::int64_t id = rifleman->id();
    spawn(g(), 6400, 1820, "zed_have_obj");
    for (int i = 0; i < 5 && g().find_id(id); ++i) run(1);
    EXPECT_EQ(g().find_id(id), nullptr) << "the missile kills him";
    EXPECT_DOUBLE_EQ(a_human_des, humans);
    expect_unpaid();
}

// A fighter brought down by our own side at the airfield, the allied
// launcher's missile or the allied mount's gun, is nobody's kill; the
// missile that misses and leaves the world goes with no blast out there.
TEST_F(KillRules, AFighterOurOwnSideBringsDownIsNoKillOfThePlayers) {
    for (const char* weapon : {"zed_have_obj_sef", "ter11"}) {
        SCOPED_TRACE(weapon);
        Instance* f = spawn(g(), 6000, 1000, "mig23_obj");
        ASSERT_NE(f, nullptr);
        const std::int64_t id = f->id();
        run(1);
        for (int i = 0; i < 60 && g().find_id(id); ++i) {
            Instance* jet = g().find_id(id);
            jet->set_hspeed(0), jet->set_vspeed(0);
            spawn(g(), jet->x, jet->y, weapon);
            run(1);
        }
        EXPECT_EQ(g().find_id(id), nullptr) << "brought down";
        expect_unpaid();
    }
    Instance* m = spawn(g(), 3000, g().room_height() + 50, "zed_have_obj_sef");
    ASSERT_NE(m, nullptr);
    m->motion_set(270, 20);
    const std::int64_t id = m->id();
    run(5);
    EXPECT_EQ(g().find_id(id), nullptr) << "gone under the world";
    for (Instance* i : g().all(Kind::all())) EXPECT_LE(i->y, g().room_height() + 100) << i->type().name;
}

// Brought down by the player's weapons, both pay as ever.
TEST_F(KillRules, ShotDownTheyPay) {
    Instance* f = spawn(g(), 6000, 1000, "mig23_obj");
    ASSERT_NE(f, nullptr);
    const std::int64_t id = f->id();
    run(1);
    spawn(g(), g().find_id(id)->x, g().find_id(id)->y, "racket_hdaet_obj");
    for (int i = 0; i < 5 && g().find_id(id); ++i) {
        g().find_id(id)->set_hspeed(0), g().find_id(id)->set_vspeed(0);
        run(1);
    }
    EXPECT_EQ(g().find_id(id), nullptr);
    EXPECT_DOUBLE_EQ(a_air_des, air0 + 1);
    EXPECT_GT(coin1.number(), coins0);
}

// Whose fire dealt the last hit decides whose kill it is: the player's
// weapons pay, the allies' soldiers, rockets, mount rounds, wingman and
// missile do not, whatever hit the target before.
struct KillCase {
    const char* name;
    const char* victim;
    double y;
    double joon;                   // the victim's hit points before the first hit
    std::vector<const char*> hits;  // weapon objects, in turn
    bool paid;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillCredit : public KillRules, public ::testing::WithParamInterface<KillCase> {
protected:
    // Sets a weapon object one frame of its own motion short of the
    // victim's middle, so that they meet in the next frame.
    void fire_at(std::int64_t victim, const char* weapon) {
        const auto b = g().find_id(victim)->bbox();
        const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        Instance* w = spawn(g(), cx, cy, weapon);
        ASSERT_NE(w, nullptr) << weapon;
        w->x = cx - w->hspeed();
        w->y = cy - (w->vspeed() + w->gravity);
    }
    void hold(std::int64_t victim) {
        if (Instance* v = g().find_id(victim)) v->set_hspeed(0), v->set_vspeed(0), v->gravity = 0;
    }
};

// clang-format off
const KillCase kKillCases[] = {
    {"players_rocket_on_a_tank",        "tank_top_ter_obj2", 1830, 1.3,  {"racket_obj"},              true},
    {"allied_round_on_a_tank",          "tank_top_ter_obj2", 1830, 1.3,  {"iran_ter"},                false},
    {"allied_rocket_on_a_tank",         "tank_top_ter_obj2", 1830, 1.3,  {"iran_ract_obj"},           false},
    {"wingman_ramming_a_tank",          "tank_top_ter_obj2", 1830, 1.3,  {"obj_airplane1"},           false},
    {"allies_first_the_player_last",    "tank_top_ter_obj2", 1830, 51.2, {"iran_ter", "racket_obj"},  true},
    {"the_player_first_allies_last",    "tank_top_ter_obj2", 1830, 51.2, {"racket_obj", "iran_ter"},  false},
    {"players_guided_missile_on_a_mig", "mig23_obj",         1000, 100,  {"racket_hdaet_obj"},        true},
    {"allied_missile_on_a_mig",         "mig23_obj",         1000, 100,  {"zed_have_obj_sef"},        false},
    {"allied_mount_round_on_a_mig",     "mig23_obj",         1000, 6,    {"ter11"},                   false},
    {"players_gun_after_allied_round",  "mig23_obj",         1000, 12,   {"ter11", "ter_air"},        true},
};
// clang-format on

TEST_P(KillCredit, WhoseFireHitLastIsWhoseKillItIs) {
    const KillCase& c = GetParam();
    Instance* v = spawn(g(), 6000, c.y, c.victim);
    ASSERT_NE(v, nullptr);
    const std::int64_t id = v->id();
    run(10);  // a counted kind is counted by now
    ASSERT_NE(g().find_id(id), nullptr);
    const bool in_count = dynamic_cast<Target*>(g().find_id(id))->in_count();
    const double counted = no_anim;
    dynamic_cast<Target*>(g().find_id(id))->joon = c.joon;
    for (const char* w : c.hits) {
        ASSERT_NE(g().find_id(id), nullptr) << "down before " << w;
        hold(id);
        fire_at(id, w);
        for (int f = 0; f < 3 && g().find_id(id); ++f) {
            hold(id);
            run(1);
        }
    }
    for (int f = 0; f < 60 && g().find_id(id); ++f) {
        hold(id);
        run(1);
    }
    ASSERT_EQ(g().find_id(id), nullptr) << "brought down";
    EXPECT_DOUBLE_EQ(no_anim, counted - (in_count ? 1 : 0)) << "off the count either way";
    if (c.paid) {
        EXPECT_GT(coin1.number(), coins0);
        EXPECT_DOUBLE_EQ(a_tank_des + a_air_des, tanks0 + air0 + 1);
    } else {
        expect_unpaid();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KillCredit, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// What a downed vehicle sets off is the fire of whoever brought it down: a
// soldier its blast throws dies as the allies' kill when an ally's rocket
// downed it, and as the player's when his rocket did. Which blast a
// wreck makes is drawn, so vehicles go down beside soldiers until one of
// them has been thrown to his death.
struct SetOffCase {
    const char* name;
    const char* vehicle;
    const char* weapon;
    bool paid;
};
void PrintTo(const SetOffCase& c, std::ostream* os) { *os << c.name; }

class KillCreditSetOff : public KillRules, public ::testing::WithParamInterface<SetOffCase> {};

// clang-format off
const SetOffCase kSetOffCases[] = {
    {"allied_rocket_on_a_crewed_car",  "car1_mr_obj111", "iran_ract_obj", false},
    {"players_rocket_on_a_crewed_car", "car1_mr_obj111", "racket_obj",    true},
};
// clang-format on
constexpr int kRounds = 60;

TEST_P(KillCreditSetOff, ASoldierThrownByWhatADownedVehicleSetsOffIsTheKillOfWhoDownedIt) {
    const SetOffCase& c = GetParam();
    const double humans = a_human_des;
    int dead = 0, thrown_dead = 0;
    for (int round = 0; round < kRounds && thrown_dead == 0; ++round) {
        SCOPED_TRACE(round);
        Instance* v = spawn(g(), 6000, 1830, c.vehicle);
        ASSERT_NE(v, nullptr);
        const std::int64_t id = v->id();
        std::vector<std::int64_t> soldiers;
        for (double dx : {-60.0, -30.0, 30.0, 60.0})
            if (Instance* s = spawn(g(), 6000 + dx, 1820, "irag_soljer1")) soldiers.push_back(s->id());
        ASSERT_EQ(soldiers.size(), 4u);
        // They stand beside it, and it stays where the rocket meets it.
        auto hold_all = [&] {
            for (std::int64_t s : soldiers)
                if (Instance* i = g().find_id(s)) i->set_hspeed(0);
            if (Instance* i = g().find_id(id)) i->set_hspeed(0), i->set_vspeed(0);
        };
        run(3);
        ASSERT_NE(g().find_id(id), nullptr);
        dynamic_cast<Target*>(g().find_id(id))->joon = 1;
        hold_all();
        const auto b = g().find_id(id)->bbox();
        const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        Instance* w = spawn(g(), cx, cy, c.weapon);
        ASSERT_NE(w, nullptr);
        w->x = cx - w->hspeed();
        w->y = cy - (w->vspeed() + w->gravity);
        std::set<std::int64_t> thrown;
        for (int f = 0; f < 60; ++f) {
            hold_all();
            run(1);
            // The crew it lets out stands beside it too.
            for (Instance* i : g().all(Kind::find("irag_soljer1")))
                if (std::find(soldiers.begin(), soldiers.end(), i->id()) == soldiers.end()) soldiers.push_back(i->id());
            for (std::int64_t s : soldiers)
                if (auto* i = dynamic_cast<Soldier*>(g().find_id(s)); i && i->fals != 0) thrown.insert(s);
        }
        ASSERT_EQ(g().find_id(id), nullptr) << "brought down";
        for (std::int64_t s : soldiers) {
            if (g().find_id(s)) {
                g().find_id(s)->destroy(false);  // out of the next round, no kill of anyone's
                continue;
            }
            ++dead;
            if (thrown.count(s)) ++thrown_dead;
        }
    }
    ASSERT_GT(thrown_dead, 0) << "a blast of a wreck threw a soldier to his death";
    if (c.paid) {
        EXPECT_DOUBLE_EQ(a_human_des, humans + dead);
        EXPECT_GT(coin1.number(), coins0);
    } else {
        EXPECT_DOUBLE_EQ(a_human_des, humans) << dead << " died, " << thrown_dead << " of them thrown";
        expect_unpaid();
    }
}
INSTANTIATE_TEST_SUITE_P(Table, KillCreditSetOff, ::testing::ValuesIn(kSetOffCases),
                         [](const ::testing::TestParamInfo<SetOffCase>& info) { return std::string(info.param.name); });

// What an allied post sets off when it goes down is the fire of whoever
// brought it down, and so is the burst of what hit it: the enemy's rounds
// and missile make them the enemy's, so nothing they reach pays the
// player; his own bomb on it makes them his.
struct AlliedLossCase {
    const char* name;
    const char* post;
    double joon;  // the post's hit points before the hit, one hit from its end
    const char* weapon;
    FiredBy fire;
};
void PrintTo(const AlliedLossCase& c, std::ostream* os) { *os << c.name; }

class AlliedLoss : public KillRules, public ::testing::WithParamInterface<AlliedLossCase> {};

// clang-format off
const AlliedLossCase kAlliedLossCases[] = {
    {"enemy_rifle_round_on_the_allied_nest", "terrbar_iran_obj",        0.5, "ter12_hile_human_iran", FiredBy::Others},
    {"enemy_missile_on_the_allied_launcher", "raket_andaz_small_obj11", 11,  "zed_have_obj",          FiredBy::Others},
    {"players_bomb_on_the_allied_launcher",  "raket_andaz_small_obj11", 11,  "bomb",                  FiredBy::Player},
};
// clang-format on

TEST_P(AlliedLoss, WhatItAndTheHitSetOffIsTheFireOfWhoDownedIt) {
    const AlliedLossCase& c = GetParam();
    Instance* post = spawn(g(), 6000, 1830, c.post);
    ASSERT_NE(post, nullptr);
    const std::int64_t id = post->id();
    run(3);
    auto* t = dynamic_cast<Target*>(g().find_id(id));
    ASSERT_NE(t, nullptr);
    t->joon = c.joon;
    std::set<std::int64_t> before;
    for (Instance* i : g().all(Kind::all()))
        if (dynamic_cast<FireCarrier*>(i)) before.insert(i->id());
    const auto b = t->bbox();
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    Instance* w = spawn(g(), cx, cy, c.weapon);
    ASSERT_NE(w, nullptr);
    w->x = cx - w->hspeed();
    w->y = cy - (w->vspeed() + w->gravity);
    for (int f = 0; f < 5 && t->joon > c.joon - kEpsilon; ++f) {
        run(1);
        t = dynamic_cast<Target*>(g().find_id(id));
        ASSERT_NE(t, nullptr) << "it goes down in the frame after the hit, not with it";
    }
    ASSERT_LT(t->joon, c.joon) << "hit";
    EXPECT_EQ(t->downed_by(), c.fire) << "what goes up with it";
    for (int f = 0; f < 30 && g().find_id(id); ++f) run(1);
    ASSERT_EQ(g().find_id(id), nullptr) << "brought down";
    for (Instance* i : g().all(Kind::all())) {
        const auto* carrier = dynamic_cast<FireCarrier*>(i);
        if (!carrier || before.count(i->id()) || std::abs(i->x - cx) > 150 || std::abs(i->y - cy) > 150) continue;
        EXPECT_EQ(carrier->fired_by, c.fire) << i->type().name;
    }
    if (c.fire == FiredBy::Others) expect_unpaid();
}
INSTANTIATE_TEST_SUITE_P(Table, AlliedLoss, ::testing::ValuesIn(kAlliedLossCases),
                         [](const ::testing::TestParamInfo<AlliedLossCase>& info) { return std::string(info.param.name); });

// The enemy's weapons burst as the enemy's fire wherever they burst: on the
// ground, at the end of their life, or ended from outside (as the player's
// own shot ends them). A tank and a soldier on their last hit points stand
// where the burst goes up: whatever it brings down pays the player nothing,
// and every blast and ring it makes carries the enemy's fire.
struct EnemyBurstCase {
    enum class Bursts { OnTheGround, AtItsEnd, EndedFromOutside };
    const char* name;
    const char* weapon;
    Bursts bursts;
};
void PrintTo(const EnemyBurstCase& c, std::ostream* os) { *os << c.name; }

class EnemyBurst : public KillRules, public ::testing::WithParamInterface<EnemyBurstCase> {};

using Bursts = EnemyBurstCase::Bursts;
// clang-format off
const EnemyBurstCase kEnemyBurstCases[] = {
    {"site_missile_on_the_ground",         "zed_have_obj",        Bursts::OnTheGround},
    {"site_missile_at_its_end",            "zed_have_obj",        Bursts::AtItsEnd},
    {"fighter_missile_ended_from_outside", "character_ract_obj",  Bursts::EndedFromOutside},
    {"vehicle_rocket_on_the_ground",       "tank_raket2_ter_obj", Bursts::OnTheGround},
    {"story_missile_on_the_ground",        "s2_misil_obj",        Bursts::OnTheGround},
    {"story_missile_at_its_end",           "s6_misil_obj1",       Bursts::AtItsEnd},
    {"fighter_bomb_on_the_ground",         "bomb1",               Bursts::OnTheGround},
    {"soldier_rocket_on_the_ground",       "character_ract_obj1", Bursts::OnTheGround},
    {"soldier_rocket_at_its_end",          "character_ract_obj1", Bursts::AtItsEnd},
};
// clang-format on

TEST_P(EnemyBurst, WhatItsBurstHurtsIsTheEnemysFire) {
    const EnemyBurstCase& c = GetParam();
    constexpr int kLifeTimer = 3;  // the life timer of every enemy missile, bomb and rocket
    const double humans = a_human_des;
    int carriers = 0;
    // Which blasts a burst makes is drawn: burst until some have gone up.
    for (int round = 0; round < 12 && carriers < 3; ++round) {
        SCOPED_TRACE(round);
        Instance* tank = spawn(g(), 6000, 1830, "tank_top_ter_obj2");
        Instance* man = spawn(g(), 6040, 1820, "irag_soljer1");
        ASSERT_TRUE(tank && man);
        const std::int64_t ids[] = {tank->id(), man->id()};
        auto hold = [&] {
            for (std::int64_t id : ids)
                if (Instance* i = g().find_id(id)) i->set_hspeed(0), i->set_vspeed(0);
        };
        hold();
        run(10);  // on the ground and counted
        // One hit short of their end: 1.3 for the tank, 15 for the soldier.
        const double last[] = {1.3, 15};
        for (int k = 0; k < 2; ++k) {
            auto* t = dynamic_cast<Target*>(g().find_id(ids[k]));
            ASSERT_NE(t, nullptr);
            t->joon = last[k];
        }
        std::set<std::int64_t> before;
        for (Instance* i : g().all(Kind::all()))
            if (dynamic_cast<FireCarrier*>(i)) before.insert(i->id());
        const auto b = g().find_id(ids[0])->bbox();
        const double cx = b.right + 10, cy = b.bottom - 4;
        Instance* w = spawn(g(), cx, cy, c.weapon);
        ASSERT_NE(w, nullptr);
        const std::int64_t wid = w->id();
        set_field(*w, "tr", 0);  // past its guard against the ground
        w->set_hspeed(0), w->set_vspeed(3);
        if (c.bursts == Bursts::AtItsEnd) w->timer_set(kLifeTimer, 1);
        if (c.bursts == Bursts::EndedFromOutside) w->destroy();
        for (int f = 0; f < 60; ++f) {
            if (c.bursts == Bursts::OnTheGround) {
                if (Instance* m = g().find_id(wid)) m->x = cx, m->set_hspeed(0), m->set_vspeed(3);
            }
            hold();
            run(1);
            for (Instance* i : g().all(Kind::all())) {
                const auto* carrier = dynamic_cast<FireCarrier*>(i);
                if (!carrier || !before.insert(i->id()).second) continue;
                if (std::abs(i->x - cx) > 150 || std::abs(i->y - cy) > 150) continue;
                ++carriers;
                EXPECT_EQ(carrier->fired_by, FiredBy::Others) << i->type().name;
            }
        }
        ASSERT_EQ(g().find_id(wid), nullptr) << "it burst";
        for (std::int64_t id : ids)
            if (Instance* i = g().find_id(id)) i->destroy(false);  // out of the next round, no kill of anyone's
    }
    EXPECT_GT(carriers, 0) << "no blast went up";
    expect_unpaid();
    EXPECT_DOUBLE_EQ(a_human_des, humans);
}
INSTANTIATE_TEST_SUITE_P(Table, EnemyBurst, ::testing::ValuesIn(kEnemyBurstCases),
                         [](const ::testing::TestParamInfo<EnemyBurstCase>& info) { return std::string(info.param.name); });

class StoryRoomHolds : public MissionFixture, public ::testing::WithParamInterface<Holds> {};

TEST_P(StoryRoomHolds, TheMissionsOwnObjects) {
    const Holds& h = GetParam();
    ASSERT_GE(TypeRegistry::get().find(h.type), 0) << h.type << " is no registered type";
    start(h.room);
    run(3);
    EXPECT_TRUE(exists(h.type)) << h.room << " holds " << h.type;
}

INSTANTIATE_TEST_SUITE_P(Story, StoryRoomHolds, ::testing::ValuesIn(kStoryHolds),
                         [](const ::testing::TestParamInfo<Holds>& info) {
                             return std::string(info.param.room) + "_" + info.param.type;
                         });

}  // namespace
}  // namespace sortie::test
