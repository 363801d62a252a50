#include "shell/mission_loadout.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

bool read_mission_loadout(Game& g) {
    // Only the loadout is read again, and never created here: with no good
    // loadout file the globals keep the values the last loader run gave.
    auto r = g.store().load(kMissionLoadout);
    if (r.status != FileStore::LoadStatus::Ok && r.status != FileStore::LoadStatus::Recovered) return false;
    air_select1 = lookup(r.map, "Damage0");
    take_loadout_stats(r.map);
    return true;
}

void take_loadout_stats(const ValueMap& m) {
    auto get = [&](const char* key) { return lookup(m, key); };
    speed_p = get("Damage1");
    number_bomb1 = get("Damage2");
    number_racket1 = get("Damage3");
    number_terbar = get("Damage4");
    joonn = get("joon");
    number_hdraket = get("Damage5");
    bomb_khosh = get("Damage6");
}

void MissionStartReset::on_create() {
    tekup = number_tikup = inactive = 0;
    read_mission_loadout(game());
    invent_view = hack_danger = 0;
}

}  // namespace sortie
