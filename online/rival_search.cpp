/*
 * Takes the player from the hub to the start of a war. The hub button opens the search room once
 * the player has a base; there a rival comes from the paid search or from the free friend look-up.
 * Both answers pass through read_rival_row and take_rival, which fill the shared rival globals.
 * The rival card and the attack button read those globals, and the attack button creates the
 * versus screen. Look-ups are asynchronous: a request id is stored when sending and matched when
 * the answer comes.
 */
#include "online/rival_search.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "net/base_layout_text.hpp"
#include "online/account_load.hpp"
#include "online/kinds.hpp"
#include "online/online_globals.hpp"
#include "online/profile_header.hpp"
#include "online/reply_fields.hpp"
#include "shell/menu_common.hpp"
#include "shell/menu_requests.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"
#include "shell/war_state.hpp"

namespace sortie {

namespace {

// Below 2^53, so every whole id up to this limit is held exactly by the double it is checked and
// stored in.
constexpr double kMaxUserId = 1e15;
constexpr double kMaxAvatar = 73;  // the avatar pictures
constexpr double kMaxReward = 1e9;
constexpr double kMaxInsignia = 1000;
constexpr double kMaxMedals = 1e9;
constexpr std::size_t kMaxName = 64;
constexpr double kSearchingScale = 1.2;
constexpr double kDimAlpha = 0.5;

void message(Game& g, std::string_view text) { g.dialogs().message(std::string(text)); }

bool registered_id() {
    if (user_idd.is_none()) return false;
    if (user_idd.is_text() && user_idd.text().empty()) return false;
    return user_idd.number() != 0;
}

// The kind is tested too: the numeric 0 that FindRivalButton::on_create puts in name_attaker does
// not match even a rival called "0".
bool same_text(const Value& v, const std::string& s) { return v.is_text() && v.text() == s; }

// The caller keeps `pulse`, so the direction lasts between steps. At 0.01 a step the fade from 1
// to 0.5 takes about 50 steps; clamping at each end before turning keeps the alpha inside the
// range.
void breathe(Instance& i, double& pulse) {
    i.image_alpha += pulse;
    if (i.image_alpha <= kDimAlpha) i.image_alpha = kDimAlpha, pulse = 0.01;
    if (i.image_alpha >= 1) i.image_alpha = 1, pulse = -0.01;
}

// An unknown sprite counts as 0 frames, which makes the callers' `index < frames` test fail and
// the picture is skipped.
int frames_of(Game& g, int sprite) {
    const SpriteInfo* s = g.assets().sprite(sprite);
    return s ? s->frames : 0;
}

}  // namespace

// All or nothing: one bad field refuses the whole row, so take_rival never receives a half-filled
// rival.
std::optional<RivalRow> read_rival_row(const ValueMap& row) {
    auto f = [&](std::string_view k) { return lookup(row, k); };
    RivalRow r;
    // The base text needs the layout's own length limit; row_text's default of 64 bytes is meant
    // for short fields.
    auto city = row_text(f("CityInfo"), net::kMaxLayoutLength);
    auto id = row_whole(f("UserId"), 1, static_cast<long long>(kMaxUserId));
    auto avatar = row_whole(f("AvatarID"), 0, static_cast<long long>(kMaxAvatar));
    auto reward = row_number(f("Reward"), 0, kMaxReward);
    // This value ends up in darajeh_attaker, which draw_card uses as the insignia frame. The limit
    // here is only a rough one; the real frame count is tested when drawing.
    auto minutes = row_whole(f("Minutes"), 0, static_cast<long long>(kMaxInsignia));
    auto medals = row_whole(f("DefenseMedal"), 0, static_cast<long long>(kMaxMedals));
    auto name = row_text(f("Name"), kMaxName);
    if (!city || !id || !avatar || !reward || !minutes || !medals || !name) return std::nullopt;
    // An empty or unreadable base would be a war on nothing: no target to
    // count, a victory at the first second. Nor is a war on oneself one.
    if (city->empty() || !net::read_layout(*city).ok) return std::nullopt;
    if (static_cast<double>(*id) == user_idd.number()) return std::nullopt;
    r.city_info = *city;
    r.user_id = static_cast<double>(*id);
    r.avatar = static_cast<double>(*avatar);
    r.reward = *reward;
    r.minutes = static_cast<double>(*minutes);
    r.defense_medal = static_cast<double>(*medals);
    r.name = *name;
    return r;
}

// All seven globals are replaced together, so nothing of an earlier rival is mixed into the new
// one.
void take_rival(const RivalRow& r) {
    cite_save_load = r.city_info;
    user_id_attaker = r.user_id;
    avartar_id_attaker = r.avatar;
    rewer_attaker = r.reward;
    name_attaker = r.name;
    darajeh_attaker = r.minutes;
    cup_attaker = r.defense_medal;
}

// Both the number 0, as set when the find-rival button is created, and an empty text mean that no
// rival is loaded.
bool rival_loaded() {
    if (cite_save_load.is_none() || cup_attaker.is_none()) return false;
    return cite_save_load.is_text() ? !cite_save_load.text().empty() : cite_save_load.number() != 0;
}

// ---- the hub's rival-search button -------------------------------------------

void HubRivalSearchButton::on_create() {
    Game& g = game();
    // Matches neither 0 nor 1, so the first follow_base_flag call cannot return early and sets the
    // sprite.
    offered = -1;
    follow_base_flag();
    image_speed = 0;
    if (!user_idd.is_none() && user_idd.number() != 0) {
        // The account load takes this answer as its own.
        if (auto* load = g.first_as<AccountLoad>(kinds::kAccountLoad)) {
            load->adopt(send_request(g, "GetDataByUserId", {{"UserId", user_idd}}));
        }
    }
    timer_set(kCheckTimer, 3);
}

void HubRivalSearchButton::on_timer(int n) {
    Game& g = game();
    if (n == kBreatheTimer) {
        breathing = 1;
    } else if (n == kCheckTimer) {
        // A registered player stays in the hub; anyone else gets the message and is moved to the
        // leaderboard room.
        if (registered_id()) return;
        play_click(g);
        message(g, kMsgRegisterFirst);
        g.goto_room(kLeaderboardRoom);
    } else if (n == kGoTimer) {
        play_click(g);
        g.goto_room(kSearchRoom);
    }
}

// The account load may answer after the hub is up (always so on the first
// visit after a start), so the offer follows the flag rather than keeping
// what it read at creation.
void HubRivalSearchButton::follow_base_flag() {
    const int now = cite_creat_cite == 1 ? 1 : 0;
    // This runs on every step. Without the early return the 20-step timer would be set anew each
    // time and the breathing would not start.
    if (now == offered) return;
    offered = now;
    set_sprite(offered ? "serch_sp_cite" : "manov_sp");
    if (offered) {
        timer_set(kBreatheTimer, 20);
    } else {
        // The offer may be withdrawn before the timer fires or in the middle of a fade, so the
        // timer, the flag and the alpha are all put back.
        timer_cancel(kBreatheTimer);
        breathing = 0;
        image_alpha = 1;
    }
}

void HubRivalSearchButton::on_step() {
    follow_base_flag();
    if (breathing) breathe(*this, pulse);
}

void HubRivalSearchButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || e.finger != 0) return;
    if (!offered) return message(game(), kMsgBuildBaseFirst);
    // Further presses during the three-step wait do not push the room change back.
    if (!timer_running(kGoTimer)) timer_set(kGoTimer, 3);
}

