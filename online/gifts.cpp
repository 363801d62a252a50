/*
 * Hands out free coins in three ways: the daily gift, the wheel it opens, and gift codes. The two
 * server buttons keep the id of each request and react only to the reply that carries it; while a
 * claim or a code is on its way they are persistent, so the reply still finds them after a room
 * change. The wheel runs on a chain of timers from free turning through slow ticks to reading the
 * sector, paying and leaving. Winnings from the wheel and from codes go into `coin1` and are saved
 * at once.
 */
#include "online/gifts.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "online/kinds.hpp"
#include "online/rankings.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/startup.hpp"

namespace sortie {

namespace {

constexpr const char* kServerTrouble = "Problem connecting to server";
constexpr const char* kOffline = "The internet is down";
constexpr const char* kRotationSound = "disk_rot_sound";

// An id that is none and an id of 0 both count as no account.
bool has_user_id() { return !user_idd.is_none() && user_idd.number() != 0; }
bool registered() { return profile_name.is_text() && !profile_name.text().empty() && has_user_id(); }

// The final reply to the kept request, answered or failed.
bool reply_to(const AsyncEvent& e, int kept) {
    // With no request kept nothing matches, so an idle button ignores replies meant for others.
    if (e.kind != AsyncEvent::Kind::Http || kept == kNoRequest) return false;
    auto id = e.data.find("id");
    return id != e.data.end() && id->second.is_real() && id->second.real() == kept;
}

// "Return" as a whole number, when it is one.
std::optional<double> whole_return(const Value& v) {
    // 2.5, NaN and infinity give nothing, but a negative whole number passes, so callers check the
    // sign themselves.
    if (!v.is_numeric()) return std::nullopt;
    const double d = v.number();
    if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    return d;
}

// The remainder keeps the sign in C++, hence the second step: -30 gives -30, then 330; 390 gives
// 30.
int wrap_direction(int dir) { return ((dir % 360) + 360) % 360; }

}  // namespace

const WheelSector& wheel_sector(int direction) {
    const int d = wrap_direction(direction);
    for (const auto& s : kWheelSectors)
        if (s.direction == d) return s;
    // A direction between sectors, such as 45, falls back to sector 0, which pays nothing.
    return kWheelSectors.front();
}

// The codes are tested before the range because they look like amounts: 0 is a wrong code and 2
// means nothing granted, so a grant of 2 coins cannot be expressed, while 1 is one coin. The limit
// itself is still accepted; one coin more is unusable.
GiftOutcome read_gift_return(const Value& ret) {
    auto n = whole_return(ret);
    if (!n) return {};
    if (*n == 0) return {GiftAnswer::Wrong, 0};
    if (*n == 2 || *n == kNoRequest) return {GiftAnswer::Nothing, 0};
    // A code grants coins; a negative or outsized grant is no answer the
    // server gives, so it is not taken.
    if (*n < 0 || *n > kGiftCoinsMax) return {};
    return {GiftAnswer::Coins, *n};
}

// ---- the daily-gift button -----------------------------------------------------

void DailyGiftButton::on_create() { timer_set(kCheckTimer, kCheckDelay); }

void DailyGiftButton::on_timer(int n) {
    Game& g = game();
    if (n == kCheckTimer) {
        if (connectivity_probe(g) && registered()) data = send_request(g, "DailyGift", {{"UserId", user_idd}});
        return;
    }
    if (n != kTapTimer) return;
    play_click(g);
    visible = false;
    claim = send_request(g, "getDailyGift", {{"UserId", user_idd}});
    // Should the player leave before the answer, the claim goes along.
    persistent = true;
    show_loading_overlay(g, 0, 0);
}

void DailyGiftButton::on_touch(const TouchEvent& e) {
    // The button stays visible during the short tap delay, so the timer check keeps a second
    // release from starting the delay again. After that the kept claim id blocks further taps.
    if (e.type != TouchEvent::Type::Release || !visible || claim != kNoRequest || timer_running(kTapTimer)) return;
    timer_set(kTapTimer, kTapDelay);
}

void DailyGiftButton::show_with_battle_button(bool shown) {
    visible = shown;
    offer_gift_battle(game(), shown);
}

void DailyGiftButton::on_async(const AsyncEvent& e) {
    Game& g = game();
    if (reply_to(e, data)) {
        auto rows = answered_rows(e, data, "DailyGift");
        // Cleared after `answered_rows` has used it, and before the early return, so a failed
        // check ends the wait too.
        data = kNoRequest;
        // Asked in the background: no answer leaves the button hidden.
        if (!rows) return;
        // 1 shows the button and the gift battle, 0 hides both; other answers leave them as they
        // were.
        auto ret = whole_return(row0_field(*rows, "Return"));
        if (ret && *ret == 1) show_with_battle_button(true);
        else if (ret && *ret == 0) show_with_battle_button(false);
        return;
    }
    if (!reply_to(e, claim)) return;
    auto rows = answered_rows(e, claim, "getDailyGift");
    // The overlay goes before the answer is judged, so neither outcome leaves it standing.
    g.destroy_all(kinds::kLoadingOverlay);
    claim = kNoRequest;
    auto ret = rows ? whole_return(row0_field(*rows, "Return")) : std::nullopt;
    if (ret && *ret == 1) {
        // Claimed: the wheel pays it. The button goes once the wheel's room
        // has started.
        go_to_room(g, kWheelRoom);
        return;
    }
    g.dialogs().message(kServerTrouble);
    end_claim();
    // `end_claim()` may just have destroyed the button, so it is shown again only if it still
    // exists in its own room.
    if (exists() && !away) visible = true;  // the gift is still there to take
}

void DailyGiftButton::end_claim() {
    persistent = false;
    if (away) destroy();
}

void DailyGiftButton::on_room_start() {
    Game& g = game();
    // Persistent with no claim open means the claim was granted and the player has reached the
    // wheel: the button's work is done.
    if (g.room_name() == kWheelRoom && persistent && claim == kNoRequest) {
        destroy();
        return;
    }
    // Only a button carried over with its claim still open gets here. It stays hidden, and the new
    // room needs an overlay of its own.
    if (claim != kNoRequest) {
        away = true;
        visible = false;
        show_loading_overlay(g, 0, 0);
    }
}

void DailyGiftButton::fields(FieldVisitor& v) { v("data", data)("claim", claim)("away", away); }

// ---- the wheel of fortune ------------------------------------------------------

int WheelSpinButton::disc_direction() const {
    Instance* disc = game().first(kinds::kWheelDisc);
    // Rounded before wrapping, so 359.6 becomes 360 and then 0.
    return disc ? wrap_direction(static_cast<int>(std::lround(disc->direction()))) : 0;
}

void WheelSpinButton::turn_disc(double gain) {
    Game& g = game();
    if (Instance* disc = g.first(kinds::kWheelDisc)) {
        // Each call moves the disc by one sector, 330 going on to 0. `direction` is what the
        // sector is read from and `image_angle` is what is seen, so both must be set together.
        const int dir = wrap_direction(disc_direction() + 30);
        disc->set_direction(dir);
        disc->image_angle = dir;
    }
    // The slow phase asks for the volume less 0.3, which at a volume of 0.2 would be negative; it
    // is held at 0.
    if (!g.sound_playing(kRotationSound)) g.play_sound(kRotationSound, false, 1, std::max(0.0, gain));
}

void WheelSpinButton::on_create() { timer_set(kFadeStart, kFadeDelay); }

void WheelSpinButton::start_spin() {
    Game& g = game();
    play_click(g);
    g.create(kFlashX, kFlashY, kinds::kRadialFlash);
    // Two timers run side by side: `kTurn` keeps the disc moving while `kFreeSpin` counts down to
    // the draw of the stop.
    timer_set(kFreeSpin, static_cast<double>(g.random().integer(kFreeSpinMin, kFreeSpinMax)));
    timer_set(kTurn, kTurnPause);
}

void WheelSpinButton::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Release && d == 0) start_spin();
}

