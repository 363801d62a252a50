// A headless game with the base builder's types (stand-in pieces), flight,
// mission results and online play, the game's own rooms and pictures: the
// rival search and the war room as the game has them.
#pragma once

#include <string>

#include "base_fixture.hpp"
#include "engine/http.hpp"
#include "flight/flight_hud.hpp"
#include "online/online_globals.hpp"
#include "online/register.hpp"
#include "online/rival_search.hpp"
#include "online/war_launch.hpp"
#include "shell/war_state.hpp"

namespace sortie::test {

// Six counted pieces and a soldier, as a player's base holds them.
inline constexpr const char* kSmallBase =
    "M_1:300:1300:1:*M_1:450:1300:1:*M_2:600:1300:1:*M_5:750:1300:1:*M_6:900:1300:1:*M_8:1050:1300:1:*"
    "B_4:1200:1300:1:*";

// A base of `counted` counted main items (at most 21).
inline std::string base_of(int counted) {
    const char* kinds[] = {"M_1", "M_1", "M_1", "M_5", "M_5", "M_5", "M_5", "M_5", "M_6", "M_6", "M_6",
                           "M_6", "M_6", "M_8", "M_8", "M_8", "M_8", "M_8", "M_2", "M_2", "M_2"};
    std::string out;
    for (int i = 0; i < counted && i < 21; ++i)
        out += std::string(kinds[i]) + ":" + std::to_string(300 + 200 * i) + ":1300:1:*";
    return out;
}

class WarFixture : public BaseFixture {
protected:
    void SetUp() override {
        BaseFixture::SetUp();
        register_online_types();
        TypeRegistry::get().finalize();
        reset_war();
    }
    static void reset_war() {
        cite_save_load = Value();
        user_id_attaker = avartar_id_attaker = rewer_attaker = Value();
        name_attaker = darajeh_attaker = cup_attaker = Value();
        user_war_id = 0;
        war_reported_id.clear();
        padash_gameover = 0;
        no_anim = 0;
        inactive = 0;
    }
    // The player's own account as the save files hold it.
    void own_account(double id, const std::string& name, double coins) {
        user_idd = id;
        profile_name = name;
        coin1 = coins;
        g().store().save("usse.dat", {{"pos", id}});
        g().store().save("457_pro_name.dat", {{"Damage_su_24", name}, {"Targets", "Buildings"}});
        g().store().save(kCoinWallet, {{"Damage_su_24", coins}, {"Damage_su_25", -10}, {"Damage1_star", 3},
                                       {"Targets", "Buildings"}});
    }
    // A rival as a look-up answer loads it.
    static void rival(double id, const std::string& name, double stake, const std::string& base = kSmallBase) {
        RivalRow r;
        r.city_info = base;
        r.user_id = id;
        r.name = name;
        r.reward = stake;
        r.avatar = 3;
        r.minutes = 2;
        r.defense_medal = 30;
        take_rival(r);
    }
    // One tap of finger 0 at a GUI point.
    VersusScreen* versus() { return g().first_as<VersusScreen>("draw_ui_playe_net"); }
    FlightHud* clock() { return g().first_as<FlightHud>("contrul_puy"); }
    static std::string query_value(const std::string& url, const std::string& k) {
        const std::string key = k + "=";
        auto at = url.find("?" + key);
        if (at == std::string::npos) at = url.find("&" + key);
        if (at == std::string::npos) return "<none>";
        at += key.size() + 1;
        return url.substr(at, url.find('&', at) - at);
    }
};

}  // namespace sortie::test
