// The ads controller: its flags follow the ads service's events, and a
// watched video gives what the reward code names, one row of its table
// each; the free-coins button and the game-over panel's interstitial go
// through it.
#include <functional>

#include "continue_fixture.hpp"
#include "results/game_over_panel.hpp"

namespace sortie::test {
namespace {

// Stand-ins for the own-base loaders, the loading overlay and the
// friend-war button of the online part.
class LoaderStandIn : public Instance {};
// Has the prompt id that the friend-name row is checked by. The cast to this type in the table
// holds because it is what SetUp registers as button_warfrnd.
class FriendButtonStandIn : public TextPromptOwner {};

// The using lines make these inherited members public: the table's lambdas reach them through a
// VideoGrants reference, which protected access would refuse from inside a test's own class.
class VideoGrants : public ContinueFixture {
public:
    // For the table's cases.
    using ContinueFixture::count, ContinueFixture::exists, ContinueFixture::make, ContinueFixture::g,
        ContinueFixture::run, ContinueFixture::key, ContinueFixture::lose_jet, ContinueFixture::expect_revived,
        ContinueFixture::jet;

protected:
    // Runs once before each test and again for each case of the grant table, so everything here
    // has to bear being repeated.
    void SetUp() override {
        ContinueFixture::SetUp();
        auto& r = TypeRegistry::get();
        // One class under three names: the checks count by kind name, so they can still tell the
        // loaders and the overlay apart.
        for (const char* k : {"draw_ui_manovr", "draw_ui_edet", "load_plase"}) r.add<LoaderStandIn>(k).visible(false);
        r.add<FriendButtonStandIn>("button_warfrnd").visible(false);
        r.finalize();
        // As the base and online play tell the ads controller when they register.
        set_grant_object(GrantObject::PracticeLoader, Kind::find("draw_ui_manovr"));
        set_grant_object(GrantObject::EditLoader, Kind::find("draw_ui_edet"));
        set_grant_object(GrantObject::FriendWarButton, Kind::find("button_warfrnd"));
    }
    // The code goes into the global first, because the event is delivered with its type alone and
    // the grant is chosen by rev_coin.
    void watched(double code) {
        rev_coin = code;
        deliver("rewardedvideo_watched");
    }
};

// One row of the table. A null `before` means an empty scene and is skipped; `check` is called
// untested, so each case must supply it.
struct GrantCase {
    double code;
    const char* what;
    std::function<void(VideoGrants&)> before;  // the scene the video was watched in
    std::function<void(VideoGrants&)> check;
};

TEST_F(VideoGrants, EachCodeGivesWhatItsRowSays) {
    const std::vector<GrantCase> cases = {
        {-2, "practice attack on the own base", nullptr, [](VideoGrants& t) {
             EXPECT_EQ(t.count("draw_ui_manovr"), 1);
             EXPECT_EQ(t.count("load_plase"), 1);
             EXPECT_FALSE(t.exists("draw_ui_edet"));
         }},
        {-2, "a practice loader at work is not started twice",
         [](VideoGrants& t) { t.make("draw_ui_manovr"); }, [](VideoGrants& t) {
             // Only the loader is held back when it already exists; the overlay, absent here, is
             // still made.
             EXPECT_EQ(t.count("draw_ui_manovr"), 1);
             EXPECT_EQ(t.count("load_plase"), 1);
         }},
        {-1, "editing the own base", [](VideoGrants& t) { t.make("load_plase"); }, [](VideoGrants& t) {
             // The reverse of the case before: the overlay was already there and stays single,
             // while the missing loader is added.
             EXPECT_EQ(t.count("draw_ui_edet"), 1);
             EXPECT_EQ(t.count("load_plase"), 1) << "one loading overlay";
         }},
        {0, "the friend-name prompt in every friend-war button",
         [](VideoGrants& t) { t.make("button_warfrnd"), t.make("button_warfrnd"); }, [](VideoGrants& t) {
             EXPECT_EQ(t.g().dialogs().prompt(), kFriendPrompt);
             // Two buttons are in the room, so a grant that served just the first would leave the
             // other's prompt_id unset and fail here.
             for (Instance* b : t.g().all("button_warfrnd"))
                 EXPECT_GT(static_cast<FriendButtonStandIn*>(b)->prompt_id, 0);
             EXPECT_DOUBLE_EQ(coin1.number(), 1000);
         }},
        {0, "no friend-war button: nothing", nullptr,
         [](VideoGrants& t) { EXPECT_FALSE(t.g().dialogs().showing()); }},
        {1, "250 coins, saved", nullptr, [](VideoGrants& t) {
             // From 1000 and -10, one video adds 250 to coin1 and 1 to coin2, and both new values
             // must reach the wallet file.
             EXPECT_DOUBLE_EQ(coin1.number(), 1250);
             EXPECT_DOUBLE_EQ(coin2.number(), -9);
             EXPECT_DOUBLE_EQ(t.key(kCoinWallet, "Damage_su_24"), 1250);
             EXPECT_DOUBLE_EQ(t.key(kCoinWallet, "Damage_su_25"), -9);
         }},
        {3, "the lost jet back", [](VideoGrants& t) { t.lose_jet(200); }, [](VideoGrants& t) {
             t.expect_revived();
             EXPECT_DOUBLE_EQ(coin1.number(), 1000) << "a video revive is free";
         }},
        {3, "a jet still flying: no second one, but refuelled, rearmed and unpaused",
         [](VideoGrants& t) {
             t.make("obj_airplane", 300, 200);
             t.run(12);
             // Drained after the 12 frames, so nothing the jet does in them can alter the values
             // the grant starts from.
             sokht = 10, number_bomb1 = 0, inactive = 1;
         },
         [](VideoGrants& t) {
             EXPECT_EQ(t.count("obj_airplane"), 1);
             EXPECT_DOUBLE_EQ(sokht, 100);
             EXPECT_DOUBLE_EQ(number_bomb1.number(), kBombs);
             EXPECT_DOUBLE_EQ(inactive, 0);
         }},
        {4, "hit points and fuel full, at the standard height",
         [](VideoGrants& t) {
             auto* j = t.g().create_as<PlayerJet>(300, 200, "obj_airplane");
             t.run(12);
             // Hit points are set on the jet itself, while fuel and the pause are globals; the
             // grant has to restore both kinds.
             j->joon = 7, sokht = 12, inactive = 1;
         },
         [](VideoGrants& t) {
             ASSERT_NE(t.jet(), nullptr);
             EXPECT_DOUBLE_EQ(t.jet()->joon, kHitPoints);
             EXPECT_DOUBLE_EQ(sokht, 100);
             // The jet was created at y 200. The tolerance leaves room for two frames of movement
             // at kSpeed after it is put at the standard height.
             EXPECT_NEAR(t.jet()->y, kReviveY, 2 * kSpeed);
             EXPECT_DOUBLE_EQ(inactive, 0);
         }},
        {4, "no aircraft: only the pause lifted", [](VideoGrants&) { sokht = 12, inactive = 1; },
         [](VideoGrants& t) {
             // Fuel stays at 12 because refuelling depends on a jet being there, and unlike code 3
             // this code does not create one.
             EXPECT_DOUBLE_EQ(sokht, 12);
             EXPECT_DOUBLE_EQ(inactive, 0);
             EXPECT_EQ(t.jet(), nullptr);
         }},
        {2, "an unknown code gives nothing", nullptr, [](VideoGrants& t) {
             EXPECT_DOUBLE_EQ(coin1.number(), 1000);
             EXPECT_EQ(t.g().instance_count(), 1) << "only the controller";
         }},
    };
    // The amounts in the checks are absolute, so each case needs fresh globals: set up, start with
    // the controller, build the scene, deliver the event, then check.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ": " + c.what);
        SetUp();  // a new game
        start_with_ads();
        if (c.before) c.before(*this);
        watched(c.code);
        c.check(*this);
        EXPECT_DOUBLE_EQ(rev_coin, c.code) << "the code stays after the grant";
    }
}

TEST_F(VideoGrants, TheFlagsFollowTheServicesEvents) {
    start_in(kRoom);
    AdsController* c = static_cast<AdsController*>(make("o_control"));
    EXPECT_EQ(c->rewarded_loaded, 0);
    EXPECT_EQ(c->interstitial_loaded, 0);
    EXPECT_FALSE(c->rewarded_id.empty());
    // The second argument is the load's result: 0 leaves the flag down, 1 raises it.
    deliver("interstitial_load", 0);
    EXPECT_EQ(c->interstitial_loaded, 0) << "a failed load";
    deliver("interstitial_load", 1);
    EXPECT_EQ(c->interstitial_loaded, 1);
    deliver("rewardedvideo_adloaded");
    EXPECT_EQ(c->rewarded_loaded, 1);
    // The code is set to 1 before each event, so if one of them granted by mistake, 250 coins
    // would show in the check below.
    for (const char* t : {"rewardedvideo_adopened", "rewardedvideo_videostarted", "rewardedvideo_adclosed"}) {
        rev_coin = 1;
        deliver(t);
    }
    EXPECT_DOUBLE_EQ(coin1.number(), 1000) << "only a watched video grants";
    // Another service's event with the same type is not the ads service's.
    AsyncEvent other = ads_event("rewardedvideo_watched");
    // Type and rev_coin would both earn 250 coins, so the foreign id alone is what must stop the
    // grant.
    other.data["id"] = 1234;
    g().post_async(other);
    run(1);
    EXPECT_DOUBLE_EQ(coin1.number(), 1000);
}

TEST_F(VideoGrants, TheControllerOutlivesTheRoom) {
    start_with_ads();
    const std::int64_t id = ads()->id();
    enter("level10_room");
    ASSERT_NE(ads(), nullptr);
    // The same id shows that the controller itself was carried over, not replaced by a new one in
    // the next room.
    EXPECT_EQ(ads()->id(), id);
    EXPECT_EQ(ads()->rewarded_loaded, 1);
}

TEST_F(VideoGrants, TheFreeCoinsButtonShowsOnlyWithAVideoAndPaysTwiceForTwoVideos) {
    start_in("room4");
    make("o_control");
    const double bx = FreeCoinsButton::kX, by = 120;
    const std::int64_t id = make("arownd_object", bx, by)->id();
    run(1);
    EXPECT_FALSE(g().find_id(id)->visible);
    up(0, bx, by);  // ignored while hidden
    run(1);
    EXPECT_FALSE(g().ads().showing());
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        // Loading takes some frames, and the button shows itself once a video is ready; the limit
        // of 40 keeps a failed load from looping forever.
        for (int i = 0; i < 40 && !g().find_id(id)->visible; ++i) run(1);
        ASSERT_TRUE(g().find_id(id)->visible);
        g().ads().set_next_outcome(Ads::Outcome::Watched);
        down(0, bx, by);
        run(1);
        up(0, bx, by);
        run(1);
        // The release already sets the code, before the video has been watched; the coins follow
        // within the next two frames.
        EXPECT_DOUBLE_EQ(rev_coin, 1);
        run(2);
        // After the second video this is 1000 + 500 = 1500 coins, with coin2 at -8.
        EXPECT_DOUBLE_EQ(coin1.number(), 1000 + 250 * video);
        EXPECT_DOUBLE_EQ(coin2.number(), -10 + video);
        EXPECT_DOUBLE_EQ(key(kCoinWallet, "Damage_su_24"), 1000 + 250 * video);
        EXPECT_FALSE(g().find_id(id)->visible) << "no video ready after a show";
        // The next video comes when a new button asks for one.
        make("arownd_object", FreeCoinsButton::kX, 300)->destroy();
        g().ads().load_rewarded(ads()->rewarded_id);
    }
}

TEST_F(VideoGrants, TheGameOverPanelsInterstitialGoesThroughTheController) {
    start_with_ads();
    auto* panel = static_cast<GameOverPanel*>(make("game_over_plan", 400, 240));
    // The timer is called directly, so the test need not wait for the panel to reach it.
    panel->on_timer(GameOverPanel::kInterstitialTimer);
    EXPECT_TRUE(g().ads().showing());
    EXPECT_EQ(ads()->interstitial_loaded, 0);
    // One frame beyond the ad's length, so it has closed before the next request.
    run(OverlayAds::kVideoFrames + 1);
    // The next one is asked for, not shown, while none is loaded.
    panel->on_timer(GameOverPanel::kInterstitialTimer);
    EXPECT_FALSE(g().ads().showing());
    run(OverlayAds::kLoadFrames + 1);
    EXPECT_EQ(ads()->interstitial_loaded, 1);
}

}  // namespace
}  // namespace sortie::test
