// A headless base attack with the result screens and online play's war
// stickers and revenge list. The current rival and the war id are online
// play's; the tests reach them by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/http.hpp"
#include "engine/object_type.hpp"
#include "flight/flight_hud.hpp"
#include "online/register.hpp"
#include "online/rival_search.hpp"
#include "online/war_stickers.hpp"
#include "results/results_fixture.hpp"
#include "results/war_result.hpp"

namespace sortie::test {

inline Value global(const char* name) { return globals().get(name).value_or(Value()); }
inline void set_global(const char* name, Value v) { ASSERT_TRUE(globals().set(name, v)) << name; }

class WarFixture : public ResultsFixture {
protected:
    static constexpr const char* kWar = "desghi_room_attack";
    static constexpr const char* kPractice = "desghi_room_attack2";

    void SetUp() override {
        ResultsFixture::SetUp();
        register_war_types();
        reset_war();
    }
    void register_war_types() {
        register_online_types();
            TypeRegistry::get().finalize();
        for (const char* room : {"room_network2", "room4"}) add_room(room);
    }
    static void reset_war() {
        war_won_pending = 0;
        war_reported_id.clear();
        sticker_number_select = 0;
        padash_gameover = win_star = 0;
        user_idd = 5;
        for (const char* name : {"cite_save_load", "user_id_attaker", "avartar_id_attaker", "rewer_attaker",
                                 "name_attaker", "darajeh_attaker", "user_war_id"})
            globals().set(name, Value(0));
    }
    // A rival to attack for `stake` coins in the war answered as `war_id`.
    static void set_rival(double stake, const std::string& war_id = "a1b2c3d4e5f60718") {
        set_global("cite_save_load", "M_1:1200:1300:1:*");
        set_global("user_id_attaker", 77);
        set_global("avartar_id_attaker", 3);
        set_global("rewer_attaker", stake);
        set_global("name_attaker", "Hawk");
        set_global("darajeh_attaker", 2);
        set_global("user_war_id", war_id);
    }
    static bool rival_cleared() {
        for (const char* name : {"cite_save_load", "user_id_attaker", "avartar_id_attaker", "rewer_attaker",
                                 "name_attaker", "darajeh_attaker"})
            if (global(name).number() != 0 || (global(name).is_text() && global(name).text() != "0")) return false;
        return true;
    }

    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    // The queries of every request for `op`, in the order sent.
    std::vector<std::string> sent(const std::string& op) {
        std::vector<std::string> out;
        for (const auto& r : http().requests()) {
            const auto at = r.url.find("/" + op + "?");
            if (at != std::string::npos) out.push_back(r.url.substr(at + op.size() + 2));
        }
        return out;
    }

    // An attack room with its HUD, the clock armed as a launcher arms it.
    std::int64_t arm(const char* room, int m, int s, double animq) {
        start_in(room, {{"contrul_puy", "", 0, 0, {}}});
        auto* h = g().first_as<FlightHud>("contrul_puy");
        h->m = m, h->s = s, h->animq = animq;
        h->timer_set(FlightHud::kClock, 30);
        return h->id();
    }
    double wallet() { return key("172_uhh69.krj", "Damage_su_24"); }
};

}  // namespace sortie::test
