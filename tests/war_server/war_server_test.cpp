// A war won against the game server on a loopback port with a fresh
// database: the attacker's victory banner reports the win with a sticker,
// the defender's revenge list then shows that war with its sticker and a
// revenge button, and the revenge tap looks the attacker up.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <variant>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/register.hpp"
#include "combat/register.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/http.hpp"
#include "engine/object_type.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_hud.hpp"
#include "flight/radar.hpp"
#include "flight/register.hpp"
#include "flight/weapon_buttons.hpp"
#include "online/register.hpp"
#include "online/revenge_list.hpp"
#include "online/war_stickers.hpp"
#include "results/register.hpp"
#include "results/war_result.hpp"
#include "server/game_server.hpp"
#include "services/temp_dir.hpp"
#include "shell/register.hpp"
#include "shell/saved_state.hpp"
#include "shell/server_request.hpp"
#include "support/local_server.hpp"

namespace sortie::test {
namespace {

constexpr const char* kAttackerDevice = "a7c1e90b33d24f6a8b10";
constexpr const char* kDefenderDevice = "d3f5b7092ac14e6b9d22";

// What the versus screen does with the war's start, as far as this test
// needs it: sends "StartWar" and keeps the answered War_ID.
class WarStartProbe : public Instance {
public:
    int request = kNoRequest;
    void on_async(const AsyncEvent& e) override {
        auto rows = answered_rows(e, request, "StartWar");
        if (!rows) return;
        globals().set("user_war_id", row0_field(*rows, "War_ID"));
        request = kNoRequest;
    }
};


class WarAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        server::GameServerConfig c;
        c.operations.war_rules.min_won_seconds = 0;  // the test flies no six-second countdown
        server_ = start_local_server(dir_.path(), c);

        register_shell_types();
        register_shell_globals();
        register_battlefield_types();
        register_battlefield_globals();
        register_flight_types();
        register_flight_globals();
        register_target_types();
        register_fx_types();
        register_weapon_types();
        register_radar_types();
        register_results_types();
        register_online_types();
            auto& r = TypeRegistry::get();
        r.add<WarStartProbe>("war_start_probe");
        r.finalize();

        attacker_ = account(kAttackerDevice, "Hawk");
        defender_ = account(kDefenderDevice, "Dove");
    }
    void TearDown() override {
        game_.reset();
        stop_local_server(server_);
    }

    // A named account with a stored base.
    std::int64_t account(const char* device, const char* name) {
        auto reg = server_->store().register_device(device, true, 0);
        EXPECT_TRUE(reg.id);
        server_->store().set_first_name(device, name);
        server_->store().store_base(*reg.id, "M_1:1200:1300:1:*M_2:1500:1300:1:*", 7, 4000);
        return *reg.id;
    }
    void launch(const std::string& folder, const char* device) {
        game_.reset();
        game_ = std::make_unique<Game>(loopback_services(dir_.path() / folder, device));
        game_->assets().load(find_data_root(nullptr));
        for (const char* name : {"desghi_room_attack", "room_network2", "room4"}) {
            RoomDef room;
            room.name = name;
            room.width = 900, room.height = 505;
            if (room.name == "desghi_room_attack") room.instances.push_back({"contrul_puy", "", 0, 0, {}});
            game_->rooms().add(room);
        }
        RoomDef search;
        search.name = "revenge_search_room";
        search.width = 900, search.height = 505;
        search.instances = {{"button_warfrnd", "", 0, 0, {}}, {"draw_six_item", "", 0, 0, {}}};
        game_->rooms().add(search);
    }
    bool run_until(const std::function<bool()>& done) { return step_until_answered(*game_, done, 2); }
    void tap(double x, double y) {
        for (auto t : {RawInput::Type::Down, RawInput::Type::Up}) {
            RawInput r;
            r.type = t;
            r.gx = x, r.gy = y;
            game_->inject(r);
            game_->step();
        }
    }
    int drawn(const char* sprite, int frame, double x, double y) {
        const int s = game_->sprite_index(sprite);
        int n = 0;
        for (const auto& c : game_->last_frame().world)
            if (auto* sc = std::get_if<SpriteCmd>(&c);
                sc && sc->sprite == s && sc->frame == frame && approx_eq(sc->x, x) && approx_eq(sc->y, y))
                ++n;
        return n;
    }

    // The attacker's game starts a war on the server against the defender's
    // one-building base and flies it to the victory screen; `marks` gets the
    // frames the war's id and the victory came at.
    void win_the_war(const std::string& save, std::ostream* marks = nullptr) {
        launch(save, kAttackerDevice);
        user_idd = static_cast<double>(attacker_);
        coin1 = 1000;
        war_reported_id.clear();
        ASSERT_TRUE(game_->start("desghi_room_attack"));
        globals().set("user_war_id", Value(0));
        auto* probe = game_->create_as<WarStartProbe>(0, 0, "war_start_probe");
        probe->request = send_request(*game_, "StartWar", {{"UserIdAttacker", static_cast<double>(attacker_)},
                                                           {"UserIdDefender", static_cast<double>(defender_)}});
        ASSERT_TRUE(run_until([] { return globals().get("user_war_id")->text().size() == 32; }));
        if (marks) *marks << "war id at " << game_->frame();
        globals().set("user_id_attaker", static_cast<double>(defender_));
        globals().set("rewer_attaker", 200);
        globals().set("name_attaker", "Dove");
        globals().set("cite_save_load", "M_1:1200:1300:1:*");
        auto* clock = game_->first_as<FlightHud>("contrul_puy");
        clock->m = 2, clock->s = 60, clock->animq = 10;
        clock->timer_set(FlightHud::kClock, 30);
        no_anim = 0;
        ASSERT_TRUE(run_until([&] { return game_->exists("win_obj1"); }));
        if (marks) *marks << ", won at " << game_->frame();
    }

