// A mission room with the ads controller standing, a known mission loadout
// on disk, and the jet lost on demand with the loss draw the test gives it.
#pragma once

#include "engine/object_type.hpp"
#include "engine/overlays.hpp"
#include "flight/player_jet.hpp"
#include "results/continue_countdown.hpp"
#include "results/revive.hpp"
#include "results_fixture.hpp"
#include "shell/ads_controller.hpp"

namespace sortie::test {

class ContinueFixture : public ResultsFixture {
protected:
    static constexpr const char* kRoom = "level9_room";

    void SetUp() override {
        ResultsFixture::SetUp();
        air_select = 8;
        rev_coin = 0;
        sokht = 100;
        number_flar = 0;
        x_air = 0;
        speed_p_h = 0;
        save_loadout();
    }

    // The loadout the mission started with.
    static constexpr double kBombs = 10, kRockets = 20, kRounds = 300, kGuided = 4, kCluster = 2;
    static constexpr double kHitPoints = 80, kSpeed = 12;
    void save_loadout() {
        ValueMap m;
        m["Damage0"] = 8;
        m["Damage1"] = kSpeed;
        m["Damage2"] = kBombs;
        m["Damage3"] = kRockets;
        m["Damage4"] = kRounds;
        m["Damage5"] = kGuided;
        m["Damage6"] = kCluster;
        m["joon"] = kHitPoints;
        m["Targets"] = "Buildings";
        ASSERT_TRUE(g().store().save(kMissionLoadout, m));
    }

    AdsController* ads() { return AdsController::find(g()); }
    // The controller as the first room makes it, with its first video and
    // interstitial loaded by the stand-in.
    void start_with_ads() {
        start_in(kRoom);
        make("o_control");
        run(OverlayAds::kLoadFrames + 1);
        ASSERT_EQ(ads()->rewarded_loaded, 1);
        ASSERT_EQ(ads()->interstitial_loaded, 1);
    }

    PlayerJet* jet() { return g().first_as<PlayerJet>("obj_airplane"); }
    // A jet in flight, spent some of its ammunition, then shot down.
    void lose_jet(double loss_draw, double x = 300) {
        auto* j = g().create_as<PlayerJet>(x, 200, "obj_airplane");
        ASSERT_NE(j, nullptr);
        run(12);
        tekup = 1;
        number_bomb1 = 1, number_racket1 = 0, number_terbar = 5, number_hdraket = 0, bomb_khosh = 0;
        number_flar = 2;
        sokht = 30;
        j->random_video_and_gameover = loss_draw;
        j->joon = 0;
        lost_jet_ = j->id();
        for (int i = 0; i < 3; ++i) {
            Instance* still = g().find_id(lost_jet_);
            if (!still) break;
            lost_x_ = still->x;  // where it is when its flight tick ends it
            run(1);
        }
        ASSERT_EQ(g().find_id(lost_jet_), nullptr) << "the jet was not lost";
    }

    // The middle of an instance's picture on the GUI layer (no views here).
    void press_on(const char* kind) {
        Instance* i = g().first(Kind::find(kind));
        ASSERT_NE(i, nullptr) << kind;
        const double x = i->x, y = i->y;  // the press may end it
        down(0, x, y);
        run(1);
        up(0, x, y);
        run(1);
    }

    static AsyncEvent ads_event(const std::string& type, int loaded = -1) {
        AsyncEvent e;
        e.kind = AsyncEvent::Kind::Ads;
        e.data["id"] = kAdsEventId;
        e.data["type"] = type;
        if (loaded >= 0) e.data["loaded"] = loaded;
        return e;
    }
    void deliver(const std::string& type, int loaded = -1) {
        g().post_async(ads_event(type, loaded));
        run(1);
    }

    // What the battle looks like after a revive: the mission's loadout.
    void expect_revived() {
        PlayerJet* j = jet();
        ASSERT_NE(j, nullptr) << "no jet after the revive";
        EXPECT_NE(j->id(), lost_jet_);
        EXPECT_EQ(j->up_t, kAirborne);
        EXPECT_DOUBLE_EQ(j->sped, kSpeed);
        EXPECT_DOUBLE_EQ(j->xstart, x_air);
        EXPECT_DOUBLE_EQ(j->ystart, kReviveY);
        EXPECT_DOUBLE_EQ(tekup, 1);
        EXPECT_DOUBLE_EQ(sokht, 100);
        EXPECT_DOUBLE_EQ(number_flar, 18) << "the F-35's flare rack, full";
        EXPECT_DOUBLE_EQ(number_bomb1.number(), kBombs);
        EXPECT_DOUBLE_EQ(number_racket1.number(), kRockets);
        EXPECT_DOUBLE_EQ(number_terbar.number(), kRounds);
        EXPECT_DOUBLE_EQ(number_hdraket.number(), kGuided);
        EXPECT_DOUBLE_EQ(bomb_khosh.number(), kCluster);
        EXPECT_DOUBLE_EQ(number_missile_c, kBombs + kRockets + kGuided + kCluster);
        EXPECT_DOUBLE_EQ(inactive, 0);
        EXPECT_FALSE(exists("viseo_obj"));
        EXPECT_FALSE(exists("game_over_plan"));
    }

    // Frames (counted from now) in which the countdown's beep started.
    std::vector<std::int64_t> beeps_from_now(int frames) {
        auto* audio = dynamic_cast<SilentAudio*>(&g().audio());
        std::vector<std::int64_t> out;
        if (!audio) return out;
        const int beep = g().sound_index("time_beeb_sound");
        const std::int64_t start = g().frame();
        std::size_t seen = audio->history().size();
        for (int i = 0; i < frames; ++i) {
            run(1);
            const auto& h = audio->history();
            for (; seen < h.size(); ++seen)
                if (h[seen].sound == beep) out.push_back(g().frame() - start);
        }
        return out;
    }

    std::int64_t lost_jet_ = 0;
    double lost_x_ = 0;
};

}  // namespace sortie::test
