/*
 * Works out the star total and turns it into a rank. The counter resets the level locks, sums the
 * scores into the shared sub_score, saves it and draws it. The insignia reads the saved file
 * instead of summing, so its rank reflects the last save, and a good reading also replaces
 * sub_score.
 */
#include "campaign/total_stars.hpp"

#include <string>

#include "campaign/kinds.hpp"
#include "campaign/level_cards.hpp"
#include "campaign/loadout.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/shell_globals.hpp"

namespace sortie {

int rank_of(double total) {
    int rank = 1;
    // Keeps the last threshold reached, which needs kRankFrom in ascending order: 99 passes the
    // first four entries and gives rank 4, 100 gives rank 5.
    for (size_t n = 0; n < kRankFrom.size(); ++n)
        if (total >= kRankFrom[n]) rank = static_cast<int>(n) + 1;
    return rank;
}

double sum_level_scores(Game& g) {
    double total = 0;
    for (int n = 1; n <= kJetLevels; ++n) {
        Value& score = level[n].sub_score;
        if (score.is_none()) {
            score = Value(0.0);
            g.dialogs().message(kStageProblem + std::to_string(n));
        }
        total += score.number();
    }
    for (int n = 1; n <= kHeliLevels; ++n) total += levelh[n].sub_score.number();
    sub_score = Value(total);
    return total;
}

void TotalStarsCounter::on_create() {
    Game& g = game();
    write_loadout(g, kinds::kTotalStars);
    // Each card sets its own flag again as it is made.
    lock_level.fill(0);
    lock_level[1] = 1;
    // Must come before the save, since it fills the sub_score that the next line writes.
    sum_level_scores(g);
    write_total_stars(g.store(), sub_score);
}

void TotalStarsCounter::on_draw() {
    draw_self();
    Game& g = game();
    const int digits = g.font_index("Font_sp2");
    if (digits >= 0) g.font = digits;
    g.colour = colors::white;
    g.alpha = 1;
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.draw_text(kTextX, kTextY, std::to_string(static_cast<long long>(sub_score.number())));
}

void RankInsignia::on_create() {
    Game& g = game();
    image_speed = 0;
    image_index = 0;
    // The insignia keeps its own reading (0 until a good file gives one): a
    // missing or broken file shows rank 1 but must not wipe the total that
    // the cards and the game server are given.
    total = 0;
    // Set before the early returns, so a missing or broken file still gets its picture from the
    // timer, with total at 0.
    timer_set(kRankTimer, kRankFrames);
    if (!g.store().exists(kTotalStarsFile)) return;
    auto r = g.store().load(kTotalStarsFile);
    auto it = r.map.find("pos23");
    if (it == r.map.end() || it->second.is_none()) {
        g.dialogs().message(kTotalError);
        return;
    }
    sub_score = it->second;
    total = sub_score.number();
    show_rank();
}

void RankInsignia::on_timer(int n) {
    if (n == kRankTimer) show_rank();
}

void RankInsignia::show_rank() {
    const int rank = rank_of(total);
    // Ranks start at 1, so picture 0 shows only until the first call.
    image_index = rank;
    darajeh_on = rank;
}

void register_total_stars_types() {
    auto& reg = TypeRegistry::get();
    reg.add<TotalStarsCounter>(kinds::kTotalStars).sprite("total_stars_sp");
    reg.add<RankInsignia>(kinds::kRankInsignia).sprite("rank_insignia_sp");
}

}  // namespace sortie
