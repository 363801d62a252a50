/*
 * Forwards sound requests by name to the Game, reading the volume setting afresh at each start
 * made through play_at_volume.
 */
#include "combat/sounds.hpp"

#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

double sound_volume() { return sound_vulom.number(); }

SoundHandle play_at_volume(Game& g, std::string_view name, bool loop, int priority) {
    return g.play_sound(name, loop, priority, sound_volume());
}

bool sound_playing(Game& g, std::string_view name) { return g.sound_playing(name); }

void stop_sound(Game& g, std::string_view name) { g.stop_sound(name); }

void play_explosion(Game& g) { explosion_sound(g); }

void play_rocket_blast(Game& g) {
    // A draw of 0 picks racket_sound1, anything else racket_sound2; it plays once, at the default
    // priority 1.
    play_at_volume(g, g.random().integer(0, 1) ? "racket_sound2" : "racket_sound1");
}

}  // namespace sortie
