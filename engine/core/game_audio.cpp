#include <algorithm>

#include "engine/game.hpp"

namespace sortie {

// Sounds by name, and the sounds that belong to the room now showing.

SoundHandle Game::play_sound(std::string_view name, bool loop, int priority, double gain) {
    int s = assets_.sound_index(name);
    if (s < 0 || !services_.audio) return 0;
    return services_.audio->play(s, loop, priority, std::max(0.0, gain), 1.0);
}

SoundHandle Game::play_room_sound(std::string_view name, bool loop, int priority, double gain) {
    const SoundHandle h = play_sound(name, loop, priority, gain);
    if (!h) return h;
    // Finished one-shots need no stopping; dropping them keeps the list short.
    std::erase_if(room_sounds_, [this](SoundHandle k) { return !services_.audio->is_playing(k); });
    room_sounds_.push_back(h);
    return h;
}

bool Game::sound_playing(std::string_view name) const {
    const int s = assets_.sound_index(name);
    return s >= 0 && services_.audio && services_.audio->is_sound_playing(s);
}

void Game::stop_sound(std::string_view name) {
    const int s = assets_.sound_index(name);
    if (s >= 0 && services_.audio) services_.audio->stop_sound(s);
}

}  // namespace sortie
