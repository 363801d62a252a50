// Golden replays of the first mission, level1_room, flown as a player flies
// it: the take-off button, the stick, the throttle, the weapon buttons, the
// HUD's pause button and the result buttons; no instance is placed by hand.
// One mission bombs the three counted structures in two sorties and lands to
// the won screen; one flight is paused over falling bombs and resumed; one
// ends in the ground and is retried; and a won mission's input script
// replays to the same state.
#include <nlohmann/json.hpp>

#include "campaign/level_cards.hpp"
#include "campaign/mode_buttons.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/throttle_boost.hpp"
#include "mission_fixture.hpp"
#include "results/game_over_panel.hpp"
#include "results/level_records.hpp"
#include "results/level_reward_gift.hpp"
#include "results/pause_panel.hpp"
#include "results/won_screen.hpp"

namespace sortie::test {
namespace {

class Level1Mission : public MissionFixture {
protected:
    // The counted structures standing now: every one of them is in the count.
    int counted_standing() {
        int n = 0;
        for (Instance* i : g().all(Kind::all()))
            if (auto* t = dynamic_cast<Target*>(i); t && t->in_count()) ++n;
        return n;
    }
    // From now on, at the end of every frame: the targets counter matches
    // the counted structures standing, and every change of it is kept.
    void watch_the_count() {
        counts_ = {no_anim};
        g().on_frame_end = [this](Game&) {
            if (!approx_eq(no_anim, counts_.back())) counts_.push_back(no_anim);
            if (g().room_name() == kRoom && !exists("win_obj1")) {
                EXPECT_EQ(no_anim, counted_standing()) << "frame " << g().frame();
            }
        };
    }
    std::int64_t id_of(const char* kind) {
        Instance* i = g().first(Kind::find(kind));
        return i ? i->id() : 0;
    }
    bool standing(std::int64_t id) { return g().find_id(id) != nullptr; }
    // A sound that is playing now in a loop.
    bool looping(const char* sound) {
        auto* audio = dynamic_cast<SilentAudio*>(&g().audio());
        if (!audio) return false;
        for (const auto& v : audio->voices())
            if (v.loop && v.sound == g().sound_index(sound)) return true;
        return false;
    }

