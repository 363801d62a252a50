// A headless game in the main menu: the shell's types, the game's own
// pictures and sounds (the buttons' touch areas are their pictures), and
// room4 as its room file has it, beside empty rooms a test adds.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/file_store.hpp"
#include "engine/object_type.hpp"
#include "engine/overlays.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/register.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/scroll_list.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class MenuFixture : public GameFixture {
protected:
    // Spots of room4's buttons and of the settings panel's controls.
    static constexpr double kPlayX = 229, kPlayY = 215;
    static constexpr double kShopX = 64, kLeaderX = 174, kSettingsX = 284, kAboutX = 394, kTileY = 335;
    static constexpr double kStarX = 846, kStarY = 436;

    void SetUp() override {
        GameFixture::SetUp();
        register_shell_types();
        register_shell_globals();
        // The campaign's tutorial character, in each game the test makes:
        // only its existence counts here.
        add_stand_ins([](Game& game) {
            if (game.types().find("character_tutorials") < 0)
                game.types().add_plain("character_tutorials").visible(false);
        });
        // As the campaign tells the shell when it registers its types.
        set_mode_controller(ModeController::Tutorial, Kind::find("character_tutorials"));
        stting_open = 0;
        tekan = 0;
        objs.clear();
        load_assets();
    }

    void load_assets() {
        g().assets().load(find_data_root(nullptr));
        ASSERT_GE(g().sprite_index("menu_play_sp"), 0) << "the menu pictures did not load";
        std::ifstream in(find_data_root(nullptr) / "rooms" / "room4.json");
        std::stringstream ss;
        ss << in.rdbuf();
        auto room = RoomLibrary::parse(ss.str());
        ASSERT_TRUE(room.has_value());
        g().rooms().add(*room);
        auto order = g().rooms().order();
        order.push_back("room4");
        g().rooms().set_order(order);
    }

    // A new launch on the same save folder.
    void relaunch() {
        make_game();
        stting_open = 0;
        load_assets();
    }

    void open_settings() {
        tap(kSettingsX, kTileY);
        run(3);  // the panel grows in two frames and then makes its controls
        ASSERT_TRUE(g().exists("stting_panel"));
        ASSERT_TRUE(g().exists("exit_obj"));
    }
    void start_tutorial(double stage) {
        tuto = stage;
        g().create(0, 0, "character_tutorials");
    }

    Instance* first(const char* type) { return g().first(type); }
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(g().audio()); }
    int played(const std::string& sound) {
        int n = 0, idx = g().sound_index(sound);
        for (const auto& v : audio().history()) n += v.sound == idx;
        return n;
    }
    const System& system() { return *g().services().system; }
};

}  // namespace sortie::test
