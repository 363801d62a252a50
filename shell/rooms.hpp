// The rooms the game's code names by itself, and what kind of room each is:
// every rule that goes by room (is this a battle, a helicopter level, the
// endless battle, a story operation, the base editor...) asks here.
//
// Level rooms follow a rule ("level12_room", "level3_room_h"); every other
// room with a rule of its own is a row of kNamedRooms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sortie {

// ---- names ---------------------------------------------------------------------
inline constexpr const char* kLogoRoom = "room_logo";         // the first room
inline constexpr const char* kIntroRoom = "room41";           // the splash after the logo
inline constexpr const char* kMainMenuRoom = "room4";
inline constexpr const char* kModeRoom = "room_network";      // the choice of campaign or online play
inline constexpr const char* kMapRoom = "map_room_map";       // the campaign's level map
inline constexpr const char* kHangarRoom = "room11buyyy";
inline constexpr const char* kSearchRoom = "room_serch";      // the rival search
inline constexpr const char* kLeaderboardRoom = "scor_oline1";
inline constexpr const char* kWheelRoom = "room59";           // the gift wheel
inline constexpr const char* kHubRoom = "room_network2";      // the own base's hub
inline constexpr const char* kNewBaseRoom = "desghi_room";    // an empty base, from the create button
inline constexpr const char* kEditBaseRoom = "desghi_room2";  // the stored base, rebuilt for editing
inline constexpr const char* kWarRoom = "desghi_room_attack";        // the war on a rival's base
inline constexpr const char* kPracticeRoom = "desghi_room_attack2";  // the practice attack on the own base
inline constexpr const char* kHandOverRoom = "level2_room_h_mersad";  // flown by jet, then handed to a helicopter
inline constexpr const char* kHeliModeRoom = "room_network_hava";   // the mode choice with a helicopter chosen
inline constexpr const char* kJetMapRoom = "map_room";               // the jet campaign's levels
inline constexpr const char* kHeliMapRoom = "map_room_hava";         // the helicopter campaign's levels
inline constexpr const char* kEndlessStartRoom = "room_network1";    // the endless battle's start
inline constexpr const char* kStoryChoiceRoom = "room_missile";      // the choice of story operations
inline constexpr const char* kArvandBriefingRoom = "story_room_alvand";
inline constexpr const char* kBaghdadBriefingRoom = "story_room_baqdad";
inline constexpr const char* kOserakBriefingRoom = "story_room_oserak";
inline constexpr const char* kArvandRoom = "benhaet_room_alvand";    // the story operations' missions
inline constexpr const char* kBaghdadRoom = "benhaet_room_baqdad";
inline constexpr const char* kOserakRoom = "benhaet_room_h3";
// The endless battle's maps, by map number.
inline constexpr const char* kEndlessRooms[] = {
    "benhaet_room_0", "benhaet_room_1", "benhaet_room_2", "benhaet_room_3",
    "benhaet_room_4", "benhaet_room_5", "benhaet_room_6",
};

// ---- kinds ---------------------------------------------------------------------
enum class RoomKind {
    Screen,       // menus, the hangar, lists: no rule of the rooms below
    JetLevel,     // a campaign level flown by jet
    HeliLevel,    // a campaign level flown by helicopter
    Endless,      // the endless battle, one room per map
    Story,        // a story operation
    FixedReward,  // a battle that pays the same level reward every win
    HandOver,     // a mission the jet hands over to the helicopter
    BaseAttack,   // the war on a rival's base, or the practice attack
    BaseEditor,   // the base editor
};

// A row's columns past the kind hold plain numbers and names, so that the
// subsystems that own those rules (the story missions' clocks, their
// records, the endless spawner) read them here without this layer knowing
// their types.
struct NamedRoom {
    const char* name;
    RoomKind kind;
    double reward = 0;            // the level reward of a fixed-reward battle
    double fuel_per_frame = 0;    // a story mission's clock: the fuel it burns a frame in flight
    const char* record = nullptr; // a story operation's record, a save file
    double spawn_x = 0;           // where the ground units of an endless-style battlefield come in:
    double spawn_y = 0;           //   the right edge and the ground (none at 0)
    int flown_as = -1;            // the aircraft index a story mission counts as flown by, whatever was chosen
};

// clang-format off
inline constexpr NamedRoom kNamedRooms[] = {
    // room                       kind                    reward  fuel   record        spawn x  spawn y  flown as
    {kEndlessRooms[0],            RoomKind::Endless,      0,      0,     nullptr,       5375,   1107},
    {kEndlessRooms[1],            RoomKind::Endless,      0,      0,     nullptr,       6394,   1198},
    {kEndlessRooms[2],            RoomKind::Endless,      0,      0,     nullptr,       7432,   1089},
    {kEndlessRooms[3],            RoomKind::Endless,      0,      0,     nullptr,       8447,    865},
    {kEndlessRooms[4],            RoomKind::Endless,      0,      0,     nullptr,       9449,   1106},
    {kEndlessRooms[5],            RoomKind::Endless,      0,      0,     nullptr,      10427,   1080},
    {kEndlessRooms[6],            RoomKind::Endless,      0,      0,     nullptr,      12430,   1056},
    {kOserakRoom,                 RoomKind::Story,        0,      0.03,  "oserak.dat",  7570,   1062},
    {kArvandRoom,                 RoomKind::Story,        0,      0.01,  "arvand.dat",     0,       0,     1},
    {kBaghdadRoom,                RoomKind::Story,        0,      0.009, "bagdad.dat"},
    {"isis_room1",                RoomKind::FixedReward,  100},
    {"isis_room11",               RoomKind::FixedReward,  150},
    {"isis_room111",              RoomKind::FixedReward,  200},
    {"isis_room1111",             RoomKind::FixedReward,  250},
    {"isis_room11111",            RoomKind::FixedReward,  300},
    {"isis_room111111",           RoomKind::FixedReward,  300},
    {"isis_room1111111",          RoomKind::FixedReward,  300},
    {"isis_room11111111",         RoomKind::FixedReward,  400},
    {"isis_room111111111",        RoomKind::FixedReward,  400},
    {"isis_room1111111111",       RoomKind::FixedReward,  500},
    {"isis_room11111111111",      RoomKind::FixedReward,  500},
    {"isis_room111111111111",     RoomKind::FixedReward,  500},
    {kHandOverRoom,               RoomKind::HandOver},
    {kWarRoom,                    RoomKind::BaseAttack},
    {kPracticeRoom,               RoomKind::BaseAttack},
    {kNewBaseRoom,                RoomKind::BaseEditor},
    {kEditBaseRoom,               RoomKind::BaseEditor},
};
// clang-format on

// A campaign level by its room: levelN_room (jet levels 1..77) or
// levelN_room_h (helicopter levels 1..10), matched whole, so
// "level07_room" and "level2_room_h_mersad" are none.
struct LevelRef {
    bool heli = false;
    int n = 0;
};
std::optional<LevelRef> level_of_room(std::string_view room);
std::string level_room(LevelRef l);

// The row of a room the game names by itself; nullptr for a level room or a
// screen.
const NamedRoom* named_room(std::string_view room);
RoomKind room_kind(std::string_view room);

bool is_endless_room(std::string_view room);
bool is_story_room(std::string_view room);
bool is_base_attack_room(std::string_view room);
bool is_editor_room(std::string_view room);
// The level reward a fixed-reward battle pays; none for any other room.
std::optional<double> fixed_reward(std::string_view room);

}  // namespace sortie
