#include "shell/load_obj.hpp"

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
    auto get = [&](const char* key) { return lookup(r.map, key); };
    air_select1 = get("Damage0");
    speed_p = get("Damage1");
    number_bomb1 = get("Damage2");
    number_racket1 = get("Damage3");
    number_terbar = get("Damage4");
    joonn = get("joon");
    number_hdraket = get("Damage5");
    bomb_khosh = get("Damage6");
    return true;
}

void LoadObj::on_create() {
    tekup = number_tikup = inactive = 0;
    read_mission_loadout(game());
    invent_view = hack_danger = 0;
}

}  // namespace sortie
