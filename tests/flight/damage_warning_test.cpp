// The critical-damage warning: when it ends, which repair offers it brings
// where, and the repair for coins.
#include "engine/file_store.hpp"
#include "flight/damage_warning.hpp"
#include "radar_fixture.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

// Each test puts the jet in the air with its hit points already set and then creates the warning
// itself, so the outcome doesn't depend on when flight would raise it.
class DamageWarning : public RadarFixture {
protected:
    // Call it after the room has started, and before the warning is created, since the warning
    // judges the jet it finds.
    Ref<PlayerJet> hurt_jet(double joon) {
        PlayerJet* jet = jet_at(5000, 500);
        jet->joon = joon;
        return jet;
    }
};

// The mark is inclusive: at 35 hit points the warning stays, at 36 it ends. The last case keeps
// 10, far below the mark, so only the landing roll can end it.
TEST_F(DamageWarning, EndsWhenTheJetIsRepairedAboveItsMarkOrStartsItsLandingRoll) {
    struct Case {
        double joon;
        int up_t;
        bool stays;
    };
    const Case cases[] = {{20, kAirborne, true}, {35, kAirborne, true}, {36, kAirborne, false}, {10, kLandingRoll, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joon);
        // A fresh game for each case, or the previous jet and warning would still be in play.
        SetUp();
        start_in("level3_room");
        Ref<PlayerJet> jet = hurt_jet(c.joon);
        jet->up_t = c.up_t;
        // Held by reference because the next frame may destroy it, and gone() must still be
        // answerable afterwards.
        InstanceRef w = g().create(0, 0, "bould_effict");
        run(1);
        EXPECT_EQ(!w.gone(), c.stays);
    }
}

TEST_F(DamageWarning, FadesInAndHidesWhilePaused) {
    start_in("level3_room");
    hurt_jet(15);
    Ref<CriticalDamageWarning> w = static_cast<CriticalDamageWarning*>(g().create(0, 0, "bould_effict"));
    run(50);
    EXPECT_NEAR(w->alpha, 0.5, 1e-9);
    EXPECT_EQ(gui_sprites("damage_veil_sp").size(), 1u);
    inactive = 1;
    // The pause shows only once a frame has run with it set.
    run(1);
    EXPECT_TRUE(gui_sprites("damage_veil_sp").empty());
    inactive = 0;
    run(1);
    EXPECT_EQ(gui_sprites("damage_veil_sp").size(), 1u);
}

TEST_F(DamageWarning, EndsWithTheJetItWarnedFor) {
    start_in("level3_room");
    Ref<PlayerJet> jet = hurt_jet(15);
    g().create(0, 0, "bould_effict");
    run(2);
    jet->destroy();
    run(1);
    EXPECT_FALSE(g().exists("bould_effict")) << "no alarm left looping over a lost jet";
}

TEST_F(DamageWarning, EndsWithTheJetEvenUnderTheEndPanelItsLossOpens) {
    start_in("level3_room");
    Ref<PlayerJet> jet = hurt_jet(15);
    g().create(0, 0, "bould_effict");
    run(2);
    // Proves the alarm was sounding, so that its silence below means it was stopped.
    ASSERT_TRUE(g().audio().is_sound_playing(g().sound_index("paly_min_minu_music1")));
    jet->destroy();
    // Set before the next frame runs, so the warning meets the loss and the pause together. If the
    // pause were handled first and ended its step, the alarm would go on.
    inactive = 1;  // as the game-over panel or the continue countdown sets it at its creation
    run(1);
    EXPECT_FALSE(g().exists("bould_effict"));
    EXPECT_FALSE(g().audio().is_sound_playing(g().sound_index("paly_min_minu_music1")))
        << "no alarm looping over the end panel";
}

TEST_F(DamageWarning, StaysHiddenThroughAPauseWhileTheJetIsStillThere) {
    start_in("level3_room");
    hurt_jet(15);
    g().create(0, 0, "bould_effict");
    run(2);
    inactive = 1;
    run(30);
    ASSERT_TRUE(g().exists("bould_effict"));
    EXPECT_FALSE(g().first("bould_effict")->visible);
    inactive = 0;
    run(1);
    EXPECT_TRUE(g().first("bould_effict")->visible);
}

struct OfferCase {
    const char* room;
    bool story;
    double coins;
    bool coin_offer;
};

TEST_F(DamageWarning, OffersTheCoinRepairOutsideStoriesAndTheWarWithEnoughCoins) {
    // The price is 350, tested at the exact sum and one coin short. The refusals at 5000 coins can
    // then come only from the room or the story.
    const OfferCase cases[] = {
        {"level3_room", false, 350, true},
        {"level3_room", false, 349, false},
        {"desghi_room_attack2", false, 5000, true},
        {"desghi_room_attack", false, 5000, false},
        {"benhaet_room_h3", true, 5000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        SetUp();
        if (c.story) {
            // The story controller is the campaign's, above flight: a stand-in by its name.
            TypeRegistry::get().add_plain("manage_level").visible(false);
            // The kind is found by name, so the type has to be registered first.
            set_mode_controller(ModeController::Story, Kind::find("manage_level"));
            TypeRegistry::get().finalize();
        }
        start_in(c.room);
        if (c.story) g().create(0, 0, "manage_level");
        // Coins and story controller must be in place before the warning is created: the offers
        // are checked right after creation, with no frame run between.
        coin1 = c.coins;
        hurt_jet(15);
        g().create(0, 0, "bould_effict");
        EXPECT_EQ(g().exists("adss_ccoin"), c.coin_offer);
        EXPECT_FALSE(g().exists("adss_ccoin1")) << "no video repair without the ads controller";
    }
}

TEST_F(DamageWarning, TheCoinRepairRestoresTheJetAndIsChargedOnce) {
    start_in("level3_room");
    coin1 = 350;
    Ref<PlayerJet> jet = hurt_jet(12);
    jet->y = 620;
    sokht = 30;
    g().create(0, 0, "bould_effict");
    ASSERT_TRUE(g().exists("adss_ccoin"));
    run(10);  // the jet's input guard opens
    ASSERT_DOUBLE_EQ(invent_view, 1);
    // Two fingers tapping it in the same frame.
    down(0, 424, 52);
    down(1, 430, 56);
    run(1);
    up(0, 424, 52);
    up(1, 430, 56);
    run(1);
    // One repair takes 350 from coin1 and moves coin2 from 0 to -35. Charging both fingers would
    // leave -350 and -70.
    EXPECT_DOUBLE_EQ(coin1.number(), 0);
    EXPECT_DOUBLE_EQ(coin2.number(), -35);
    EXPECT_DOUBLE_EQ(jet->joon, 60);
    EXPECT_DOUBLE_EQ(sokht, 100);
    EXPECT_DOUBLE_EQ(jet->y, 167);
    // At 60 hit points the jet is above the mark of 35, so the warning has no reason to remain.
    EXPECT_FALSE(g().exists("bould_effict"));
    EXPECT_FALSE(g().exists("adss_ccoin"));
    // The charge must reach the saved wallet too, or the spent coins would be back after a reload.
    auto wallet = g().store().inspect(kCoinWallet);
    ASSERT_EQ(wallet.status, FileStore::LoadStatus::Ok);
    EXPECT_DOUBLE_EQ(wallet.map.at("Damage_su_24").number(), 0);
    EXPECT_DOUBLE_EQ(wallet.map.at("Damage_su_25").number(), -35);
}

}  // namespace
}  // namespace sortie::test
