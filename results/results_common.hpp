// What the result screens, the pause panel and the result buttons share:
// the rooms they test, the projectile freeze, the held-touch test, the
// per-mission resets and the way out of a mission room.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "battlefield/kinds.hpp"
#include "combat/kinds.hpp"
#include "engine/instance.hpp"
#include "engine/value.hpp"
#include "flight/weapon_buttons.hpp"
#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

class Game;

// Overlays draw behind their buttons.
inline constexpr double kOverlayDepth = -1073;
inline constexpr double kButtonDepth = -1075;

// ---- rooms ------------------------------------------------------------------

// Which rooms are which, and the fixed rewards: shell/rooms.hpp.

// A story operation: its mission room, its record (the room's row) and the
// globals the record's "star2" (win count) and "star1" (won flag) feed.
struct StoryRow {
    std::string_view room;
    const char* file;
    Value* win_count;
    Value* won_flag;
};
// nullptr for a room that is no story mission.
const StoryRow* story_operation(std::string_view room);

// The war on a rival's base and the practice attack on the own base.
bool in_attack_room(Game& g);

// ---- the projectile freeze -----------------------------------------------------

// What the won screen and the game-over panel hold still while they are up.
inline constexpr std::array<std::string_view, 16> kResultFreezeKinds = {
    kinds::kBomb,
    kinds::kJetRound,
    kinds::kBomblet,
    kinds::kJetRocket,
    kinds::kGuidedMissile,
    kinds::kEnemyGunRound,
    kinds::kEnemyMissiles,
    kinds::kFlakShell,
    kinds::kSamMissile,
    kinds::kFighterMissile,
    // The infantry war of the helicopter levels, rounds and rockets of both sides.
    kinds::kRifleRound,
    kinds::kRifleRoundAtAllies,
    kinds::kMachineGunRound,
    kinds::kAlliedRound,
    kinds::kEnemyShoulderRocket,
    kinds::kAlliedShoulderRocket,
};
// The pause panel's share: the jet's own ordnance, the enemy gun round and
// the infantry's rounds and rockets (their rockets fly on unguided after
// their first frames, so only holding them still keeps them off the
// helicopter).
inline constexpr std::array<std::string_view, 12> kPauseFreezeKinds = {
    kinds::kBomb,
    kinds::kJetRound,
    kinds::kBomblet,
    kinds::kEnemyGunRound,
    kinds::kJetRocket,
    kinds::kGuidedMissile,
    kinds::kRifleRound,
    kinds::kRifleRoundAtAllies,
    kinds::kMachineGunRound,
    kinds::kAlliedRound,
    kinds::kEnemyShoulderRocket,
    kinds::kAlliedShoulderRocket,
};
// suspend_kinds and resume_kinds (flight/weapon_buttons.hpp) hold them still.

// The won screen and the game-over panel: both halt the battle the same way
// and hand the projectiles back only when the last of them goes.
class ResultScreen : public Instance {
public:
    void on_destroy() override;

protected:
    // Within the creating call: a pause panel underneath is closed (its
    // resume button would otherwise dismiss this screen), the projectiles
    // are frozen and the pause flag is set.
    void come_up();
    // A screen that found another of its kind up removes itself with no
    // other effect.
    void give_way();
    bool gave_way() const { return gave_way_; }

private:
    bool gave_way_ = false;
};

// ---- touches -------------------------------------------------------------------

// The first of fingers 0..count-1 held down within `radius` of a GUI point,
// or -1.
int held_finger_within(Game& g, int count, double gx, double gy, double radius);

// The y of the result buttons' row: 221 over a game-over panel, else 242.
double result_row_y(Game& g);

// ---- resets and the way out ----------------------------------------------------

// The targets counter and the disabled targets.
void clear_target_counts();
// The endless progress copy, the eight kill counters and the mission earnings.
void clear_mission_counters();

// Orders the change to `room` (through shell/room_routes.hpp, which falls back
// to the main menu where a game lacks the room).
void leave_for(Game& g, std::string_view room);

}  // namespace sortie
