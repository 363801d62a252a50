// Every force and every piece of ambience the battlefield builds comes into
// play somewhere: placed in a room of the game, sent in by a spawn list, or
// brought in by the object whose part it is. A type that stands nowhere is
// built for nobody.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "base/moving_pieces.hpp"
#include "base/piece_common.hpp"
#include "battlefield/props.hpp"
#include "campaign/endless.hpp"
#include "campaign/story_missions.hpp"
#include "combat/damage.hpp"
#include "mission_fixture.hpp"

namespace sortie::test {
namespace {

// The battlefield's types that no room places because the game brings them
// in while it plays, and what does.
// clang-format off
constexpr std::pair<const char*, const char*> kBroughtIn[] = {
    {"abrams_obj1",          "the driving class itself: its members stand in the rooms"},
    {"abrams_obj",           "the destroy-only class: its members stand in the rooms"},
    {"uav_isis_obj",         "launched by the drone pickup car_isis_obj11"},
    {"obj_airplane1",        "the wingman, sent up by the story operations"},
    {"mig21_obj2",           "the fighters the story operations send in"},
};
// clang-format on

// Every instance type a room file of the game places, and what the spawn
// lists send in.
std::set<std::string> in_play() {
    std::set<std::string> out;
    const auto dir = find_data_root(nullptr) / "rooms";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const auto room = nlohmann::json::parse(in, nullptr, false);
        if (!room.is_object() || !room.contains("instances") || !room["instances"].is_array()) continue;
        for (const auto& i : room["instances"])
            if (i.is_object()) out.insert(i.value("type", ""));
    }
    for (const auto& r : kEndlessRoster) out.insert(std::string(r.type));
    for (const auto& r : kMersadRoster) out.insert(std::string(r.type));
    return out;
}

class PlacedTypes : public MissionFixture {};

// The forces are whatever the player can hit on the battlefield (the damage
// class, but for the pieces of a player's base); the ambience is the
// distant battle and the patrolling helicopter.
TEST_F(PlacedTypes, EveryForceAndAmbienceOfTheBattlefieldStandsInPlay) {
    const auto placed = in_play();
    const auto& reg = TypeRegistry::get();
    std::string nowhere;
    int forces = 0;
    for (int t = 0; t < reg.size(); ++t) {
        const ObjectType* type = reg.type(t);
        if (!type || !type->make) continue;
        const auto sample = type->make();
        // The base builder's pieces are the player's own, placed in his base.
        const bool piece = dynamic_cast<BasePiece*>(sample.get()) || dynamic_cast<TrainCar*>(sample.get());
        const bool force = !piece && dynamic_cast<Target*>(sample.get()) != nullptr;
        const bool ambience = dynamic_cast<BattleNoise*>(sample.get()) || dynamic_cast<PatrolHelicopter*>(sample.get());
        if (!force && !ambience) continue;
        ++forces;
        if (placed.count(type->name)) continue;
        if (std::any_of(std::begin(kBroughtIn), std::end(kBroughtIn), [&](auto& b) { return type->name == b.first; }))
            continue;
        nowhere += " " + type->name;
    }
    EXPECT_GT(forces, 50) << "the battlefield's catalogue is read from the registry";
    EXPECT_EQ(nowhere, "") << "built but standing in no room and no spawn list";
}

// The exceptions are types the game has: a stale name would hide nothing.
TEST_F(PlacedTypes, WhatIsBroughtInIsABuiltType) {
    for (const auto& [name, why] : kBroughtIn) EXPECT_GE(TypeRegistry::get().find(name), 0) << name << ": " << why;
}

}  // namespace
}  // namespace sortie::test
