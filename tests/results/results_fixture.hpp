// A headless game with the shell, battlefield, flight and results types, the
// game's own pictures and sounds, and the globals a mission's end reads put
// to a known state.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/register.hpp"
#include "combat/damage.hpp"
#include "combat/register.hpp"
#include "engine/assets.hpp"
#include "engine/file_store.hpp"
#include "flight/flight_globals.hpp"
#include "flight/radar.hpp"
#include "flight/register.hpp"
#include "flight/weapon_buttons.hpp"
#include "results/register.hpp"
#include "results/results_globals.hpp"
#include "shell/register.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class ResultsFixture : public GameFixture {
protected:
    // The first room of the room order: where a button goes while neither its
    // own room nor the main menu is in the game.
    static constexpr const char* kFirstRoom = "first_room";

    void SetUp() override {
        GameFixture::SetUp();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
    }

    void register_all() {
        register_shell_types();
        register_shell_globals();
        register_battlefield_types();
        register_battlefield_globals();
        register_flight_types();
        register_flight_globals();
        // The jet makes its weapon buttons, blasts and effects: they must be known.
        register_target_types();
        register_fx_types();
        register_weapon_types();
        register_radar_types();
        register_results_types();
        g().assets().load(find_data_root(nullptr));
        ASSERT_GE(g().sprite_index("win_star_sp"), 0) << "the results pictures did not load";
    }

    static void reset_globals() {
        coin1 = 1000;
        coin2 = -10;
        kado = 0;
        no_anim = tamere = timeeeer = 0;
        a_tank_des = a_car_des = a_shipe_des = a_air_des = 0;
        a_us_missle_des = a_truck_des = a_human_des = a_helecop_des = 0;
        coin_give = score_anime = 0;
        number_tikup = inactive = invent_view = tekup = hilecopter_truee = stting_open = 0;
        displae_control = 0;
        hard_level = 1;
        joonn = 60;  // the jet's hit points for the mission
        sound_vulom = 1;
        air_select = 0;
        for (auto& l : level) l = LevelGlobals{0, 0, 0, 0, 0};
        for (auto& l : levelh) l = LevelGlobals{0, 0, 0, 0, 0};
        oserak_num = oserak_win = arvand_num = arvand_win = bagdad_num = bagdad_win = 0;
    }

    // Starts in a mission room holding `placed`.
    void start_in(const std::string& room, std::vector<PlacedInstance> placed = {}, double w = 900,
                  double h = 505) {
        if (!g().rooms().find(room)) add_room(room, std::move(placed), w, h);
        start(room);
    }

    // Enters a mission room, starting the game there or leaving the room it is in.
    void enter(const std::string& room) {
        if (!g().rooms().find(room)) add_room(room);
        if (!g().running()) {
            start(room);
            return;
        }
        g().goto_room(room);
        run(1);
    }

    Instance* make(const char* kind, double x = 0, double y = 0) { return g().create(x, y, kind); }
    bool exists(const char* kind) { return g().exists(Kind::find(kind)); }
    int count(const char* kind) { return g().count(Kind::find(kind)); }


    // A finger held on a GUI point from the next frame on.
    void hold(int finger, double gx, double gy) { down(finger, gx, gy); }

    // The texts the GUI layer drew in the last frame, by their top-left point.
    std::optional<std::string> gui_text_at(double x, double y) {
        for (const auto& c : g().last_frame().gui)
            if (auto* t = std::get_if<TextCmd>(&c); t && approx_eq(t->x, x) && approx_eq(t->y, y)) return t->text;
        return std::nullopt;
    }
    int gui_sprites(const char* sprite) {
        const int s = g().sprite_index(sprite);
        int n = 0;
        for (const auto& c : g().last_frame().gui)
            if (auto* sc = std::get_if<SpriteCmd>(&c); sc && sc->sprite == s) ++n;
        return n;
    }
};

}  // namespace sortie::test
