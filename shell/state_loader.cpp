#include "shell/state_loader.hpp"

#include <cstdio>

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "shell/kinds.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

using Status = FileStore::LoadStatus;

const SaveFile& catalogue_entry(const std::string& name) {
    const SaveFile* f = find_save_file(name);
    if (!f) {
        // Only a typo in this file can get here.
        std::fprintf(stderr, "sortie: \"%s\" is not a save file\n", name.c_str());
        std::abort();
    }
    return *f;
}

struct Loaded {
    bool created = false;
    ValueMap map;
};

// Reads one file into its globals. A file that is missing, or that failed its
// check with no good copy left (the store has moved it aside), is made anew
// with its new-file values, and its globals take their first-run values.
Loaded load_file(FileStore& store, const std::string& name) {
    const SaveFile& f = catalogue_entry(name);
    auto r = store.load(f.name);
    Loaded out;
    if (r.status == Status::Missing || r.status == Status::Damaged) {
        for (const auto& k : f.keys) out.map[k.key] = k.new_value;
        write_save(store, f.name, out.map);
        for (const auto& k : f.keys)
            if (k.global) *k.global = k.first_run.value_or(k.new_value);
        out.created = true;
        return out;
    }
    // Ok, or Recovered: the previous good copy is back in place.
    out.map = std::move(r.map);
    for (const auto& k : f.keys) {
        if (!k.global) continue;
        auto it = out.map.find(k.key);
        *k.global = it == out.map.end() ? Value() : it->second;
    }
    if (f.saved_back) save_back(store, f.name, out.map);
    return out;
}

void load_jet_level(FileStore& store, int n) {
    Loaded l = load_file(store, jet_level_file(n));
    if (l.created || l.map.count("sub_scor")) return;
    auto repair = jet_level_repair(n);
    if (!repair) return;
    // Old records without a level score are rewritten with every star at 0,
    // as the game has always done; the globals keep what was just read.
    ValueMap m{{"star1", 0}, {"star2", 0}, {"star3", 0}, {"sub_scor", 0}, {"sub_scor0", repair->marker}};
    write_save(store, jet_level_file(n), m);
    if (repair->zero_globals) level[n] = LevelGlobals{0, 0, 0, 0, 0};
}

void zero_kill_counters() {
    a_tank_des = a_car_des = a_shipe_des = a_air_des = 0;
    a_us_missle_des = a_truck_des = a_human_des = a_helecop_des = 0;
}

}  // namespace

void load_saved_state(FileStore& store) {
    load_file(store, "usse.dat");
    load_file(store, "rec.dat");
    hilecopter_truee = kado = bomb_fader = 0;
    load_file(store, "gift1.dat");
    load_file(store, "tut.dat");
    load_file(store, "arownd.dat");
    load_file(store, "rank.dat");
    load_file(store, "pos.dat");
    load_file(store, "pos23.dat");
    zero_kill_counters();
    coin_give = no_anim = 0;
    load_file(store, "hardd.dat");
    load_file(store, "457_pro_name2.dat");
    load_file(store, "457_pro_name.dat");
    load_file(store, "457_pro.dat");
    load_file(store, kBestScore);
    load_file(store, kSelectedAircraft);
    load_file(store, kCoinWallet);
    // The account restore stores the server's balance as it came, so a text
    // such as "1200" is read as the number it spells; anything else counts 0.
    coin1 = coin1.number();
    load_file(store, kMissionLoadout);
    for (int i = 0; i < kAircraftCount; ++i) load_file(store, aircraft_file(i));
    load_file(store, kSettings);
    stting_open = 0;
    for (int n = 1; n <= kJetLevels; ++n) load_jet_level(store, n);
    for (int n = 1; n <= kHeliLevels; ++n) load_file(store, heli_level_file(n));
    load_file(store, "posh.dat");
    load_file(store, "arvand.dat");
    load_file(store, "bagdad.dat");
    load_file(store, "oserak.dat");
}

void StateLoader::on_create() { load_saved_state(game().store()); }

void state_reload(Game& game) {
    game.destroy_all(kinds::kStateLoader);
    game.create(0, 0, kinds::kStateLoader);
}

}  // namespace sortie
