/*
 * Sorts room names into kinds. The table of named rooms is asked first, then the level pattern,
 * and whatever fits neither is a plain screen. Level names are parsed and then rebuilt for
 * comparison, so parser and builder must agree on the format.
 */
#include "shell/rooms.hpp"

#include <charconv>

#include "shell/saved_state.hpp"

namespace sortie {

std::optional<LevelRef> level_of_room(std::string_view room) {
    constexpr std::string_view kHead = "level";
    if (!room.starts_with(kHead)) return std::nullopt;
    std::string_view rest = room.substr(kHead.size());
    int n = 0;
    // For "level12_room" this gives n = 12 and leaves "_room". For "level2_room_h_mersad" the rest
    // is "_room_h_mersad", so it is taken as jet level 2, and the rebuilt "level2_room" then fails
    // to match.
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc{} || end == rest.data()) return std::nullopt;
    LevelRef l;
    l.n = n;
    l.heli = std::string_view(end, rest.data() + rest.size() - end) == "_room_h";
    if (l.n < 1 || l.n > (l.heli ? kHeliLevels : kJetLevels)) return std::nullopt;
    // Matched whole: a leading zero or a longer name is another room.
    if (level_room(l) != room) return std::nullopt;
    return l;
}

std::string level_room(LevelRef l) { return "level" + std::to_string(l.n) + (l.heli ? "_room_h" : "_room"); }

const NamedRoom* named_room(std::string_view room) {
    for (const auto& r : kNamedRooms)
        if (room == r.name) return &r;
    return nullptr;
}

RoomKind room_kind(std::string_view room) {
    if (const NamedRoom* r = named_room(room)) return r->kind;
    if (auto l = level_of_room(room)) return l->heli ? RoomKind::HeliLevel : RoomKind::JetLevel;
    return RoomKind::Screen;
}

bool is_endless_room(std::string_view room) { return room_kind(room) == RoomKind::Endless; }
bool is_story_room(std::string_view room) { return room_kind(room) == RoomKind::Story; }
bool is_base_attack_room(std::string_view room) { return room_kind(room) == RoomKind::BaseAttack; }
bool is_editor_room(std::string_view room) { return room_kind(room) == RoomKind::BaseEditor; }

std::optional<double> fixed_reward(std::string_view room) {
    const NamedRoom* r = named_room(room);
    // Other rows carry a default reward of 0, which must not pass for a real one.
    if (!r || r->kind != RoomKind::FixedReward) return std::nullopt;
    return r->reward;
}

}  // namespace sortie
