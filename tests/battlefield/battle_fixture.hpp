// A headless battlefield for the enemy forces' tests: the battlefield,
// flight, target and effect types, the game's own pictures, and the globals
// the forces read set to a calm start (easy, unpaused, rewards open, every
// kill counter at 0).
#pragma once

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/register.hpp"
#include "combat/damage.hpp"
#include "combat/register.hpp"
#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/register.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class BattleFixture : public GameFixture {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            register_battlefield_types();
            register_flight_types();
            register_target_types();
            register_fx_types();
            TypeRegistry::get().finalize();
            registered = true;
        }
        GameFixture::SetUp();
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        hard_level = 1;
        sound_vulom = 1;
        inactive = 0, hack_danger = 0, poll_abor = 0, hilecopter_truee = 0;
        no_anim = 0, coin_give = 0, score_anime = 0;
        a_tank_des = a_car_des = a_shipe_des = a_air_des = 0;
        a_us_missle_des = a_truck_des = a_human_des = a_helecop_des = 0;
        coin1 = 1000;
        coin2 = -10;
    }
};

}  // namespace sortie::test
