// A headless game with the shell's and online play's types, the game's own
// pictures (touch areas are the pictures) and rooms made in the test.
#pragma once

#include <gtest/gtest.h>

#include "engine/file_store.hpp"
#include "engine/http.hpp"
#include "engine/network.hpp"
#include "engine/object_type.hpp"
#include "online/online_globals.hpp"
#include "online/register.hpp"
#include "shell/menu_common.hpp"
#include "shell/register.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class OnlineFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_shell_types();
        register_shell_globals();
        register_online_types();
        if (TypeRegistry::get().find("masage_coin") < 0) TypeRegistry::get().add_plain("masage_coin");
        set_coin_notice(Kind::find("masage_coin"));  // as the hangar tells the shell
        TypeRegistry::get().finalize();
        g().assets().load(find_data_root(nullptr));
        cite_creat_ok = cite_creat_cite = 0;
        medal_defah = medal_attack = 0;
        text.clear();
    }
    FakeHttpClient& http() { return dynamic_cast<FakeHttpClient&>(g().http()); }
    // Starts `room` with the start-up loader first, so every global is read.
    void start_with_loader(const std::string& room, std::vector<PlacedInstance> placed = {}) {
        placed.insert(placed.begin(), PlacedInstance{"room_look", "", 0, 0});
        add_room(room, placed);
        start(room);
    }
};

}  // namespace sortie::test
