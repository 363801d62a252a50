// The leaderboard room `scor_oline1`: the list of one of the three rankings
// the game server keeps (points, defence, attack), the player's own line
// under it, and the three tabs that choose the ranking.
//
// The server answers every ranking with its rows in the order to show and,
// last, the caller's own line ("Score", "Name", "MyRank"). Every field is
// checked before it is drawn: a number that is not finite, an index outside
// its pictures or an overlong name never reaches the screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"
#include "online/kinds.hpp"
#include "shell/server_request.hpp"

namespace sortie {

// The own line, filled from the own row while the list is drawn.
inline Value draw_score, draw_name, draw_rank;
// Reset beside them when the own line is made; nothing reads them.
inline Value draw_daraj, draw_prof, draw_air;

// The aircraft names the rows show, by "JetID" (the hangar's order).
// clang-format off
inline constexpr std::array<std::string_view, 11> kRankingJetNames = {
    "Northrop F-5",         // 0
    "F-4 Phantom",          // 1
    "Mirage 2000",          // 2
    "Mig-29",               // 3
    "Eurofighter Typhoon",  // 4
    "F-14 Tomcat",          // 5
    "Chengdu J-20",         // 6
    "Sukhoi Su-30",         // 7
    "F-35 Lightning",       // 8
    "AH-1 Cobra",           // 9
    "Mil Mi-24",            // 10
};
// clang-format on

// The longest name a row or the own line shows; the server keeps names to
// 15 characters, so anything longer is cut, never trusted.
inline constexpr std::size_t kRankingNameMax = 24;
// At most this many rows are kept from one answer (the server sends 100).
inline constexpr std::size_t kRankingRowsMax = 500;

// One ranking row as it is drawn; -1 marks a field that was missing or out
// of range, and is then left out of the row.
struct RankingRow {
    std::string name;
    int jet = -1;         // 0..10
    double score = 0;
    bool has_score = false;
    int minutes = -1;     // rank insignia frame
    int avatar = -1;      // avatar frame
    int defense = -1;     // medal counts, >= 0
    int courage = -1;
};

// The player's own row: the last element of the answer.
struct OwnRankingRow {
    Value score, name, rank;  // the no-value when missing or unusable
};

// The aircraft name of a "JetID", "" for any value that is not 0..10.
std::string_view ranking_jet_name(const Value& jet);
// The medal cup tier of a medal count: frame 0 up to 25, 1 up to 50, 2 up
// to 80, 3 above.
int ranking_cup_frame(double count);
// How far a medal count is moved left to stand centred on its picture.
double ranking_count_shift(double count);
// Centre y of row j (0-based) at the scroll offset: 53 px apart, and the
// row after the 100th 200 px below it.
double ranking_row_y(int j, double dragY);

RankingRow read_ranking_row(const ReplyRow& row);
OwnRankingRow read_own_row(const ReplyRow& row);

// The ranking list `draw_leader_bord_useer`.
class RankingList : public Instance {
public:
    static constexpr double kMinDragY = -5000;
    int reqId = kNoRequest;
    bool has_list = false;  // a list is held (at creation: none)
    std::vector<RankingRow> rows;
    std::optional<OwnRankingRow> own;
    int dragId = kNoRequest;
    int dragStart = 0;
    double dragY = 0;

    // Sends `op` when the player is registered; the id becomes reqId.
    bool ask(std::string_view op);

    void on_create() override;
    void on_async(const AsyncEvent& e) override;
    void on_gesture(const GestureEvent& e) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;

private:
    void draw_row(int j, const RankingRow& r, double cy);
};

// The own line `draw_leader_self`.
class OwnRankingLine : public Instance {
public:
    static constexpr double kLineY = 440;
    void on_create() override;
    void on_draw() override;
};

// One ranking tab; the three tabs are one class with a row each.
struct RankingTabRow {
    std::string_view caption;
    double x, y;          // centre, GUI
    double w, h;          // hit rectangle, centred
    std::string_view op;  // the ranking it asks for
    bool selected;        // at the room's start
};
// clang-format off
inline constexpr std::array<std::pair<std::string_view, RankingTabRow>, 3> kRankingTabs = {{
    //  type                       caption              x    y    w    h   operation          selected
    {kinds::kDefenceRankingTab,   {"Based on defense", 320, 412, 80,  50, "DefenseRanking", false}},
    {kinds::kScoreRankingTab,     {"Most points",      445, 412, 100, 50, "Ranking",        true}},
    {kinds::kAttackRankingTab,    {"Based on attack",  582, 412, 100, 50, "CourageRanking", false}},
}};
// clang-format on

class RankingTab : public Instance {
public:
    double guiX = 0, guiY = 0;
    int boundSprite = 0;
    std::string text;

    bool inside(double gx, double gy) const;
    void on_create() override;
    void on_gesture(const GestureEvent& e) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override;

private:
    const RankingTabRow& row() const;
};

// The room's loading indicator `loading_drw`: it only turns until the list
// takes it away.
class LoadingIndicator : public Instance {
public:
    void on_draw() override {}
    void on_draw_gui() override;
};

}  // namespace sortie