    // Two sorties, as the bomb rack needs: the near ground target and the
    // refinery tank, then after the landing's rearming the far ground target.
    void fly_the_mission() {
        ASSERT_EQ(sortie({"magar1_obj", "palaeshgah_tanker_1"}), "");
        ASSERT_FALSE(exists("win_obj1")) << "a target still stands";
        ASSERT_EQ(sortie({"magar1_obj1"}), "");
    }
    std::vector<double> counts_;
};

TEST_F(Level1Mission, TakeOffBombTheCountedStructuresLandAndWin) {
    start_mission();
    run(3);  // the ground targets enter the count two frames after they are made
    ASSERT_DOUBLE_EQ(no_anim, 3);
    ASSERT_EQ(counted_standing(), 3);
    watch_the_count();
    const double coins = coin1.number(), wallet_counter = coin2.number();
    const std::int64_t far = id_of("magar1_obj1"), tank = id_of("palaeshgah_tanker_1"), near = id_of("magar1_obj");
    const double bombs = number_bomb1.number();

    // First sortie: two bombs from the button, two structures down.
    ASSERT_EQ(sortie({"magar1_obj", "palaeshgah_tanker_1"}), "");
    EXPECT_FALSE(standing(near));
    EXPECT_FALSE(standing(tank));
    EXPECT_TRUE(standing(far));
    EXPECT_EQ(counts_, (std::vector<double>{3, 2, 1}));
    // The landing with a target left opens nothing, and repairs, refuels and rearms.
    EXPECT_DOUBLE_EQ(number_tikup, 1);
    EXPECT_FALSE(exists("win_obj1"));
    EXPECT_FALSE(exists("game_over_plan"));
    EXPECT_DOUBLE_EQ(inactive, 0);
    EXPECT_DOUBLE_EQ(number_bomb1.number(), bombs);
    EXPECT_DOUBLE_EQ(sokht, 100);
    EXPECT_DOUBLE_EQ(jet()->joon, joonn.number());

    // Second sortie, from where the jet stopped on the runway.
    ASSERT_EQ(sortie({"magar1_obj1"}), "");
    EXPECT_FALSE(standing(far));
    EXPECT_EQ(counts_, (std::vector<double>{3, 2, 1, 0})) << "each counted structure lowers the count once";
    EXPECT_DOUBLE_EQ(number_tikup, 2);

    // The landing with none left opens the won screen; its stars follow the landings.
    Ref<MissionWonScreen> won = g().first_as<MissionWonScreen>("win_obj1");
    ASSERT_FALSE(won.gone()) << "the won screen did not open";
    EXPECT_DOUBLE_EQ(inactive, 1) << "the won screen halts the battle";
    EXPECT_EQ(won->star, mission_stars(number_tikup));
    EXPECT_EQ(won->star, 3);
    run(35);  // the stars show at 10, 20 and 30 frames
    EXPECT_EQ(won->f1 + won->f2 + won->f3, 3);

    // The level record of level 1, with its completion marker.
    const std::string record = jet_level_file(1);
    EXPECT_DOUBLE_EQ(key(record, "star1"), 3);
    EXPECT_DOUBLE_EQ(key(record, "sub_scor"), 3);
    EXPECT_DOUBLE_EQ(key(record, "sub_scor0"), completion_marker(1));
    EXPECT_DOUBLE_EQ(level[1].sub_score0.number(), completion_marker(1));

    // The reward gift: the base reward and ten for each star shown, paid on a touch.
    ASSERT_EQ(count("kado_obj"), 1);
    const double reward = kJetBaseReward[0] + 3 * 10;
    EXPECT_DOUBLE_EQ(kado, reward);
    press(LevelRewardGift::kX, LevelRewardGift::kY);
    EXPECT_FALSE(exists("kado_obj"));
    EXPECT_DOUBLE_EQ(coin1.number(), coins + reward);
    EXPECT_DOUBLE_EQ(coin2.number(), wallet_counter - 3);

    // Next: the jet campaign's levels; the room's end pays nothing more, and
    // the wallet on disk holds the earnings.
    ASSERT_TRUE(exists("next_obj"));
    press_result_button("next_obj");
    run(1);
    EXPECT_EQ(g().room_name(), "map_room");
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), coins + reward);
    EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_25"), wallet_counter - 3);
    EXPECT_DOUBLE_EQ(coin1.number(), coins + reward) << "the level select's loader read the wallet back";
}

