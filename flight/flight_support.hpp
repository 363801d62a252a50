// Small helpers the flight objects share: fields read by name, the mission
// loadout.
#pragma once

#include <optional>
#include <string_view>

#include "combat/ordnance.hpp"  // the_jet
#include "combat/sounds.hpp"
#include "engine/backend.hpp"
#include "engine/instance.hpp"
#include "shell/mission_loadout.hpp"  // read_mission_loadout

namespace sortie {

class Game;

// Reads or writes one of an instance's own fields by the name its type
// gives it (for objects of other subsystems whose class flight does not see).
std::optional<double> field_of(Instance& i, std::string_view name);
bool set_field_of(Instance& i, std::string_view name, double value);
// A text field by name ("" when the object has none).
std::string text_field_of(Instance& i, std::string_view name);
// The ads controller o_control keeps whether a video or an interstitial is
// loaded. Every caller follows one rule: show a loaded one and clear its
// flag, else ask for one. False when the controller is not there.
bool show_rewarded_video(Game& g);
bool show_interstitial(Game& g);

// number_bomb1 + number_racket1 + number_hdraket + bomb_khosh.
double ordnance_left();

}  // namespace sortie
