// Sounds at the sound volume. Every sound of a fight starts at the sound
// volume sound_vulom.
#pragma once

#include <string_view>

#include "engine/backend.hpp"

namespace sortie {

class Game;

double sound_volume();
SoundHandle play_at_volume(Game& g, std::string_view name, bool loop = false, int priority = 1);
bool sound_playing(Game& g, std::string_view name);
void stop_sound(Game& g, std::string_view name);
// One of the five explosion sounds, and one of the two rocket-blast sounds.
void play_explosion(Game& g);
void play_rocket_blast(Game& g);

}  // namespace sortie