// The whole road of a new player: the main menu's Play, the jet campaign,
// level 1's Play, the mission won, and next back to the levels, where level
// 2 has opened and level 1's card shows the stars won.
TEST_F(Level1Mission, FromTheMainMenuIntoTheJetCampaignLevelOneWonAndLevelTwoOpen) {
    start("room4");
    run(30);
    tap(229, 215);  // the main menu's Play
    run(2);
    ASSERT_EQ(g().room_name(), "room_network");
    // A new player is shown the campaign and the endless buttons first.
    run(45);
    ASSERT_TRUE(exists("character_tutorials"));
    tap(600, 60);
    run(55);
    tap(600, 60);
    run(6);
    ASSERT_FALSE(exists("character_tutorials")) << "the tutorial is over";
    EXPECT_DOUBLE_EQ(key("tut.dat", "tutt"), 6);
    auto* campaign = g().first_as<ModeButton>("next_step_ui1");
    ASSERT_NE(campaign, nullptr);
    tap(campaign->x, campaign->y);
    run(4);
    ASSERT_EQ(g().room_name(), "map_room");
    run(12);
    auto card = [&](const char* type) { return g().first_as<LevelCard>(type); };
    ASSERT_EQ(card("level1_hader1")->tru_or_fa, 1);
    ASSERT_EQ(card("level1_hader2")->tru_or_fa, 0) << "level 2 waits for level 1";
    const Instance* play = card("level1_hader1")->f.get();
    ASSERT_NE(play, nullptr);
    tap(play->x, play->y);
    run(1);
    ASSERT_EQ(g().room_name(), kRoom);
    EXPECT_DOUBLE_EQ(hard_level.number(), 1);
    EXPECT_DOUBLE_EQ(key("pos.dat", "pos"), 1);
    ASSERT_NE(jet(), nullptr);

    fly_the_mission();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(exists("win_obj1")) << "the mission was not won";
    run(35);
    press(LevelRewardGift::kX, LevelRewardGift::kY);
    press_result_button("next_obj");
    run(1);
    ASSERT_EQ(g().room_name(), "map_room");
    run(12);

    EXPECT_DOUBLE_EQ(sub_score.number(), 3);
    EXPECT_DOUBLE_EQ(key("pos23.dat", "pos23"), 3);
    LevelCard* one = card("level1_hader1");
    EXPECT_EQ(one->sub_star, 3);
    EXPECT_EQ(one->esee, 3);
    EXPECT_EQ(one->star1.get()->image_index, 3) << "the easy row shows three stars";
    LevelCard* two = card("level1_hader2");
    EXPECT_EQ(two->tru_or_fa, 1) << "level 1's marker and 3 stars open level 2";
    EXPECT_DOUBLE_EQ(lock_level[2], 1);
    EXPECT_TRUE(two->f) << "with its Play button";
    EXPECT_EQ(card("level1_hader3")->tru_or_fa, 0) << "level 3 needs 5 stars and level 2 won";
}

TEST_F(Level1Mission, ThePauseButtonHoldsTheBattleAndResumeGoesOnWhereItStopped) {
    start_mission();
    run(3);
    ASSERT_TRUE(take_off());
    ASSERT_TRUE(wrap_left(kHigh));
    ASSERT_TRUE(turn_east(kTurnX));
    InstanceRef far = g().first(Kind::find("magar1_obj1"));
    ASSERT_TRUE(bomb_on(*far, kHigh, true));
    run(WeaponButton::kLaunchDelay);
    InstanceRef bomb = g().first(Kind::find("bomb"));
    ASSERT_FALSE(bomb.gone()) << "the bomb left the jet";
    run(10);

    // A second bomb tapped, and at once the HUD's pause button, where the HUD
    // draws it: the bomb leaves the rack after the panel is up.
    const double bombs = number_bomb1.number();
    tap_button("control_bomb1_obj");
    const auto pause_at = gui_sprite("hud_pause_sp");
    ASSERT_TRUE(pause_at.has_value()) << "the HUD shows its pause button in flight";
    tap(pause_at->first, pause_at->second);
    ASSERT_TRUE(exists("puse_kadr")) << "the pause button opened the pause panel";
    EXPECT_DOUBLE_EQ(inactive, 1);
    run(WeaponButton::kLaunchDelay);
    EXPECT_DOUBLE_EQ(number_bomb1.number(), bombs - 1) << "the second bomb left the rack";
    EXPECT_EQ(count("bomb"), 0) << "both bombs wait, frozen";

    struct Still {
        double jx, jy, jdir, bx, by, fuel, target_hp, count;
    };
    auto now = [&] {
        return Still{jet()->x, jet()->y, jet()->direction(), bomb->x, bomb->y, sokht, joon_of(*far), no_anim};
    };
    // The jet's flight tick comes every second frame, and that tick stops it:
    // it may coast for the one frame in between, no more.
    const Still tapped = now();
    run(2);
    const Still held = now();
    EXPECT_LE(std::hypot(held.jx - tapped.jx, held.jy - tapped.jy), speed_p.number() + 1e-9);
    run(60);
    const Still later = now();
    EXPECT_DOUBLE_EQ(later.jx, held.jx);
    EXPECT_DOUBLE_EQ(later.jy, held.jy);
    EXPECT_DOUBLE_EQ(later.jdir, held.jdir);
    EXPECT_DOUBLE_EQ(later.bx, held.bx) << "the falling bomb stands still";
    EXPECT_DOUBLE_EQ(later.by, held.by);
    EXPECT_DOUBLE_EQ(later.fuel, held.fuel) << "no fuel burns while paused";
    EXPECT_DOUBLE_EQ(later.target_hp, 100);
    EXPECT_DOUBLE_EQ(later.count, 3);
    EXPECT_FALSE(gui_sprite("stick_ring_sp").has_value()) << "the stick hides while paused";

    // Resume, with the panel's own button.
    ASSERT_TRUE(exists("play_obj"));
    press(ResumeButton::kX, result_row_y(g()));
    EXPECT_DOUBLE_EQ(inactive, 0);
    EXPECT_FALSE(exists("puse_kadr"));
    EXPECT_FALSE(exists("play_obj"));
    // On from where it stopped, at its next flight tick: a few frames' flight
    // away, the same heading, and the bombs go on down.
    run(2);
    ASSERT_NE(jet(), nullptr);
    EXPECT_LE(std::hypot(jet()->x - held.jx, jet()->y - held.jy), 3 * speed_p.number() + 1);
    EXPECT_NEAR(jet()->direction(), held.jdir, SteeringStick::kJetTurn);
    EXPECT_GT(jet()->x, held.jx) << "still flying right";
    ASSERT_FALSE(bomb.gone());
    EXPECT_GT(bomb->y, held.by);
    ASSERT_EQ(count("bomb"), 2);
    Instance* second = g().nth(Kind::find("bomb"), 1);
    // A few frames' fall since the resume, not the pause's sixty (700 px).
    EXPECT_GT(second->y, held.jy + 6);
    EXPECT_LT(second->y, held.jy + 6 + 10) << "the second bomb waited where it left the jet";
    ASSERT_TRUE(hold_height(kHigh, true, [&] { return !exists("bomb"); }));
    EXPECT_TRUE(far.gone()) << "the bomb came down where it was aimed";
    EXPECT_DOUBLE_EQ(no_anim, 2);
}

