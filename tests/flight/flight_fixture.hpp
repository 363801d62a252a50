// A headless mission for the flight tests: the shell's, the battlefield's and
// flying's types, the flight pictures' metrics (masks are what collisions
// test) and sounds, every global the jet touches back at its mission-start
// value, and a small runway room built to order.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/register.hpp"
#include "engine/file_store.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_hud.hpp"
#include "flight/player_jet.hpp"
#include "flight/register.hpp"
#include "flight/steering_stick.hpp"
#include "flight/takeoff_button.hpp"
#include "flight/throttle_boost.hpp"
#include "shell/register.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class FlightFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_shell_types();
        register_battlefield_types();
        register_flight_types();
        load_flight_assets();
        reset_globals();
    }

    // The asset lists of flight and the battlefield, gathered under a
    // temporary root the way the game reads its own.
    void load_flight_assets() {
        namespace fs = std::filesystem;
        const fs::path src = SORTIE_SOURCE_DIR;
        const fs::path root = dir_.path() / "data";
        fs::create_directories(root / "assets" / "sprites");
        fs::create_directories(root / "assets" / "sounds");
        nlohmann::json sprites = nlohmann::json::array(), sounds = nlohmann::json::array();
        for (const char* f : {"flight.json", "battlefield.json", "heli.json"}) {
            std::ifstream in(src / "assets" / "sprites" / f);
            const auto doc = nlohmann::json::parse(in);
            for (auto& r : doc["sprites"]) sprites.push_back(r);
        }
        for (const char* f : {"flight.json", "heli.json"}) {
            std::ifstream in(src / "assets" / "sounds" / f);
            const auto doc = nlohmann::json::parse(in);
            for (auto& r : doc["sounds"]) sounds.push_back(r);
        }
        std::ofstream(root / "assets" / "sprites" / "manifest.json") << nlohmann::json{{"sprites", sprites}}.dump();
        std::ofstream(root / "assets" / "sounds" / "sounds.json") << nlohmann::json{{"sounds", sounds}}.dump();
        std::string err;
        ASSERT_TRUE(g().assets().load(root, &err)) << err;
    }

    static void reset_globals() {
        tekup = number_tikup = inactive = invent_view = hack_danger = 0;
        hilecopter_truee = no_anim = bomb_fader = 0;
        sokht = 100;
        x_air = number_missile_c = number_flar = speed_p_h = 0;
        x_control = y_control = displae_control = padash_gameover = win_star = 0;
        up_hil = frod = 0;
        hard_level = 1;
        score_anime = 0;
        air_select = 0;
        air_select1 = 0;
        speed_p = 8;
        number_bomb1 = 4, number_racket1 = 6, number_terbar = 100, number_hdraket = 2, bomb_khosh = 1;
        joonn = 60;
        sound_vulom = 1;
        target_visible = 1;
        zoom_on_off = 1;
        coin1 = 5000, coin2 = 0;
    }

    void save_loadout(double air, double speed, double joon) {
        g().store().save(kMissionLoadout, {{"Damage0", air}, {"Damage1", speed}, {"Damage2", 3}, {"Damage3", 5},
                                           {"Damage4", 90}, {"Damage5", 2}, {"Damage6", 1}, {"joon", joon},
                                           {"Targets", "Buildings"}});
    }
    void select_aircraft(double air) {
        g().store().save(kSelectedAircraft, {{"Damage_su_f5", air}});
    }

    // Ground along the whole room with its surface at y 1850, and a runway
    // from x 3000 to 4600 on top of it. The jet rests on it at y 1826.
    static constexpr double kRunwayY = 1840, kParkedY = 1826;
    std::vector<PlacedInstance> terrain(double width = 9216) {
        std::vector<PlacedInstance> p;
        for (double x = 0; x < width; x += 512) p.push_back({"t2_obj", "", x, 1750, {{"sprite", "t2_flat_sp"}}});
        p.push_back({"solite_air", "", 3000, kRunwayY, {}});
        return p;
    }
    // The whole first mission room as the game ships it.
    void start_level1() {
        std::ifstream in(std::filesystem::path(SORTIE_SOURCE_DIR) / "rooms" / "level1_room.json");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string err;
        auto def = RoomLibrary::parse(ss.str(), &err);
        ASSERT_TRUE(def) << err;
        g().rooms().add(*def);
        start("level1_room");
    }
    RoomDef& flight_room(std::vector<PlacedInstance> placed, double w = 9216, double h = 2000) {
        RoomDef& r = add_room("flight_room", std::move(placed), w, h);
        r.views_enabled = true;
        r.views.push_back(RoomView{0, true, 0, 0, 900, 505, 0, 0, 900, 505, 0});
        return r;
    }

    PlayerJet* jet() { return g().first_as<PlayerJet>("obj_airplane"); }
    SteeringStick* stick() { return g().first_as<SteeringStick>("obj_analog_stick"); }
    // Airborne in flight phase 1, as after a take-off.
    void airborne(PlayerJet& j, double x, double y, double dir) {
        j.x = x, j.y = y;
        j.up_t = kAirborne;
        j.sped = 8.1;
        j.motion_set(dir, speed_p.number());
        j.image_angle = dir;
        j.image_yscale = (dir > 90 && dir < 260) ? -1 : 1;
        tekup = 1;
    }
    // Puts the stick's knob on its rim at a heading, as a drag there leaves it.
    void knob_at(double heading) {
        auto* s = stick();
        const double r = s->knob_radius();
        s->knob_x = SteeringStick::kCentreX + r * std::cos(heading * M_PI / 180);
        s->knob_y = SteeringStick::kCentreY - r * std::sin(heading * M_PI / 180);
    }
};

}  // namespace sortie::test