void HubRivalSearchButton::fields(FieldVisitor& v) { v("offered", offered)("breathing", breathing)("pulse", pulse); }

// ---- the find-rival button and the rival card ----------------------------------

void FindRivalButton::on_create() {
    Game& g = game();
    if (profile_name.is_text() && !profile_name.text().empty() && registered_id()) {
        UpdateDataRequest stats;  // its answer is not read here
        send_update_data(g, stats);
    }
    // Entering with a new button forgets the previous rival. The avatar gets -1 because 0 is a
    // valid picture; on_draw takes -1 as the sign to draw no card.
    cite_save_load = 0;
    user_id_attaker = 0;
    avartar_id_attaker = -1;
    rewer_attaker = 0;
    name_attaker = 0;
    darajeh_attaker = 0;
    cup_attaker = 0;
}

void FindRivalButton::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Release && e.finger == 0) search();
}

void FindRivalButton::search() {
    Game& g = game();
    // The search is priced at 100 and asked for only when the balance pays
    // it: a lower balance would go below zero when the rival arrives.
    if (coin1.number() < kRivalSearchPrice) return message(g, kMsgTooFewCoins);
    play_click(g);
    image_xscale = image_yscale = kSearchingScale;
    // The balance is sent as it stands; the price is taken off in on_async, and only for a new,
    // readable rival.
    request = send_request(g, "FindRival", {{"UserId", user_idd}, {"Coins", coin1}});
}

void FindRivalButton::on_async(const AsyncEvent& e) {
    auto rows = answered_rows(e, request, "FindRival");
    if (!rows) return;
    image_xscale = image_yscale = 1;
    if (rows->empty()) return;
    auto rival = read_rival_row(rows->front());
    // The same rival again costs nothing and changes nothing.
    if (!rival || same_text(name_attaker, rival->name)) return;
    take_rival(*rival);
    // The charge comes when a rival arrives; whatever the balance did while
    // the search was out, it stops at zero.
    coin1 = std::max(0.0, coin1.number() - kRivalSearchPrice);
    write_coin_wallet(game(), {.counter = 0});
}

void FindRivalButton::on_draw() {
    draw_self();
    if (avartar_id_attaker.is_none() || darajeh_attaker.is_none() || avartar_id_attaker.number() == -1) return;
    draw_card();
}