TEST_F(Level1Mission, ACrashEndsTheJetOnTheGameOverPanelAndRetryStartsAfresh) {
    start_mission();
    run(3);
    const double bombs = number_bomb1.number(), rounds = number_terbar.number();
    ASSERT_TRUE(take_off());

    // Full throttle: the knob dragged up its track sets the top cruise speed.
    const auto knob = gui_sprite("throttle_knob_sp");
    ASSERT_TRUE(knob.has_value());
    finger(RawInput::Type::Down, kTapFinger, knob->first, knob->second);
    for (double gy = knob->second - 10; gy >= 395; gy -= 10) {
        run(1);
        finger(RawInput::Type::Move, kTapFinger, knob->first, gy);
    }
    run(1);
    finger(RawInput::Type::Up, kTapFinger, knob->first, 395);
    run(1);
    const auto& speeds = kSpeedTable[aircraft_index(air_select.number())];
    EXPECT_DOUBLE_EQ(speed_p.number(), speeds[level_slot(jet_track_level(395)) - 1]);
    EXPECT_GT(speed_p.number(), speeds[0]);

    // A bomb and a burst of the gun on the way, so the retry has a loadout to give back.
    ASSERT_TRUE(hold_height(1500, false, [&] { return jet()->x < 2900; }));
    tap_button("control_bomb1_obj");
    Ref<WeaponButton> gun = g().first_as<WeaponButton>("contrul_terbar1");
    ASSERT_FALSE(gun.gone());
    press(gun->circle_x(), gun->circle_y(), 10);
    run(WeaponButton::kLaunchDelay);
    EXPECT_DOUBLE_EQ(number_bomb1.number(), bombs - 1);
    EXPECT_LT(number_terbar.number(), rounds);
    // What the mission has earned so far, as kills would have counted it,
    // and the hit points that fire from the ground would have left: the
    // critical-damage warning comes up with its alarm.
    coin_give = 120, score_anime = 40, a_tank_des = 2, a_truck_des = 1;
    jet()->joon = 15;
    run(2);
    ASSERT_TRUE(exists("bould_effict"));
    EXPECT_TRUE(looping("paly_min_minu_music1"));

    // Nose down into the ground west of the runway, with a loss that gives
    // no second chance.
    jet()->random_video_and_gameover = 140;
    double last_x = 0;
    ASSERT_FALSE(fly(270, [&] {
        last_x = jet()->x;
        return false;
    }, 300)) << "the jet should have hit the ground";
    EXPECT_DOUBLE_EQ(x_air, last_x) << "where the jet was lost";
    EXPECT_LT(x_air, 3000);

    // The game-over panel, then its buttons, over the halted battle, and
    // nothing of the flight left looping under it: no engine, no music, no alarm.
    ASSERT_TRUE(exists("game_over_plan"));
    EXPECT_DOUBLE_EQ(inactive, 1);
    run(GameOverPanel::kButtonsTimer + 2);
    EXPECT_FALSE(exists("bould_effict"));
    for (const char* loop : {"paly_min_minu_music1", "jet_fly_sound", "playe_room_music"})
        EXPECT_FALSE(looping(loop)) << loop;
    for (const auto& row : game_over_stats()) {
        const auto shown = gui_text_at(row.x, row.y);
        ASSERT_TRUE(shown.has_value()) << "a counter at " << row.x << "," << row.y;
        EXPECT_EQ(*shown, number_text(*row.value));
    }
    EXPECT_EQ(gui_text_at(328, 329), "120");
    EXPECT_EQ(gui_text_at(153, 454), "2");

    // Retry: the same room afresh.
    ASSERT_TRUE(exists("try_agn_obj"));
    let_go_of_stick();
    press_result_button("try_agn_obj");
    EXPECT_EQ(g().room_name(), kRoom);
    EXPECT_FALSE(exists("game_over_plan"));
    EXPECT_DOUBLE_EQ(inactive, 0);
    for (double c : {coin_give, a_tank_des, a_truck_des, a_car_des, a_air_des, a_human_des}) EXPECT_DOUBLE_EQ(c, 0);
    run(3);
    EXPECT_DOUBLE_EQ(no_anim, 3) << "the three counted structures, counted once each";
    EXPECT_EQ(count("magar1_obj") + count("magar1_obj1") + count("palaeshgah_tanker_1"), 3);
    EXPECT_DOUBLE_EQ(number_bomb1.number(), bombs);
    EXPECT_DOUBLE_EQ(number_terbar.number(), rounds);
    EXPECT_DOUBLE_EQ(number_tikup, 0);
    ASSERT_NE(jet(), nullptr);
    EXPECT_EQ(jet()->up_t, kParked);
    EXPECT_DOUBLE_EQ(jet()->joon, joonn.number());
    EXPECT_FALSE(exists("bould_effict"));
    EXPECT_DOUBLE_EQ(tekup, 0);
    EXPECT_DOUBLE_EQ(sokht, 100);
    EXPECT_EQ(count("obj_airplane"), 1);
    EXPECT_EQ(count("control_bomb1_obj"), 1);
    // And it flies again.
    EXPECT_TRUE(take_off());
}

TEST_F(Level1Mission, ASeedAndTheSameInputReplayToTheSameEndState) {
    // The won mission, flown once by reading the screen...
    new_game(3);
    start_mission();
    fly_the_mission();
    if (HasFatalFailure()) return;
    run(40);
    const std::int64_t end = g().frame();
    const std::string script = script_text();
    const std::string first = g().dump_state();
    ASSERT_TRUE(exists("win_obj1"));

    // ...and again from its script alone, with the same seed.
    new_game(3);
    start_mission();
    replay(script, end);
    const std::string second = g().dump_state();
    EXPECT_TRUE(exists("win_obj1"));
    EXPECT_EQ(nlohmann::json::parse(first), nlohmann::json::parse(second));
    EXPECT_EQ(first, second);

    // Another seed plays another game from the same touches.
    new_game(4);
    start_mission();
    replay(script, end);
    EXPECT_NE(nlohmann::json::parse(first), nlohmann::json::parse(g().dump_state()));
}

}  // namespace
}  // namespace sortie::test
