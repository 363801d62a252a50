#include "results/war_result.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "flight/flight_globals.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/server_request.hpp"

namespace sortie {
namespace {

// The current rival as online play keeps it.
constexpr std::string_view kRivalGlobals[] = {
    "cite_save_load", "user_id_attaker", "avartar_id_attaker", "rewer_attaker", "name_attaker", "darajeh_attaker",
};
constexpr int kStickers = 19;
// The game server's War_IDs are short hex texts; anything far longer did not
// come from it.
constexpr std::size_t kMaxWarId = 64;

Value global_value(std::string_view name) {
    auto v = globals().get(name);
    return v ? *v : Value();
}

// The chosen sticker, 1 to 19; 0 for none or for anything else.
double chosen_sticker() {
    const Value v = global_value("sticker_number_select");
    const double d = v.number();
    if (!v.is_numeric() || !std::isfinite(d) || d != std::floor(d) || d < 0 || d > kStickers) return 0;
    return d;
}

}  // namespace

bool war_rival_set() {
    const double id = global_value("user_id_attaker").number();
    return std::isfinite(id) && id != 0;
}

void clear_current_rival() {
    for (auto name : kRivalGlobals) globals().set(name, Value(0));
}

std::string war_id_to_report() {
    const Value v = global_value("user_war_id");
    if (v.is_none()) return "";
    std::string id = v.text();
    if (id.empty() || id == "0" || id.size() > kMaxWarId || id == war_reported_id) return "";
    return id;
}

bool report_war_end(Game& g, int state_win_lose, double emotion_id) {
    const std::string war = war_id_to_report();
    if (war.empty()) return false;
    send_request(g, "EndWar",
                 {{"War_ID", war},
                  {"UserIdAttacker", user_idd},
                  {"UserIdDefender", global_value("user_id_attaker")},
                  {"stateWinLose", state_win_lose},
                  {"EmotionID", emotion_id}});
    war_reported_id = war;
    return true;
}

void settle_war_victory(Game& g) {
    if (war_rival_set()) {
        report_war_end(g, 1, chosen_sticker());
        coin1 = coin1.number() + victory_pay(padash_gameover);
        write_coin_wallet(g);
    }
    clear_current_rival();
    war_won_pending = 0;
}

}  // namespace sortie
