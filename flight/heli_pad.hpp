// The helicopter's base in a helicopter room: the pad frod_hil, the
// ammunition store ammunitions beside it, the carrier homan_mohamat_hil who
// walks from the store to the helicopter, and the turn-back marker hommm
// beyond the pad. A touchdown on the pad with spent ammunition or damage
// repairs the helicopter and counts a landing; with spent ammunition it also
// sends a carrier out, who reloads the whole loadout once one weapon is out. A touchdown with no counted
// target left wins the mission. In the hand-over room the helicopter is
// restocked with the kit the jet's landing handed it, not the loadout file's.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class Game;

// What the jet's first landing in the hand-over room hands the helicopter.
// The mission loadout file there holds the jet's kit (an F-5 carries no
// guided missile), so from then on the pad, its carrier and a continue
// restock the helicopter with these figures, kept for the room and never
// written to the file: the file stays the player's jet kit.
struct HeliKit {
    double hit_points, rockets, rounds, guided;
};
inline constexpr HeliKit kHandOverKit{100, 19, 400, 6};
// The hand-over's hit points and weapons into the loadout globals.
void take_hand_over_kit();
// Restocks the flown aircraft's loadout globals: the hand-over's kit once
// the jet has handed over, the mission loadout file's otherwise (false,
// globals untouched, when there is no good file).
bool restock_loadout(Game& g);

class HeliPad : public Instance {
public:
    int ready = 1;
    double full_gun = 0, full_rockets = 0, full_guided = 0;

    void on_create() override;
    void on_collision(Instance& other, int kind) override;
    void fields(FieldVisitor& v) override;
};

// A helicopter that becomes airborne makes every pad ready again.
void make_pads_ready(Game& g);

class AmmoCarrier : public Instance {
public:
    static constexpr double kOutSpeed = -1, kBackSpeed = 2;
    static constexpr double kFromStoreX = 30, kFromStoreY = 25;
    int turned_back = 0;

    void on_create() override;
    void on_collision(Instance& other, int kind) override;
    void fields(FieldVisitor& v) override;

private:
    void turn_back();
};

}  // namespace sortie
