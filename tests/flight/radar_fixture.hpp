// A headless game with the shell, battlefield and flight types and the
// game's pictures, for the radar and the critical-damage warning.
#pragma once

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "battlefield/register.hpp"
#include "combat/damage.hpp"
#include "engine/assets.hpp"
#include "engine/object_type.hpp"
#include "flight/flight_globals.hpp"
#include "flight/player_jet.hpp"
#include "flight/radar.hpp"
#include "flight/register.hpp"
#include "shell/register.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class RadarFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_shell_types();
        register_shell_globals();
        register_battlefield_types();
        register_flight_types();
        register_flight_globals();
        register_radar_types();
        g().assets().load(find_data_root(nullptr));
        // Without the pictures the sprite index is negative and nothing is drawn, so tests that
        // expect an empty radar would pass for the wrong reason.
        ASSERT_GE(g().sprite_index("radar_sp"), 0) << "the radar's pictures did not load";
        // The globals outlive a test, and tests change some of them, such as inactive and
        // hilecopter_truee, so each one starts from these values.
        coin1 = 1000;
        coin2 = -10;
        joonn = 60;
        air_select = 0;
        inactive = hilecopter_truee = invent_view = 0;
        sound_vulom = 1;
        sokht = 100;
    }

    void start_in(const std::string& room, double w = 20000, double h = 1000) {
        add_room(room, {}, w, h);
        start(room);
    }
    PlayerJet* jet_at(double x, double y) { return g().create_as<PlayerJet>(x, y, "obj_airplane"); }

    // Returns copies of the last frame's screen commands that draw this sprite, in drawing order,
    // so a test can tell blips apart by index. Commands of other kinds are skipped because get_if
    // gives null for them.
    std::vector<SpriteCmd> gui_sprites(const char* sprite) {
        const int s = g().sprite_index(sprite);
        std::vector<SpriteCmd> out;
        for (const auto& c : g().last_frame().gui)
            if (auto* sc = std::get_if<SpriteCmd>(&c); sc && sc->sprite == s) out.push_back(*sc);
        return out;
    }
};

}  // namespace sortie::test