// Every part is placed relative to the card's top centre, so the card moves with the button.
void FindRivalButton::draw_card() {
    Game& g = game();
    const double cx = x, top = y + 46;
    g.draw_sprite(g.sprite_index("rival_card_sp"), 0, cx, top);
    // Each picture only with a frame it has.
    const int avatar = g.sprite_index("profile_sprite");
    const double a = avartar_id_attaker.number();
    // Frames count from 0: with 73 frames, avatar 73 passes the row check but is skipped here, as
    // the last frame is 72.
    if (avatar >= 0 && a >= 0 && a < frames_of(g, avatar))
        g.draw_sprite_ext(avatar, a, cx - 140, top + 10, 0.8, 0.8, 0, colors::white, 1);
    const int insignia = g.sprite_index("rank_insignia_sp");
    const double d = darajeh_attaker.number();
    if (insignia >= 0 && d >= 0 && d < frames_of(g, insignia))
        g.draw_sprite_ext(insignia, d, cx - 28, top + 40, 0.7, 0.7, 0, colors::white, 1);
    const double medals = cup_attaker.number();
    g.draw_sprite(g.sprite_index("cup_def_sp771"), medal_cup_tier(medals), cx + 110, top + 40);
    g.font = g.font_index("fnt_ui_bold_small");
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    // Drawn after the cup at the same point, so the medal count lies on top of it.
    sc_print(g, cx + 110, top + 40, Value(medals).text(), colors::white, 1, colors::black, 1, 0, 1);
    g.font = g.font_index("font_draw_pro");
    const std::string name = name_attaker.is_text() ? name_attaker.text() : std::string();
    sc_print(g, cx + 20, top + 82, name, colors::white, 1, colors::black, 1, 0, 1);
    g.font = g.font_index("coin_draw_butt1");
    sc_print(g, cx + 20, top + 106, "$ " + Value(rewer_attaker.number()).text(), Color{0xf2, 0xc1, 0x4e}, 1,
             colors::black, 1, 0, 1);
    // The alignment belongs to the game, not to this button; left centred, it would shift text
    // drawn later that relies on left and top.
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

// ---- the friend war -----------------------------------------------------------

void FriendWarButton::on_begin_step() {
    // The button has no video test of its own: it shows only while the mark exists and is visible.
    Instance* m = game().first(kinds::kFriendVideoMark);
    visible = m && m->visible;
}

void FriendWarButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release || e.finger != 0) return;
    Game& g = game();
    play_click(g);
    AdsController* ads = AdsController::find(g);
    if (!ads) return;
    if (ads->rewarded_loaded == 1) rev_coin = 0;
    AdsController::show_rewarded(g);
}

void FriendWarButton::on_async(const AsyncEvent& e) {
    if (e.kind == AsyncEvent::Kind::Dialog) {
        auto id = e.data.find("id");
        if (prompt_id == kNoRequest || id == e.data.end() || id->second.number() != prompt_id) return;
        // Cleared before the status is looked at, so a cancelled prompt is finished as well and no
        // answer is taken twice.
        prompt_id = kNoRequest;
        auto status = e.data.find("status");
        auto result = e.data.find("result");
        if (status == e.data.end() || status->second.number() != 1 || result == e.data.end()) return;
        typed(result->second.text());
        return;
    }
    // `getname` may come from typed() or from the revenge list. A newer look-up overwrites it, and
    // the older answer then no longer matches.
    auto rows = answered_rows(e, getname, "FindFriend");
    if (!rows || rows->empty()) return;
    // No name test and no charge here: a friend or a revenge rival is free.
    if (auto rival = read_rival_row(rows->front())) take_rival(*rival);
}

void FriendWarButton::typed(const std::string& name) {
    Game& g = game();
    if (same_text(name_attaker, name)) return message(g, kMsgAnotherName);
    // Blank input is dropped without a message, but only these three forms; three spaces would be
    // sent as a name.
    if (name.empty() || name == " " || name == "  ") return;
    // No player's name is this long; the server would only refuse it.
    if (name.size() > kMaxName) return;
    getname = send_request(g, "FindFriendName", {{"Name", name}});
}

void FriendWarButton::fields(FieldVisitor& v) {
    TextPromptOwner::fields(v);
    v("getname", getname);
}

void FriendVideoMark::on_create() {
    visible = false;
    image_speed = 0.5;
    Game& g = game();
    if (AdsController* c = AdsController::find(g)) g.ads().load_rewarded(c->rewarded_id);
}

void FriendVideoMark::on_begin_step() {
    AdsController* c = AdsController::find(game());
    // The friend-war button copies this flag in its own begin step, so depending on which runs
    // first it may follow one step later.
    visible = c && c->rewarded_loaded == 1;
}

// ---- the attack button --------------------------------------------------------

void AttackButton::on_create() { image_alpha = kDimAlpha; }

// The alpha doubles as the enabled state: it is exactly 1 or 0.5, and on_touch accepts only 1.
void AttackButton::on_step() { image_alpha = rival_loaded() ? 1 : kDimAlpha; }

void AttackButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release || e.finger != 0) return;
    // The rival is tested again because the alpha dates from the last step and the globals may
    // have changed since.
    if (image_alpha != 1 || !rival_loaded()) return;
    Game& g = game();
    play_click(g);
    // Created at the button's own position, which VersusScreen::give_up uses to put a new attack
    // button back in the same place.
    g.create(x, y, kinds::kVersusScreen);
    // One visit to the room starts at most one war.
    destroy();
}

}  // namespace sortie
