// Every room of the room order loads, and every battle room holds what its
// kind of battle needs: the aim point, the mission starter, the ground, the
// HUD, a runway whose landing zone leads a jet down onto it (or a pad), and
// something to win or a spawner that brings it.
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "flight/obj_analog_stick.hpp"
#include "mission_fixture.hpp"

namespace sortie::test {
namespace {

enum class Battle { None, JetLevel, HeliLevel, Endless, Story, Gift };

struct BattleKind {
    const char* pattern;
    Battle kind;
};
// clang-format off
constexpr BattleKind kBattleKinds[] = {
    {R"(level\d+_room)",                              Battle::JetLevel},
    {R"(level\d+_room_h|level2_room_h_mersad)",       Battle::HeliLevel},
    {R"(benhaet_room_\d)",                            Battle::Endless},
    {R"(benhaet_room_(h3|alvand|baqdad))",            Battle::Story},
    {R"(isis_room1+)",                                Battle::Gift},
};
// clang-format on

Battle battle_of(const std::string& room) {
    for (const auto& k : kBattleKinds)
        if (std::regex_match(room, std::regex(k.pattern))) return k.kind;
    return Battle::None;
}

// What a room holds beyond its kind's needs. A type not in the game yet
// leaves its row pending.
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

// Rooms the order lists that are being built on their own: absent, they
// are reported as pending rather than failed.
constexpr const char* kRoomsOnTheirWay[] = {"level2_room_h_mersad"};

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
        ObjAirplane& j = *jet();
        j.x = z.left - 60, j.y = (z.top + z.bottom) / 2;
        j.up_t = kAirborne;
        j.sped = 8.1;
        j.motion_set(0, std::max(6.0, speed_p.number()));
        j.image_angle = 0;
        j.image_yscale = 1;
        tekup = 1;
        auto* s = stick();
        if (s) s->knob_x = ObjAnalogStick::kCentreX + s->knob_radius(), s->knob_y = ObjAnalogStick::kCentreY;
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
                    if (auto* t = dynamic_cast<Target*>(i); t && t->in_count())
                        EXPECT_FALSE(g().overlaps(*p, *t)) << k << " at x " << p->x << " stands on " << t->type().name;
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
    if (!g().rooms().find(room())) {
        for (const char* r : kRoomsOnTheirWay)
            if (room() == r) GTEST_SKIP() << room() << " is listed in the room order and not built yet";
        FAIL() << room() << " is in the room order but has no room file";
    }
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
    if (runway && exists("frod_obj")) EXPECT_TRUE(lands_through_the_zone());
}

std::string room_test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Order, RoomCheck, ::testing::ValuesIn(order_rooms()), room_test_name);

class StoryRoomHolds : public MissionFixture, public ::testing::WithParamInterface<Holds> {};

TEST_P(StoryRoomHolds, TheMissionsOwnObjects) {
    const Holds& h = GetParam();
    if (TypeRegistry::get().find(h.type) < 0)
        GTEST_SKIP() << "pending: " << h.room << " is to hold " << h.type << ", which is not in the game yet";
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
