// The rooms the code names and the kind of each: the rules that go by room.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "shell/rooms.hpp"

namespace sortie::test {
namespace {

struct KindCase {
    const char* room;
    RoomKind kind;
};

// Many rows sit on either side of a limit: level 77 is a jet level and 78 is not, helicopter
// levels end at 10, endless rooms at 6. A zero-padded number such as level07_room is not a level.
// Names that fit no rule, the empty one included, fall back to Screen instead of failing.
const KindCase kKindCases[] = {
    {"room4",                 RoomKind::Screen},
    {"room11buyyy",           RoomKind::Screen},
    {"level1_room",           RoomKind::JetLevel},
    {"level77_room",          RoomKind::JetLevel},
    {"level78_room",          RoomKind::Screen},
    {"level07_room",          RoomKind::Screen},
    {"level0_room",           RoomKind::Screen},
    {"level1_room_h",         RoomKind::HeliLevel},
    {"level10_room_h",        RoomKind::HeliLevel},
    {"level11_room_h",        RoomKind::Screen},
    {"level2_room_h_mersad",  RoomKind::HandOver},
    {"benhaet_room_0",        RoomKind::Endless},
    {"benhaet_room_6",        RoomKind::Endless},
    {"benhaet_room_7",        RoomKind::Screen},
    {"benhaet_room_h3",       RoomKind::Story},
    {"benhaet_room_alvand",   RoomKind::Story},
    {"benhaet_room_baqdad",   RoomKind::Story},
    {"isis_room1",            RoomKind::FixedReward},
    {"isis_room1111111111111", RoomKind::Screen},
    {"desghi_room_attack",    RoomKind::BaseAttack},
    {"desghi_room_attack2",   RoomKind::BaseAttack},
    {"desghi_room",           RoomKind::BaseEditor},
    {"desghi_room2",          RoomKind::BaseEditor},
    {"",                      RoomKind::Screen},
};

TEST(Rooms, EachRoomHasItsKind) {
    for (const auto& c : kKindCases) EXPECT_EQ(room_kind(c.room), c.kind) << '"' << c.room << '"';
}

// benhaet_room_h3 shares its prefix with the endless rooms yet is a story room, so the askers
// can't go by the prefix alone. The named constants tie the war and practice rooms to one kind and
// both base rooms to another.
TEST(Rooms, TheAskersAgreeWithTheKinds) {
    EXPECT_TRUE(is_endless_room("benhaet_room_3"));
    EXPECT_FALSE(is_endless_room("benhaet_room_h3"));
    EXPECT_TRUE(is_story_room("benhaet_room_h3"));
    EXPECT_TRUE(is_base_attack_room(kWarRoom));
    EXPECT_TRUE(is_base_attack_room(kPracticeRoom));
    EXPECT_FALSE(is_base_attack_room(kHubRoom));
    EXPECT_TRUE(is_editor_room(kNewBaseRoom));
    EXPECT_TRUE(is_editor_room(kEditBaseRoom));
    EXPECT_FALSE(is_editor_room(kMainMenuRoom));
}

// A room without a fixed reward gives nullopt, not 0, so a caller can tell "not paid here" from an
// amount.
TEST(Rooms, FixedRewardsArePaidInTheirBattlesOnly) {
    EXPECT_EQ(fixed_reward("isis_room1"), 100);
    EXPECT_EQ(fixed_reward("isis_room1111"), 250);
    EXPECT_EQ(fixed_reward("isis_room111111111111"), 500);
    EXPECT_EQ(fixed_reward("level1_room"), std::nullopt);
    EXPECT_EQ(fixed_reward("benhaet_room_0"), std::nullopt);
}

// Reading a name gives the number and whether it is a helicopter level, and level_room() builds
// the same name back from the two. The limits differ by kind: 42 is a valid jet level, while 12 is
// already too high for a helicopter.
TEST(Rooms, ALevelRoomNamesItsLevelBothWays) {
    auto l = level_of_room("level12_room_h");
    EXPECT_FALSE(l.has_value()) << "helicopter levels stop at 10";
    l = level_of_room("level9_room_h");
    ASSERT_TRUE(l.has_value());
    EXPECT_TRUE(l->heli);
    EXPECT_EQ(l->n, 9);
    EXPECT_EQ(level_room(*l), "level9_room_h");
    EXPECT_EQ(level_room(LevelRef{false, 42}), "level42_room");
}

TEST(Rooms, EveryRoomTheCodeNamesIsARoomOfTheGame) {
    const std::filesystem::path rooms = std::filesystem::path(SORTIE_SOURCE_DIR) / "rooms";
    // Collects the names met so far; insert() reports false in second when a name is already
    // there, which catches a repeated row.
    std::set<std::string> seen;
    // Looks for the room's JSON file in the source tree. It uses EXPECT, so one run lists all the
    // missing rooms instead of stopping at the first.
    auto check = [&](const char* name) {
        EXPECT_TRUE(std::filesystem::exists(rooms / (std::string(name) + ".json"))) << name;
    };
    for (const char* name : {kLogoRoom, kIntroRoom, kMainMenuRoom, kModeRoom, kMapRoom, kHangarRoom, kSearchRoom,
                             kLeaderboardRoom, kWheelRoom, kHubRoom, kNewBaseRoom, kEditBaseRoom, kWarRoom,
                             kPracticeRoom, kHandOverRoom})
        check(name);
    for (const auto& r : kNamedRooms) {
        EXPECT_TRUE(seen.insert(r.name).second) << r.name << " has two rows";
        EXPECT_NE(r.kind, RoomKind::Screen) << r.name << ": a screen needs no row";
        // Comparing the two conditions checks both directions: a reward on another kind of room
        // fails, and so does a fixed-reward room that pays nothing.
        EXPECT_EQ(r.reward > 0, r.kind == RoomKind::FixedReward) << r.name;
        // Every story mission has its clock and its record; no other room has either.
        EXPECT_EQ(r.fuel_per_frame > 0, r.kind == RoomKind::Story) << r.name;
        EXPECT_EQ(r.record != nullptr, r.kind == RoomKind::Story) << r.name;
        EXPECT_EQ(r.spawn_x > 0, r.spawn_y > 0) << r.name << ": a spawn point has both its edge and its ground";
        // A negative flown_as is accepted for any kind of room; a value from 0 up is allowed for
        // story rooms alone.
        EXPECT_TRUE(r.flown_as < 0 || r.kind == RoomKind::Story) << r.name;
        // A row for a room the game does not ship is a typo.
        check(r.name);
    }
}

}  // namespace
}  // namespace sortie::test
