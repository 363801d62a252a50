#include "results/level_records.hpp"

#include "combat/damage.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "flight/flight_support.hpp"
#include "results/kinds.hpp"
#include "shell/save_files.hpp"

namespace sortie {

int mission_stars(double landings) {
    for (const auto& b : kStarBands)
        if (approx_le(landings, b.most_landings)) return b.stars;
    return 0;
}

std::string level_file(LevelRef l) { return l.heli ? heli_level_file(l.n) : jet_level_file(l.n); }

double base_reward(LevelRef l) { return l.heli ? kHeliBaseReward[l.n - 1] : kJetBaseReward[l.n - 1]; }

LevelGlobals& level_globals(LevelRef l) { return l.heli ? levelh[l.n] : level[l.n]; }

bool easy_only(LevelRef l) { return l.heli && l.n == 1; }

namespace {

struct DifficultySlot {
    const char* key;
    Value LevelGlobals::*record;
    int difficulty;
};
constexpr DifficultySlot kSlots[] = {
    {"star1", &LevelGlobals::esy, 1},
    {"star2", &LevelGlobals::hard, 2},
    {"star3", &LevelGlobals::vary_hard, 3},
};

void pay_bonus_level(Game& g) {
    play_at_volume(g, "coin_many");
    coin1 = coin1.number() + kBonusLevelCoins;
    write_coin_wallet(g);
}

}  // namespace

bool record_won_level(Game& g, int stars) {
    const auto l = level_of_room(g.room_name());
    if (!l) return false;
    kado = base_reward(*l);
    LevelGlobals& lg = level_globals(*l);
    const double d = hard_level.number();
    const int slots = easy_only(*l) ? 1 : 3;
    ValueMap m;
    bool gift = false;
    double score = 0;
    for (int k = 0; k < slots; ++k) {
        const DifficultySlot& slot = kSlots[k];
        Value& record = lg.*slot.record;
        // Only a strictly better result on the difficulty flown counts; a
        // record never falls.
        if (approx_eq(d, slot.difficulty) && record.number() < stars - kEpsilon) {
            if (!l->heli && l->n == kBonusLevel && slot.difficulty == 3) pay_bonus_level(g);
            record = stars;
            gift = true;
            spawn(g, 0, 0, kinds::kRewardGift);
        }
        m[slot.key] = record.is_none() ? Value(0) : record;
        score += record.number();
    }
    lg.sub_score = score;
    m["sub_scor"] = score;
    const double marker = completion_marker(l->n);
    m["sub_scor0"] = marker;
    // The level cards read the marker global: set it with the file, so the
    // next level opens without waiting for a state reload.
    lg.sub_score0 = marker;
    // The coins of the mission's kills are only in memory until now: the
    // wallet lands with the record, so a won level never keeps its record
    // and loses its coins.
    FileStore::Together win(g.store());
    write_save(g.store(), level_file(*l), m);
    write_coin_wallet(g);
    return gift;
}

}  // namespace sortie
