/*
 * Links the buttons that offer a video with the reward paid once it is watched. A button has the
 * controller show a video and sets rev_coin; when the ads service reports the video watched, the
 * controller finds that code in kVideoGrants and carries out the row's grant. Grants that belong
 * to other modules go through the action and object tables here, which those modules must fill
 * first. The loaded flags link the two directions: load events raise them, showing an ad or
 * restarting the service lowers them.
 */
#include "shell/ads_controller.hpp"

#include "engine/game.hpp"
#include "engine/overlays.hpp"
#include "shell/kinds.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {
namespace {

// Indexed by VideoGrant, so the size must grow with that enum. Slots start as null, which grant()
// tests before calling.
std::array<GrantAction, 5> g_actions{};

GrantAction& action_of(VideoGrant g) { return g_actions[static_cast<std::size_t>(g)]; }

bool is_one(double v) { return v > 0.5 && v < 1.5; }

}  // namespace

// The pointer leads into a constant table and stays valid for the whole run. A code without a row,
// such as 2, gives nullptr.
const VideoGrantRow* video_grant(double code) {
    for (const auto& r : kVideoGrants)
        if (std::abs(code - r.code) < 1e-9) return &r;
    return nullptr;
}

void set_grant_action(VideoGrant grant, GrantAction action) { action_of(grant) = action; }

namespace {
Kind& object_of(GrantObject object) {
    // Built on the first call, so a kind can be set even while other files' statics are still
    // being initialised.
    static std::array<Kind, 4> kinds;
    return kinds[static_cast<int>(object)];
}
}  // namespace

void set_grant_object(GrantObject object, Kind kind) { object_of(object) = kind; }

Kind grant_object(GrantObject object) { return object_of(object); }

void TextPromptOwner::open_prompt(std::string_view prompt) {
    // Opening again overwrites prompt_id, so only the latest dialog's id is kept.
    prompt_id = game().dialogs().get_string(std::string(prompt), "");
}

// ---------------------------------------------------------------------------

void AdsController::on_create() {
    // 0 is a real code, the friend-name row, not a mark for "no reward".
    rev_coin = 0;
    start_service(kDefaultAdUnits);
}

void AdsController::on_game_start() {
    // A phone build swaps in its own units and starts the service again;
    // the reward code stays as it is.
    if (kOnAndroid) start_service(kAndroidAdUnits);
}

void AdsController::start_service(const AdUnits& units) {
    Game& g = game();
    interstitial_id = units.interstitial;
    rewarded_id = units.rewarded;
    ads_app_id = kAdsAppId;
    // The interstitial unit is handed over here, which is why its load call takes none, while the
    // rewarded unit goes with each load.
    g.ads().init(interstitial_id, ads_app_id);
    g.ads().load_interstitial();
    // Only on_async raises the flags again, so a second start drops any readiness reported for the
    // earlier units.
    interstitial_loaded = 0;
    g.ads().load_rewarded(rewarded_id);
    rewarded_loaded = 0;
}

void AdsController::on_async(const AsyncEvent& e) {
    if (e.kind != AsyncEvent::Kind::Ads) return;
    auto get = [&](const char* k) { return lookup(e.data, k); };
    if (get("id").number() != kAdsEventId) return;
    const std::string type = get("type").text();
    if (type == "interstitial_load") {
        // A load reported without success leaves the flag alone; the next show_interstitial that
        // finds it at 0 asks again.
        if (is_one(get("loaded").number())) interstitial_loaded = 1;
    } else if (type == "rewardedvideo_adloaded") {
        rewarded_loaded = 1;
    } else if (type == "rewardedvideo_watched") {
        grant();
    }
}

void AdsController::grant() {
    Game& g = game();
    const VideoGrantRow* row = video_grant(rev_coin);
    if (!row) return;
    switch (row->grant) {
        case VideoGrant::Loader: {
            // A loader still at work is not started twice; a loader this
            // build does not have yet grants nothing, overlay included.
            const Kind loader = grant_object(row->object);
            if (!loader.valid()) return;
            if (!g.exists(loader)) g.create(0, 0, loader);
            if (!g.exists(kinds::kLoadingOverlay)) g.create(0, 0, kinds::kLoadingOverlay);
            break;
        }
        case VideoGrant::FriendName: {
            const Kind button = grant_object(row->object);
            if (!button.valid()) return;
            // Instances that are no TextPromptOwner, or no longer exist, are passed over.
            for (Instance* i : g.all(button))
                if (auto* owner = dynamic_cast<TextPromptOwner*>(i); owner && owner->exists())
                    owner->open_prompt(kFriendPrompt);
            break;
        }
        case VideoGrant::Coins:
            g.play_sound("coin_many", false, 1, sound_vulom.number());
            // Both values change before the wallet is written, so the save takes in the reward and
            // its count together: 100 and 4 become 350 and 5.
            coin1 = coin1.number() + kVideoCoins;
            coin2 = coin2.number() + 1;
            write_coin_wallet(g);
            break;
        case VideoGrant::Revive:
        case VideoGrant::Refill:
            if (GrantAction a = action_of(row->grant)) a(g);
            break;
    }
}

AdsController* AdsController::find(Game& g) {
    return g.first_as<AdsController>(kinds::kAdsController);
}

// True does not mean that a video is playing: it is also returned when none was ready and one was
// only asked for.
bool AdsController::show_rewarded(Game& g) {
    AdsController* c = find(g);
    if (!c) return false;
    if (c->rewarded_loaded == 1) {
        g.ads().show_rewarded();
        c->rewarded_loaded = 0;
    } else {
        g.ads().load_rewarded(c->rewarded_id);
    }
    return true;
}

// Showing does not request the next interstitial. With one loaded, the first call shows it, the
// second asks for another, and a third shows that one if its load event has come.
bool AdsController::show_interstitial(Game& g) {
    AdsController* c = find(g);
    if (!c) return false;
    if (c->interstitial_loaded == 1) {
        g.ads().show_interstitial();
        c->interstitial_loaded = 0;
    } else {
        g.ads().load_interstitial();
    }
    return true;
}

void AdsController::fields(FieldVisitor& v) {
    v("rewarded_loaded", rewarded_loaded)("interstitial_loaded", interstitial_loaded);
    v("rewarded_id", rewarded_id)("interstitial_id", interstitial_id)("ads_app_id", ads_app_id);
}

// ---------------------------------------------------------------------------

void FreeCoinsButton::on_create() {
    image_speed = 0.5;
    visible = false;
    // The load is requested from the timer rather than here, which leaves time for a controller
    // created after this button.
    timer_set(kLoadTimer, 1);
}

void FreeCoinsButton::on_timer(int n) {
    if (n != kLoadTimer) return;
    if (AdsController* c = AdsController::find(game())) game().ads().load_rewarded(c->rewarded_id);
}

void FreeCoinsButton::on_begin_step() {
    AdsController* c = AdsController::find(game());
    // Worked out anew each step, so the button hides once the flag is cleared, and the visible
    // test in on_touch doubles as a test that a video is ready.
    visible = c && c->rewarded_loaded == 1;
}

void FreeCoinsButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release || !visible) return;
    if (!AdsController::show_rewarded(game())) return;
    // Set only after the call succeeded, so a touch without a controller leaves an earlier
    // button's code in place. 1 is the Coins row.
    rev_coin = 1;
}

}  // namespace sortie
