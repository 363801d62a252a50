// Small helpers the flight objects share: the modes and panels above flight,
// fields read by name, sounds at the sound volume, the mission loadout.
#pragma once

#include "shell/load_obj.hpp"  // read_mission_loadout

#include <optional>
#include <string_view>

#include "engine/backend.hpp"
#include "engine/instance.hpp"

namespace sortie {

class Game;

// The campaign's modes are told by their controllers standing in the room:
// the endless mode's spawner and the story's controller. The campaign
// registers them above flight, so a game without the campaign has neither.
Instance* endless_spawner(Game& g);
bool endless_mode(Game& g);
bool story_mode(Game& g);
// Whether the won or the game-over panel is up (registered above flight too).
bool end_panel_up(Game& g);
// Opens a result panel by name at the view's corner + (400, 240), unless one
// stands already; the continue countdown falls back to the game-over panel
// until it exists. Result screens live above flight, so they go by name.
Instance* open_end_panel(Game& g, std::string_view name);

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

// Sounds. Every sound starts at the sound volume sound_vulom.
double sound_volume();
SoundHandle play_at_volume(Game& g, std::string_view name, bool loop = false, int priority = 1);
bool sound_playing(Game& g, std::string_view name);
void stop_sound(Game& g, std::string_view name);
// One of the five explosion sounds, and one of the two rocket-blast sounds.
void play_explosion(Game& g);
void play_rocket_blast(Game& g);

// number_bomb1 + number_racket1 + number_hdraket + bomb_khosh.
double ordnance_left();

// The aircraft flown: the first jet, or nullptr.
Instance* the_jet(Game& g);

}  // namespace sortie
