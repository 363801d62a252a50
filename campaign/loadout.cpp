/*
 * Fills the loadout globals from the selected aircraft's stats and saves them together with the
 * extras. write_loadout finds the writer's row, runs the copy and then the save; that order
 * matters because the save reads the globals the copy has just set.
 */
#include "campaign/loadout.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {
constexpr int kCobra = 9;
constexpr int kLastJet = 8;
}  // namespace

void loadout_copy(LoadoutCopy rule) {
    if (rule == LoadoutCopy::None || air_select.is_none()) return;
    const double pick = air_select.number();
    // These tests come before the cast, so the index stays inside aircraft. A fractional, negative
    // or too large pick leaves the globals as they stand, and so does NaN, which never equals its
    // own floor.
    if (pick != std::floor(pick) || pick < 0 || pick >= kAircraftCount) return;
    const int i = static_cast<int>(pick);
    if (rule == LoadoutCopy::JetsOnly && i > kLastJet) return;
    const AircraftGlobals& a = aircraft[i];
    speed_p = a.speed_p;
    number_racket1 = a.number_racket1;
    number_terbar = a.number_terbar;
    joonn = a.joonn;
    number_hdraket = a.number_hdraket;
    if (rule == LoadoutCopy::NoCobraBombs && i == kCobra) {
        number_bomb1 = Value(0.0);
        bomb_khosh = Value(0.0);
    } else {
        number_bomb1 = a.number_bomb1;
        bomb_khosh = a.bomb_khosh;
    }
}

bool loadout_save(Game& g, Extras extras) {
    // Zeroing clears the shared extras themselves, so a later writer that adds them finds 0.
    if (extras == Extras::Zeroed) number_bobm_temp = number_rackt_temp = number_hdraket_temp = number_bobm_kh_temp = 0;
    // A loadout read from no file yet carries 0 along.
    const Value carried = air_select1.is_none() ? Value(0.0) : air_select1;
    // The sums go only into the map: 4 bombs and 2 extra save 6 while number_bomb1 stays 4, so
    // saving again doesn't add the extras twice.
    ValueMap m{
        {"Damage0", carried},
        {"Damage1", speed_p},
        {"Damage2", Value(number_bomb1.number() + number_bobm_temp)},
        {"Damage3", Value(number_racket1.number() + number_rackt_temp)},
        {"Damage4", number_terbar},
        {"Damage5", Value(number_hdraket.number() + number_hdraket_temp)},
        {"Damage6", Value(bomb_khosh.number() + number_bobm_kh_temp)},
        {"joon", joonn},
    };
    return write_save(g.store(), kMissionLoadout, m, Decoys::Targets);
}

bool write_loadout(Game& g, std::string_view writer) {
    for (const auto& w : kLoadoutWriters)
        if (w.writer == writer) {
            loadout_copy(w.copy);
            return loadout_save(g, w.extras);
        }
    return false;
}

void register_loadout_globals() {
    auto& reg = globals();
    reg.add("number_bobm_temp", &number_bobm_temp);
    reg.add("number_rackt_temp", &number_rackt_temp);
    reg.add("number_hdraket_temp", &number_hdraket_temp);
    reg.add("number_bobm_kh_temp", &number_bobm_kh_temp);
}

}  // namespace sortie
