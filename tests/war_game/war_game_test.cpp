// A war between two players' games and one game server on a loopback port,
// as the players have it: the attacker finds the defender in the rival
// search, attacks and flies the war through the real controls in the jet a
// new player owns, wins it and leaves a sticker; the server pays the medal,
// and the defender's revenge list shows the war.
#include <gtest/gtest.h>

#include "mission/pilot.hpp"
#include "net/base_catalogue.hpp"
#include "online/online_globals.hpp"
#include "online/revenge_list.hpp"
#include "online/rival_search.hpp"
#include "online/war_stickers.hpp"
#include "shell/war_state.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

constexpr const char* kAttackerDevice = "a7c1e90b33d24f6a8b10";
constexpr const char* kDefenderDevice = "d3f5b7092ac14e6b9d22";
// The defender's base: the fewest counted pieces a base may hold, two gas
// tanks, two missile launchers and an anti-aircraft vehicle.
constexpr const char* kDefenderBase =
    "M_1:3000:1300:1.50:*M_1:3400:1300:1.50:*B_10:3800:1300:1:*B_10:4200:1300:1:*B_11:4600:1300:1:*";
constexpr const char* kAttackerBase =
    "M_1:1200:1300:1.50:*M_2:1500:1300:1.60:*M_5:1800:1300:1:*M_6:2100:1300:1:*M_8:2400:1300:1:*";
// The rival search's buttons and the victory banner's sticker and continue.
constexpr double kFindX = 230, kFindY = 170, kAttackX = 560, kAttackY = 292;

class WarGame : public Pilot {
protected:
    void SetUp() override {
        Pilot::SetUp();
        server::GameServerConfig c;
        // The whole war is flown headless in a few seconds of wall time.
        c.operations.war_rules.min_won_seconds = 0;
        server_ = start_local_server(srv_.path(), c);
        attacker_ = account(kAttackerDevice, "Hawk", kAttackerBase);
        defender_ = account(kDefenderDevice, "Dove", kDefenderBase);
    }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }
    std::int64_t account(const char* device, const char* name, const char* base) {
        auto reg = server_->store().register_device(device, true, 0);
        EXPECT_TRUE(reg.id);
        server_->store().set_first_name(device, name);
        server_->store().store_base(*reg.id, base, 21, 5000);
        return *reg.id;
    }
    // One player's game on this machine: its own save folder and device,
    // the real HTTP client; the account as the game's files hold it after
    // its registration.
    void play_as(const char* folder, const char* device, std::int64_t id, const char* name, double coins) {
        game_.reset();
        game_ = std::make_unique<Game>(loopback_services(srv_.path() / folder, device));
        load_game();
        user_idd = static_cast<double>(id);
        profile_name = name;
        coin1 = coins;
        cite_creat_cite = 1;
        g().store().save("usse.dat", {{"pos", static_cast<double>(id)}});
        g().store().save("457_pro_name.dat", {{"Damage_su_24", name}, {"Targets", "Buildings"}});
        g().store().save(kCoinWallet, {{"Damage_su_24", coins}, {"Damage_su_25", -10}, {"Targets", "Buildings"}});
    }
    // Frames with a little wall time between them, for the loopback replies.
    bool wait_for(const std::function<bool()>& done, int max_frames = 3000) {
        return step_until_answered(g(), done, 1, max_frames);
    }
    // The defender's pieces that count, west to east, of one family.
    std::vector<std::int64_t> base_targets(std::string_view only = {}) {
        std::vector<Instance*> ts;
        for (Instance* i : g().all(Kind::all()))
            if (const auto* k = net::find_piece_kind(i->type_name());
                k && k->counted_in_editor && (only.empty() || i->type_name() == only))
                ts.push_back(i);
        std::sort(ts.begin(), ts.end(), [](Instance* a, Instance* b) { return a->x < b->x; });
        std::vector<std::int64_t> ids;
        for (Instance* t : ts) ids.push_back(t->id());
        return ids;
    }
    bool war_over() { return exists("win_obj1") || exists("game_over_plan"); }
    // A bombing run east over the missile launchers (a bomb destroys one; a
    // building takes a bomb as a scratch), a dive with the rockets and the
    // gun on the anti-aircraft vehicle, then away high over the room, flares
    // against what the base fires, until the clock ends the war.
    std::string attack_the_base() {
        survey();
        // The base's missiles are decoyed by flares as the battlefield's are.
        reflex = [this] {
            for (const char* kind : {"havak_miss", "pantrs_miss1", "pantrs_miss2"})
                for (Instance* m : g().all(Kind::find(kind)))
                    if (g().box_distance(*m, *jet()) < 300 && number_flar > 0 && g().frame() > flare_tapped_ + 45) flare();
        };
        double top = Game::kFar;
        for (std::int64_t id : base_targets()) top = std::min(top, g().find_id(id)->bbox().top);
        // High over them, so that their missiles have far to climb, and low
        // enough to see them.
        const double away = std::min(safe_over(0, g().room_width()), top - 4 * kOverTargets);
        for (int pass = 0; pass < 6 && !war_over(); ++pass) {
            const auto launchers = base_targets("B_10");
            const auto vehicles = base_targets("B_11");
            if (!launchers.empty() && number_bomb1.number() >= 1) {
                const double west = g().find_id(launchers.front())->bbox().left;
                const double east = g().find_id(launchers.back())->bbox().right;
                const double height = std::min(safe_over(west - kRunIn, east + 200), top - kOverTargets);
                if (auto r = out_west_of(west - kRunIn, height); !r.empty()) return r;
                if (!hold_height(height, true, [&] { return level_at(height); })) return "lost levelling out";
                for (std::int64_t id : launchers) {
                    const Instance* t = g().find_id(id);
                    if (number_bomb1.number() < 1 || !t || t->x < jet()->x + 450) continue;
                    if (!bomb_on(*t, height, true)) return "lost on the bombing run";
                }
                if (!hold_height(height, true, [&] { return !exists("bomb"); })) return "lost after the last bomb";
            } else if (!vehicles.empty() && number_racket1.number() + number_terbar.number() > 0) {
                const Instance* v = g().find_id(vehicles.front());
                const double over = std::min(safe_over(v->x - kRunIn, v->x + 200), v->bbox().top - kOverTargets);
                if (auto r = out_west_of(v->x - kRunIn, over); !r.empty()) return r;
                if (auto r = dive_on(vehicles.front(), over, v->bbox().top - 120); !r.empty()) return r;
            } else {
                break;
            }
            // Away high and on east while the missiles they fired burn out.
            if (!hold_height(away, true, [&] { return war_over() || !exists("havak_miss"); }, 900))
                return "lost getting away from the missiles";
        }
        if (!hold_height(away, true, [&] { return war_over(); }, 6000)) return war_over() ? "" : "lost on the way home";
        return "";
    }

    TempDir srv_;
    std::unique_ptr<server::GameServer> server_;
    std::int64_t attacker_ = 0, defender_ = 0;
};

