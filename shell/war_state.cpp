/*
 * Decides whether a war has a rival and a reportable id, then settles it: report, coins, wallet
 * file, clearing. end_current_war runs these in order on the shared rival globals, and the
 * clearing at its end makes a second call find no rival and change no coins.
 */
#include "shell/war_state.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/server_request.hpp"

namespace sortie {

namespace {
// The game server's War_IDs are short hex texts; anything far longer did not
// come from it.
constexpr std::size_t kMaxWarId = 64;
}  // namespace

bool rival_present() {
    const double id = user_id_attaker.number();
    return std::isfinite(id) && id != 0;
}

bool war_registered() {
    // The id is the number 0 while a war has none, so the type is checked before the text is read.
    if (!user_war_id.is_text()) return false;
    const std::string& id = user_war_id.text();
    return !id.empty() && id != "0" && id.size() <= kMaxWarId && id != war_reported_id;
}

// user_war_id also stays; war_reported_id is what stops it being reported twice.
void clear_current_rival() {
    cite_save_load = 0;
    user_id_attaker = 0;
    avartar_id_attaker = 0;
    rewer_attaker = 0;
    name_attaker = 0;
    darajeh_attaker = 0;
}

bool end_current_war(Game& g, WarEnd how, double reward, double sticker) {
    const bool present = rival_present();
    if (present) {
        const bool won = how == WarEnd::Won;
        if (war_registered()) {
            // Noted before sending, so war_registered refuses this id from here on, whatever
            // becomes of the request.
            war_reported_id = user_war_id.text();
            send_request(g, "EndWar",
                         {{"War_ID", user_war_id},
                          {"UserIdAttacker", user_idd},
                          {"UserIdDefender", user_id_attaker},
                          {"stateWinLose", won ? 1 : 0},
                          {"EmotionID", won ? sticker : 0}});
        }
        // A lost war takes what the attack was worth, but never more than
        // the player holds.
        const double balance = coin1.number();
        // Coins change even when the war was not registered. Losing with 300 coins and a reward of
        // 500 leaves 0; winning with a reward of -50 pays 0.
        coin1 = won ? balance + victory_pay(reward) : coins_after_defeat(balance, reward);
        write_coin_wallet(g);
    }
    // Must follow the request, which still needs the rival's id.
    clear_current_rival();
    return present;
}

void register_war_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
    reg.add("cite_save_load", &cite_save_load);
    reg.add("user_id_attaker", &user_id_attaker);
    reg.add("avartar_id_attaker", &avartar_id_attaker);
    reg.add("rewer_attaker", &rewer_attaker);
    reg.add("name_attaker", &name_attaker);
    reg.add("darajeh_attaker", &darajeh_attaker);
    reg.add("cup_attaker", &cup_attaker);
    reg.add("user_war_id", &user_war_id);
    reg.add("war_reported_id", &war_reported_id);
}

}  // namespace sortie