void WheelSpinButton::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kFadeStart: fading = true; break;
        case kFreeSpin: {
            d = 1;
            // A favoured stop comes up with 0.3 / 5 + 0.7 / 12, about 11.8 %, since the even draw
            // can hit it too; each other sector has 0.7 / 12, about 5.8 %. Spin-again at 240 is
            // among the favoured ones.
            if (g.random().real(1.0) < kWheelFavouredChance)
                a = kWheelFavouredStops[static_cast<std::size_t>(g.random().integer(0, kWheelFavouredStops.size() - 1))];
            else
                a = kWheelSectors[static_cast<std::size_t>(g.random().integer(0, kWheelSectors.size() - 1))].direction;
            timer_set(kSlowTick, 1);
            break;
        }
        case kTurn:
            // The free turning ends at its first tick after the stop draw.
            if (d != 0) break;
            turn_disc(sound_vulom.number());
            timer_set(kTurn, 1);
            break;
        case kSlowTick:
            // `rt` is the pause before the next slow tick. From 1 it goes to 2, 3 and 4 and stays
            // there, so the disc visibly slows down.
            if (rt < kSlowTickMax) ++rt;
            // The disc moves on sector by sector until it stands on the drawn stop, at most 11
            // moves. It must stand on a multiple of 30 to begin with, as steps of 30 have to meet
            // `a` exactly.
            if (disc_direction() != a) {
                turn_disc(sound_vulom.number() - 0.3);
                timer_set(kSlowTick, rt);
            } else {
                timer_set(kRead, kReadDelay);
            }
            break;
        case kRead: {
            const WheelSector& s = wheel_sector(disc_direction());
            co = s.coins;
            // Spin-again sets no pay timer, so `pres` and `eend` stay 0, and clearing `d` lets a
            // tap start the wheel again. In every other sector `d` stays 1 and the wheel is
            // finished.
            if (s.again) {
                co = 0;
                d = 0;
            } else {
                timer_set(kPay, kPayDelay);
            }
            break;
        }
        case kPay:
            // From here on `on_step` silences the turning sound. A sector worth 0 takes this path
            // as well, because `kOver` is what opens the way out.
            pres = 1;
            play_at_sound_volume(g, "coin_many");
            coin1 = coin1.number() + co;
            write_coin_wallet(g);
            timer_set(kOver, kOverDelay);
            break;
        case kOver: eend = 1; break;
        default: break;
    }
}

