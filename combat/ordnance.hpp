// What the player's ordnance shares: the flare, facing, the aircraft it
// leaves from, contact tables, the drop sound and the freeze of the panels.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "combat/kinds.hpp"
#include "engine/backend.hpp"
#include "engine/instance.hpp"
#include "engine/object_type.hpp"

namespace sortie {

class Game;

// The flare palse_obj: two per use of the button. Enemy missiles steer at it
// in their own handlers; it only glows, falls away and burns out.
class PlayerFlare : public Instance {
public:
    static constexpr int kLife = 90;
    void on_create() override;
    void on_step() override;
    void on_timer(int /*n*/) override { destroy(); }
    void on_draw() override;
};

// ---- shared by the ordnance ----------------------------------------------------

// An aircraft faces left while its direction lies strictly between 90 and 270.
bool facing_left(double direction);

// The aircraft the player flies and the aim point the jet flies toward are
// flight's own: flight tells combat their kinds when it registers its types,
// so that nothing here names them. Until then each kind is invalid.
struct PlayerCraft {
    Kind jet, helicopter, aim;
};
void set_player_craft(const PlayerCraft& craft);
const PlayerCraft& player_craft();
// The aircraft flown: the first jet, or nullptr.
Instance* the_jet(Game& g);
// The player's helicopter, when one stands in the room.
Instance* the_helicopter(Game& g);
// The aim point kept ahead of the flown aircraft's nose, or nullptr.
Instance* the_aim_point(Game& g);
// The instance of a kind whose box lies nearest (by the gap), and that gap.
Instance* nearest_by_gap(Game& g, const Instance& self, Kind kind, double* gap = nullptr);
// The first kind of a priority list with an instance whose gap is below
// `range`: that kind's nearest instance, or nullptr.
Instance* first_in_range(Game& g, const Instance& self, std::span<const std::string_view> kinds, double range);

// What the ordnance does itself when it touches a kind: one row per kind.
enum class Hit : int {
    End,          // the ordnance ends
    EndSplash,    // ends in the water with its own splash
    Obstacle,     // the obstacle's rule ends it
    Ground,       // the ground's rule (the gun round's smoke puff)
    Water,        // the water's rule for a bomb: ripple, splash sound, three splashes
    Damage,       // the partner loses `loss`; the ordnance ends
    DamageKill,   // the partner loses `loss` and is destroyed; the ordnance ends
    Graze,        // the partner loses `loss` (maybe 0) with a hit spark; the ordnance flies on
    Impact,       // the cluster bomb's strike, or a bomblet's
    Flare,        // the enemy flare ends with the missile, in an air burst
};
struct Contact {
    std::string_view kind;
    Hit hit;
    double loss;
};
// An ordnance's own rows: the terrain and the kinds combat names. Its table's
// kinds are its collision partners, in the table's order; each must be
// registered by its owner before the types are resolved, in any order.
void add_contacts(TypeDef def, std::span<const Contact> table);
// The rows the battlefield adds to an ordnance's table for its targets, in
// before the row of kind `before` (at the end when empty); either side may
// register first.
void add_target_contacts(std::string_view ordnance, std::span<const Contact> rows, std::string_view before = {});
// An ordnance's whole table: its own rows and those added.
std::span<const Contact> contacts_of(const Instance& ordnance);
// The row for the registered kind that matched, or nullptr.
const Contact* contact_for(std::span<const Contact> table, int kind);

// The kinds an aimed weapon looks for, in priority order: the libraries that
// own the targets fill them, each name in before `before` (at the end when
// empty), so the order is the one the lists give together.
enum class TargetList { JetMissile, HeliMissile, HeliGun };
void add_targets(TargetList list, std::span<const std::string_view> kinds, std::string_view before = {});
std::span<const std::string_view> targets(TargetList list);

// The drop whistle every bomb plays when it is made.
SoundHandle drop_sound(Game& g, double pitch);

// The pause, won and game-over panels freeze projectiles while they are up:
// the jet's own (bomb, khoshee_bomb_part, racket_obj, racket_hdaet_obj,
// ter_air) and whatever else each panel names. Kinds this game does not know
// (a test that registers part of the game) are skipped.
inline constexpr std::array<std::string_view, 5> kJetOrdnanceKinds = {
    kinds::kBomb, kinds::kBomblet, kinds::kJetRocket, kinds::kGuidedMissile, kinds::kJetRound};
void suspend_kinds(Game& g, std::span<const std::string_view> kinds);
void resume_kinds(Game& g, std::span<const std::string_view> kinds);

}  // namespace sortie
