// The campaign's screens headless: the shell's and the campaign's types, the
// real pictures and rooms, a fresh save folder, and a message box that keeps
// every message it was asked to show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battlefield/kinds.hpp"
#include "campaign/level_cards.hpp"
#include "campaign/register.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/overlays.hpp"
#include "shell/register.hpp"
#include "shell/saved_state.hpp"
#include "shell/scroll_list.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class KeptMessages : public OverlayDialogs {
public:
    int message(const std::string& text) override {
        shown.push_back(text);
        return OverlayDialogs::message(text);
    }
    std::vector<std::string> shown;
};

class CampaignFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_shell_types();
        register_shell_globals();
        register_campaign_types();
        register_campaign_globals();
        // The mode room places online play's button beside the campaign's,
        // and online play is not in this binary: a plain stand-in takes its
        // place, in each game the test makes.
        add_stand_ins([](Game& game) {
            if (game.types().find("next_online_step_ui") < 0) game.types().add_plain("next_online_step_ui");
        });
        // The tutorial holds the enemy's missiles while it talks; the
        // battlefield is not in these rooms, a plain stand-in is.
        add_stand_ins([](Game& game) {
            if (game.types().find(kinds::kEnemyMissiles) < 0) game.types().add_plain(kinds::kEnemyMissiles);
        });
        load_game();
    }
    void load_game() {
        const auto root = find_data_root(nullptr);
        std::string err;
        ASSERT_TRUE(g().assets().load(root, &err)) << err;
        ASSERT_TRUE(g().rooms().load(root / "rooms", &err)) << err;
        auto kept = std::make_unique<KeptMessages>();
        messages_ = kept.get();
        g().services().dialogs = std::move(kept);
    }
    // A new install: a new game on an empty save folder.
    void new_game() {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_.path() / "save", ec);
        make_game();
        load_game();
    }

    // A bare room in which the loader has read the fresh save folder.
    void bare_room() {
        add_room("bare");
        start("bare");
        g().create(0, 0, "room_look");
    }
    LevelCard* card(const char* type) { return g().first_as<LevelCard>(type); }
    const std::vector<std::string>& messages() const { return messages_->shown; }

    KeptMessages* messages_ = nullptr;
};

}  // namespace sortie::test