void WheelSpinButton::on_step() {
    Game& g = game();
    // The button pulses: 0.01 a step takes about 100 steps from full to clear and as many back.
    // Alpha is clamped at each end before the direction turns.
    if (fading) {
        image_alpha += fade_step;
        if (image_alpha <= 0) image_alpha = 0, fade_step = 0.01;
        if (image_alpha >= 1) image_alpha = 1, fade_step = -0.01;
    }
    if (pres) g.stop_sound(kRotationSound);
    if (eend) {
        // A finger already held down counts too; the loop stops at the first one, so the room
        // change is asked for once in a step.
        for (int f = 0; f < kTouchPoints; ++f)
            if (g.touch_held(f)) {
                go_to_room(g, kMainMenuRoom);
                break;
            }
    }
}

void WheelSpinButton::on_room_end() { game().stop_sound(kRotationSound); }

void WheelSpinButton::fields(FieldVisitor& v) { v("d", d)("rt", rt)("a", a)("co", co)("pres", pres)("eend", eend); }

// ---- the gift-code button ------------------------------------------------------

void GiftCodeButton::on_create() {
    ui = div_scrip(game());
    if (!has_user_id()) visible = false;
}

void GiftCodeButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || away || !has_user_id()) return;
    if (gt2 != kNoRequest || dialog != kNoRequest) return;  // one code at a time
    Game& g = game();
    // Checked before the prompt, so the player does not type a code that cannot be sent.
    if (!connectivity_probe(g)) {
        g.dialogs().message(kOffline);
        return;
    }
    dialog = g.dialogs().get_string(kGiftCodePrompt, "");
}

void GiftCodeButton::on_async(const AsyncEvent& e) {
    Game& g = game();
    if (e.kind == AsyncEvent::Kind::Dialog && dialog != kNoRequest) {
        auto id = e.data.find("id");
        if (id == e.data.end() || !id->second.is_real() || id->second.real() != dialog) return;
        // Cleared before the status is looked at, so a cancelled prompt frees the button for the
        // next try.
        dialog = kNoRequest;
        auto status = e.data.find("status");
        // "cancel" sends nothing; "ok" sends whatever was typed, nothing too.
        if (status == e.data.end() || status->second.number() != 1) return;
        auto result = e.data.find("result");
        const std::string code = result == e.data.end() ? std::string() : result->second.text();
        gt2 = send_request(g, "gift", {{"UserId", user_idd}, {"GiftCode", code}});
        // From here the button has to outlive its room, since this instance holds the only id by
        // which the answer is recognised.
        persistent = true;
        show_loading_overlay(g, 0, 0);
        return;
    }
    if (reply_to(e, gt2)) take_answer(e);
}

