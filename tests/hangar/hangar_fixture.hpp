// The hangar headless: the shell and hangar types, the game's own pictures,
// sounds and room files, a fresh save folder in which a test sets up the
// aircraft records, the wallet and the selected aircraft before it enters.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/file_store.hpp"
#include "engine/object_type.hpp"
#include "hangar/catalogue.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/register.hpp"
#include "hangar/upgrade_buttons.hpp"
#include "hangar/upgrade_schedules.hpp"
#include "shell/register.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

// The stats of a new aircraft record, by aircraft index.
inline const Stats kStarting[kAircraftCount] = {
    {8, 2, 2, 50, 0, 0, 40},   {6, 3, 3, 50, 0, 1, 40},   {7, 3, 3, 100, 1, 1, 60},  {6, 3, 4, 100, 1, 2, 60},
    {7, 4, 4, 50, 2, 2, 60},   {7, 4, 5, 50, 2, 3, 80},   {6, 4, 6, 50, 2, 2, 60},   {7, 4, 5, 50, 2, 3, 80},
    {8, 5, 6, 100, 4, 5, 100}, {8, 5, 6, 100, 4, 5, 100}, {9, 0, 6, 100, 5, 5, 100},
};

class HangarFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_shell_types();
        register_shell_globals();
        register_hangar_types();
        const auto root = find_data_root(nullptr);
        std::string err;
        ASSERT_TRUE(g().assets().load(root, &err)) << err;
        ASSERT_TRUE(g().rooms().load(root / "rooms", &err)) << err;
        number_hdraket_temp = number_bobm_kh_temp = number_bobm_temp = number_rackt_temp = 0;
    }

    FileStore& store() { return g().store(); }

    // An owned aircraft with its starting stats (a helicopter with the 0
    // cluster bombs its purchase writes), changed by `change`.
    template <class F>
    void own(int i, F change) {
        Stats s = kStarting[i];
        if (kCatalogue[i].helicopter) s.cluster = 0;
        change(s);
        save_aircraft_record(store(), i, s, s.bombs);
    }
    void own(int i) {
        own(i, [](Stats&) {});
    }
    void wallet(double coins) {
        store().save(kCoinWallet, {{"Damage_su_24", coins}, {"Damage_su_25", -10}, {"Damage1_star", 3},
                                   {"Targets", "Buildings"}});
    }
    void select(int i) { save_selected_aircraft(store(), i); }

    // Into the hangar, and on until the panel has come to rest.
    void enter() {
        start(kHangarRoom);
        run(20);
    }

    Stats record(int i) { return saved_stats(store(), i); }
    double coins_saved() { return key(kCoinWallet, "Damage_su_24"); }

    // A finger down on a room point for one frame.
    void press_at(double x, double y) {
        down(0, x, y);
        run(1);
        up(0, x, y);
    }
    UpgradeButton* button(Upgrade k) { return g().first_as<UpgradeButton>(Kind::find(upgrade_row(k).type)); }
    void press_button(Upgrade k) { press_at(upgrade_row(k).x, upgrade_row(k).y); }
    int frame_of(Upgrade k) {
        UpgradeButton* b = button(k);
        return b ? static_cast<int>(b->image_index) : -1;
    }
    bool exists(std::string_view kind) { return g().exists(Kind::find(kind)); }
    std::optional<int> shown() { return shown_aircraft(g()); }
};

}  // namespace sortie::test
