// o_control, the ads controller: the one link between the game and the ads
// service. It lives for the whole run (made in the first room, persistent),
// keeps whether an interstitial or a rewarded video is ready, and when a
// rewarded video has been watched gives the reward that rev_coin names.
// Video buttons never grant: they set rev_coin and have the video shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "shell/kinds.hpp"

namespace sortie {

class Game;

// The video reward code: set by the last button that showed (or asked for)
// a rewarded video, kept after the grant.
inline double rev_coin = 0;

// Unit identifiers of the ads service, settings of the build. The desktop
// stand-in ignores them; the phone builds load these.
struct AdUnits {
    std::string_view interstitial, rewarded;
};
// Google's published test units until the store listing has its own.
inline constexpr AdUnits kDefaultAdUnits{"ca-app-pub-3940256099942544/1033173712",
                                         "ca-app-pub-3940256099942544/5224354917"};
inline constexpr AdUnits kAndroidAdUnits{"ca-app-pub-3940256099942544/1033173712",
                                         "ca-app-pub-3940256099942544/5224354917"};
inline constexpr std::string_view kAdsAppId = "ca-app-pub-3940256099942544~3347511713";
#ifdef __ANDROID__
inline constexpr bool kOnAndroid = true;
#else
inline constexpr bool kOnAndroid = false;
#endif

// What a watched video gives, by rev_coin.
enum class VideoGrant : std::uint8_t {
    Loader,      // the own-base loader named in the row, with the loading overlay
    FriendName,  // the friend-name prompt in every button of the row's type
    Coins,       // 250 coins and the wallet counter + 1, saved at once
    Revive,      // the lost aircraft back in the air (mission results)
    Refill,      // hit points and fuel full again (mission results)
};
// The object a grant opens or asks: the own base's loaders and the friend-war
// button are the base's and online play's own, which tell the shell their
// kinds when they register their types. Until then such a code grants nothing.
enum class GrantObject : std::uint8_t { None, PracticeLoader, EditLoader, FriendWarButton };
struct VideoGrantRow {
    int code;
    VideoGrant grant;
    GrantObject object;
};
// clang-format off
inline constexpr std::array<VideoGrantRow, 6> kVideoGrants = {{
    //  code  grant                    object
    {-2, VideoGrant::Loader,      GrantObject::PracticeLoader},   // practice attack on the own base
    {-1, VideoGrant::Loader,      GrantObject::EditLoader},       // editing the own base
    { 0, VideoGrant::FriendName,  GrantObject::FriendWarButton},  // war with a friend
    { 1, VideoGrant::Coins,       GrantObject::None},             // the free-coins button
    { 3, VideoGrant::Revive,      GrantObject::None},             // the continue countdown
    { 4, VideoGrant::Refill,      GrantObject::None},             // the video repair offer
}};
// clang-format on
void set_grant_object(GrantObject object, Kind kind);
// The object's kind; an invalid kind while its owner has not told it.
Kind grant_object(GrantObject object);
inline constexpr double kVideoCoins = 250;
inline constexpr std::string_view kFriendPrompt = "Enter name of your friend";

// nullptr for a code that grants nothing.
const VideoGrantRow* video_grant(double code);

// The revive and the refill act on the aircraft, which the shell does not
// know: mission results hands them in when it registers its types. Until
// then those codes grant nothing.
using GrantAction = void (*)(Game&);
void set_grant_action(VideoGrant grant, GrantAction action);

// A button that takes a text typed into the native prompt: the ads
// controller opens the prompt in it, and the answer's dialog id is its own.
class TextPromptOwner : public Instance {
public:
    int prompt_id = -4;  // the open prompt's dialog id, -4 while none
    void open_prompt(std::string_view prompt);
    void fields(FieldVisitor& v) override { v("prompt_id", prompt_id); }
};

class AdsController : public Instance {
public:
    int rewarded_loaded = 0;
    int interstitial_loaded = 0;
    std::string rewarded_id, interstitial_id, ads_app_id;

    void on_create() override;
    void on_game_start() override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;

    // The reward of rev_coin, as a watched video gives it.
    void grant();

    // The one rule every caller follows: show a loaded video (or
    // interstitial) and clear its flag, else ask for one. False when no
    // controller is there.
    static bool show_rewarded(Game& g);
    static bool show_interstitial(Game& g);
    static AdsController* find(Game& g);

private:
    void start_service(const AdUnits& units);
};

// arownd_object, the main menu's free-coins button: shown while a video is
// ready, it plays one for 250 coins.
class FreeCoinsButton : public Instance {
public:
    static constexpr int kLoadTimer = 0;
    static constexpr double kX = 159, kY = -77, kDepth = -500;

    void on_create() override;
    void on_timer(int n) override;
    void on_begin_step() override;
    void on_touch(const TouchEvent& e) override;
};

}  // namespace sortie
