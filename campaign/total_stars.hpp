// The total stars and the rank insignia. The counter stands in the level
// selects: it sums every level score of both campaigns afresh and saves the
// total in "pos23.dat". The insignia shows the rank that total earns.
#pragma once

#include <array>

#include "engine/instance.hpp"

namespace sortie {

class Game;

inline constexpr const char* kTotalStarsFile = "pos23.dat";
inline constexpr const char* kStageProblem = "Problem recording stage information ";
inline constexpr const char* kTotalError = "Error";

// The lowest total of each rank, rank 1 first.
// clang-format off
inline constexpr std::array<double, 19> kRankFrom = {
      0,  25,  60,  80, 100, 160, 220, 250, 300, 360,  //  1..10
    400, 460, 500, 560, 600, 620, 680, 710, 740,       // 11..19
};
// clang-format on
// The rank (1..19) of a total; anything below 25, a negative total too, is rank 1.
int rank_of(double total);

// Sums the 87 level scores into sub_score. A jet level score that no record
// gave is counted as 0 from now on and reported, in level order; a missing
// helicopter score counts 0 and is left as it is.
double sum_level_scores(Game& g);

class TotalStarsCounter : public Instance {
public:
    static constexpr double kTextX = 520, kTextY = 450;
    void on_create() override;
    void on_draw() override;
};

class RankInsignia : public Instance {
public:
    static constexpr int kRankTimer = 1, kRankFrames = 2;
    double total = 0;
    void fields(FieldVisitor& v) override { v("total", total); }
    void on_create() override;
    void on_timer(int n) override;

private:
    void show_rank();
};

void register_total_stars_types();

}  // namespace sortie