    TempDir dir_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<Game> game_;
    std::int64_t attacker_ = 0, defender_ = 0;
};

TEST_F(WarAgainstServer, AWonWarWithAStickerReachesTheDefendersRevengeListAndRevengeLooksTheAttackerUp) {
    // The attacker wins the war and leaves sticker 12.
    ASSERT_NO_FATAL_FAILURE(win_the_war("attacker"));
    tap(696, 410);  // sticker 12
    EXPECT_EQ(sticker_number_select, 12);
    tap(58, 482);
    EXPECT_DOUBLE_EQ(coin1.number(), 1200);
    std::vector<server::RevengeRow> wars;
    ASSERT_TRUE(run_until([&] {
        wars = server_->store().last_wars_against(defender_, 6);
        return !wars.empty();
    })) << "the server recorded no end of the war";
    EXPECT_TRUE(wars[0].attacker_won);
    EXPECT_EQ(wars[0].emotion_id, 12);

    // The defender opens the rival search: the war is in the revenge list.
    launch("defender", kDefenderDevice);
    user_idd = static_cast<double>(defender_);
    ASSERT_TRUE(game_->start("revenge_search_room"));
    auto* list = game_->first_as<RevengeListPanel>("draw_six_item");
    const auto list_id = list->id();
    ASSERT_TRUE(run_until([&] { return game_->exists("intgham_obj"); }));
    game_->step();
    list = dynamic_cast<RevengeListPanel*>(game_->find_id(list_id));
    ASSERT_EQ(list->rows.size(), 1u);
    EXPECT_EQ(list->rows[0].name, "Hawk");
    EXPECT_EQ(list->rows[0].sticker, 12);
    EXPECT_EQ(drawn("sticker_sp", 12, 798, 131), 1);
    EXPECT_EQ(drawn("intgham_sp", 0, 748, 131), 1);

    // Revenge: the look-up finds the attacker.
    tap(748, 131);
    // The rival search's friend-war button takes the answer: the attacker
    // becomes the current rival, at no cost.
    const double coins = coin1.number();
    EXPECT_TRUE(run_until([&] { return user_id_attaker.number() == attacker_ && name_attaker.text() == "Hawk"; }));
    EXPECT_EQ(coin1.number(), coins);
}

}  // namespace
}  // namespace sortie::test

namespace sortie::test {
namespace {

// The same war, attacker's game then defender's game against one server,
// five times over, each time with a fresh database: with the replies in
// lockstep with the frames, every run reaches each step in the same frame
// and ends in the same state.
TEST_F(WarAgainstServer, TheSameScriptedWarEndsTheSameWayEveryTime) {
    server::GameServerConfig c;
    c.operations.war_rules.min_won_seconds = 0;
    std::vector<std::string> ends;
    for (int run = 0; run < 5; ++run) {
        game_.reset();
        stop_local_server(server_);
        server_ = start_local_server(dir_.path() / ("run" + std::to_string(run)), c);
        attacker_ = account(kAttackerDevice, "Hawk");
        defender_ = account(kDefenderDevice, "Dove");
        std::ostringstream end;

        ASSERT_NO_FATAL_FAILURE(win_the_war("attacker" + std::to_string(run), &end));
        tap(696, 410);
        tap(58, 482);
        // The report needs no answer the game waits for, so the frame the
        // server has stored it by is the server's pace, not the game's.
        std::vector<server::RevengeRow> wars;
        ASSERT_TRUE(run_until([&] {
            wars = server_->store().last_wars_against(defender_, 6);
            return !wars.empty();
        }));
        end << ", reported, coins " << coin1.number() << ", sticker "
            << wars[0].emotion_id << ", won " << wars[0].attacker_won;

        launch("defender" + std::to_string(run), kDefenderDevice);
        user_idd = static_cast<double>(defender_);
        ASSERT_TRUE(game_->start("revenge_search_room"));
        const auto list_id = game_->first("draw_six_item")->id();
        ASSERT_TRUE(run_until([&] { return game_->exists("intgham_obj"); }));
        end << "; revenge list at " << game_->frame();
        tap(748, 131);
        ASSERT_TRUE(run_until([&] { return user_id_attaker.number() == attacker_ && name_attaker.text() == "Hawk"; }));
        auto* list = dynamic_cast<RevengeListPanel*>(game_->find_id(list_id));
        ASSERT_NE(list, nullptr);
        end << ", rival at " << game_->frame() << ", rows " << list->rows.size() << ", coins " << coin1.number();
        ends.push_back(end.str());
    }
    for (int run = 1; run < 5; ++run) EXPECT_EQ(ends[run], ends[0]) << "run " << run;
}

}  // namespace
}  // namespace sortie::test