TEST_F(WarGame, TheAttackerWinsTheWarInTheFirstJetAndTheDefenderSeesItInTheRevengeList) {
    // The attacker: a new player's game with the jet every player starts with.
    play_as("attacker", kAttackerDevice, attacker_, "Hawk", 1000);
    start("room_serch");
    ASSERT_TRUE(wait_for([&] { return g().exists("button_serch"); }));
    run(5);
    tap(kFindX, kFindY);
    ASSERT_TRUE(wait_for([&] { return rival_loaded(); })) << "Find brought no rival";
    EXPECT_EQ(user_id_attaker.number(), defender_);
    EXPECT_EQ(name_attaker.text(), "Dove");
    const double stake = rewer_attaker.number();
    const double before = coin1.number();
    run(5);
    tap(kAttackX, kAttackY);
    ASSERT_TRUE(g().exists("draw_ui_playe_net")) << "the attack button opened no versus screen";
    ASSERT_TRUE(wait_for([&] { return g().exists("obj_airplane"); }, 1200)) << g().room_name();
    EXPECT_EQ(user_war_id.text().size(), 32u) << "the server registered the war";
    EXPECT_GT(no_anim, 0);

    const std::string flown = attack_the_base();
    ASSERT_TRUE(exists("win_obj1")) << flown << "; left " << no_anim << " of " << base_targets().size();

    // The victory banner: a sticker, then continue.
    run(40);
    press(696, 410);  // sticker 12
    EXPECT_EQ(sticker_number_select, 12);
    press(58, 482);
    EXPECT_GT(coin1.number(), before) << "the reward is paid";
    EXPECT_LE(coin1.number(), before + stake);
    std::vector<server::RevengeRow> wars;
    ASSERT_TRUE(wait_for([&] {
        wars = server_->store().last_wars_against(defender_, 6);
        return !wars.empty();
    })) << "the server recorded no end of the war";
    EXPECT_TRUE(wars[0].attacker_won);
    EXPECT_EQ(wars[0].emotion_id, 12);
    EXPECT_EQ(server_->store().account_by_id(attacker_)->courage_medals, 1) << "the attacker's medal";

    // The defender's game: the rival search room shows the war.
    play_as("defender", kDefenderDevice, defender_, "Dove", 1000);
    start("room_serch");
    ASSERT_TRUE(wait_for([&] { return g().exists("intgham_obj"); }));
    auto* list = g().first_as<RevengeListPanel>("draw_six_item");
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->rows.empty());
    EXPECT_EQ(list->rows[0].name, "Hawk");
    EXPECT_EQ(list->rows[0].sticker, 12);
}

}  // namespace
}  // namespace sortie::test