void GiftCodeButton::take_answer(const AsyncEvent& e) {
    Game& g = game();
    // Once here the answer counts, online or not: the server has already
    // used the code.
    auto rows = answered_rows(e, gt2, "gift");
    gt2 = kNoRequest;
    g.destroy_all(kinds::kLoadingOverlay);
    persistent = false;
    // Without usable rows the outcome keeps its default, Unusable, and the player gets the
    // connection message instead of silence.
    const GiftOutcome out = rows ? read_gift_return(row0_field(*rows, "Return")) : GiftOutcome{};
    switch (out.kind) {
        case GiftAnswer::Coins:
            coin1 = coin1.number() + out.coins;
            play_at_sound_volume(g, "coin_many");
            write_coin_wallet(g);
            break;
        case GiftAnswer::Wrong: g.dialogs().message(kGiftCodeWrong); break;
        case GiftAnswer::Nothing: break;
        case GiftAnswer::Unusable: g.dialogs().message(kServerTrouble); break;
    }
    // Last, after the coins are saved or the message is shown: a button carried into another room
    // has no place there.
    if (away) destroy();
}

void GiftCodeButton::on_room_start() {
    // No open request means an ordinary room start, and the button stays as `on_create` left it.
    if (gt2 == kNoRequest) return;
    away = true;
    visible = false;
    show_loading_overlay(game(), 0, 0);
}

void GiftCodeButton::fields(FieldVisitor& v) { v("gt2", gt2)("dialog", dialog)("ui", ui)("away", away); }

namespace {

// Drawing order: the own line's band covers rows scrolled under it.
constexpr double kListDepth = 50;
constexpr double kOwnLineDepth = 40;
constexpr double kWheelDepth = 0;
// A lower depth is drawn over a higher one, so the pointer lies on the disc and the buttons on
// both.
constexpr double kPointerDepth = -10;
constexpr double kButtonDepth = -20;

void register_online_gift_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
// The variable's own name becomes its registered name, so renaming one of these variables also
// changes the name it is registered under.
#define G(g) reg.add(#g, &g)
    G(draw_score);
    G(draw_name);
    G(draw_rank);
    G(draw_daraj);
    G(draw_prof);
    G(draw_air);
#undef G
}

}  // namespace

void register_online_gift_types() {
    auto& r = TypeRegistry::get();
    r.add<RankingList>(kinds::kRankingList).depth(kListDepth);
    r.add<OwnRankingLine>(kinds::kOwnRankingLine).depth(kOwnLineDepth);
    // `tab` is bound by reference, so `row(&tab)` gets the address of the table's entry; a copy in
    // the loop would be gone after each pass.
    for (const auto& [type, tab] : kRankingTabs) r.add<RankingTab>(type).row(&tab).depth(kButtonDepth);
    r.add<LoadingIndicator>(kinds::kRankingLoading).depth(kButtonDepth);

    // Hidden until the server says today's gift is there to take.
    r.add<DailyGiftButton>(kinds::kDailyGiftButton).sprite("shans_obj_sp").visible(false).depth(kButtonDepth);
    // A plain type without handlers: the disc moves only when the spin button's `turn_disc` turns
    // it.
    r.add_plain(kinds::kWheelDisc).sprite("charkh_gardon_sp").depth(kWheelDepth);
    r.add_plain(kinds::kWheelPointer).sprite("charkh_pointer_sp").depth(kPointerDepth);
    r.add<WheelSpinButton>(kinds::kWheelSpinButton).sprite("but_charkh_sp").depth(kButtonDepth);
    r.add<GiftCodeButton>(kinds::kGiftCodeButton).sprite("gift_obj_sp").depth(kButtonDepth);
    register_online_gift_globals();
}

}  // namespace sortie
