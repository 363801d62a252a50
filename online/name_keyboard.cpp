/*
 * Runs the rename, from the paid button on the settings panel to the server's verdict on the typed
 * name. The keys work together through two globals: `text`, which character keys lengthen and
 * backspace shortens and draws, and `a_or_s`, which picks the sign each character key shows and
 * types. The confirm key sends `text` to the server and writes it to the profile only when the
 * answer accepts it. The price is taken before the keyboard room opens, not when a name is
 * accepted.
 */
#include "online/name_keyboard.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "online/account.hpp"
#include "online/online_globals.hpp"
#include "online/reply_fields.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/settings_panel.hpp"

namespace sortie {

namespace {

bool tapped_on(const Instance& i, const GestureEvent& e) {
    return e.type == GestureEvent::Type::Tap && point_on(i, e.rx, e.ry);
}

constexpr Color kInk{0x2b, 0x32, 0x38};

}  // namespace

void play_key_click(Game& g, double pitch) {
    SoundHandle h = play_at_sound_volume(g, "key_click");
    g.audio().set_pitch(h, pitch);
}

double key_pitch(Game& g) { return g.random().real(0.5, 1.0); }

// ---- character keys --------------------------------------------------------------

void CharKey::on_create() {
    const CharKeyRow& r = type().data<CharKeyRow>();
    txt_s = std::string(1, r.lower);
    txt_b = std::string(1, r.upper);
    txt.clear();
    pitch = key_pitch(game());
    // Each character key resets the shared set as it is created, so the keyboard opens on the
    // lower signs.
    a_or_s = 0;
    image_speed = 0;
}

// Refreshed every step, so a tap types the sign drawn on the key: the '1' key types '3' while
// `a_or_s` is 1.
void CharKey::on_step() { txt = a_or_s == 1 ? txt_b : txt_s; }

void CharKey::on_draw() {
    Game& g = game();
    draw_self();
    g.font = g.font_index("fnt_ui_bold_large");
    g.colour = kInk;
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    g.draw_text(x, y - 2, txt);
    // The alignment is state shared through the game, so it is put back for whatever draws next.
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

void CharKey::on_gesture(const GestureEvent& e) {
    if (!tapped_on(*this, e)) return;
    // At 15 characters a tap adds nothing, but the key still clicks.
    if (text.size() < kMaxTypedName) text += txt;
    play_key_click(game(), pitch);
}

void CharKey::fields(FieldVisitor& v) {
    v("txt_s", txt_s);
    v("txt_b", txt_b);
    v("txt", txt);
    v("pitch", pitch);
}

// ---- backspace and display ----------------------------------------------------------

void BackspaceKey::on_create() {
    // Creating this key empties the shared name, so each visit to the keyboard starts blank.
    text.clear();
    image_speed = 0;
}

void BackspaceKey::on_draw() {
    Game& g = game();
    draw_self();
    g.font = g.font_index("fnt_ui_bold_large");
    g.colour = colors::white;
    g.halign = HAlign::Left;
    g.valign = VAlign::Middle;
    // The text sits in the display's field, left of the backspace arrow.
    g.draw_text(bbox().left + 26, y, text);
    g.valign = VAlign::Top;
}

void BackspaceKey::on_gesture(const GestureEvent& e) {
    if (!tapped_on(*this, e)) return;
    if (!text.empty()) text.pop_back();
    play_key_click(game(), key_pitch(game()));
}

void SetKey::on_gesture(const GestureEvent& e) {
    if (!tapped_on(*this, e)) return;
    a_or_s = type().data<SetKeyRow>().set;
    play_key_click(game(), key_pitch(game()));
}

// ---- confirm ------------------------------------------------------------------------

void ConfirmNameKey::on_gesture(const GestureEvent& e) {
    if (!tapped_on(*this, e) || locked) return;
    Game& g = game();
    request = send_request(g, "UpdateName", {{"Name", text}, {"UserId", user_idd}});
    play_key_click(g, key_pitch(g));
    // Further taps are ignored for 20 frames, whether or not an answer has come by then.
    locked = true;
    timer_set(kLockTimer, kLockFrames);
    // An empty name gets no answer worth waiting for.
    waiting = !text.empty();
    if (waiting) show_wait(g);
}

void ConfirmNameKey::on_timer(int n) {
    if (n == kLockTimer) locked = false;
}

void ConfirmNameKey::on_async(const AsyncEvent& e) {
    if (request == kNoRequest || e.kind != AsyncEvent::Kind::Http) return;
    Game& g = game();
    if (failed_reply(e, request)) {
        // `waiting` is false for an empty name, so its failure passes without a message.
        if (waiting) {
            end_wait(g);
            g.dialogs().message(kMsgNoServer);
        }
        waiting = false;
        return;
    }
    auto rows = answered_rows(e, request, "UpdateName");
    if (!rows) return;
    if (waiting) end_wait(g);
    waiting = false;
    if (text.empty() || !connectivity_probe(g)) return;
    // Only 1 and 0 are acted on; a missing or other value ends the wait and changes nothing.
    auto ret = row_whole(row0_field(*rows, "Return"), -1'000'000, 1'000'000);
    if (!ret) return;
    if (*ret == 1) {
        write_profile_name(g.store(), text);
        g.dialogs().message("Rename successful !!!");
        go_to_room(g, kMainMenuRoom);
    } else if (*ret == 0) {
        g.dialogs().message("Please choose another name");
    }
}

void ConfirmNameKey::fields(FieldVisitor& v) {
    v("request", request);
    v("locked", locked);
    v("waiting", waiting);
}

// ---- the settings panel's buttons ------------------------------------------------------

void PanelBuyButton::on_create() {
    image_speed = 0;
    timer_set(kPulseTimer, kPulseDelay);
}

void PanelBuyButton::on_step() {
    // Placed anew each step, so the button follows the panel if it moves.
    const Point c = panel_centre(game());
    x = c.x + dx();
    y = c.y + dy();
    if (!pulsing) return;
    // At 0.01 a step, a full fade between 1 and 0 takes about 100 steps; the clamps below turn it
    // round at each end.
    image_alpha += pulse_dir * kPulseStep;
    if (image_alpha <= 0) image_alpha = 0, pulse_dir = 1;
    if (image_alpha >= 1) image_alpha = 1, pulse_dir = -1;
}

void PanelBuyButton::on_timer(int n) {
    if (n == kPulseTimer) pulsing = 1;
    if (n == kBuyTimer) buy();
}

void PanelBuyButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release || !point_on(*this, e.rx, e.ry)) return;
    play_click(game());
    timer_set(kBuyTimer, kBuyDelay);
}

void PanelBuyButton::fields(FieldVisitor& v) {
    v("pulsing", pulsing);
    v("pulse_dir", pulse_dir);
}

void RenameButton::buy() {
    Game& g = game();
    if (user_idd.number() == 0) return;
    // Exactly 500 is enough: 620 coins leave 120, while 499 only bring up the notice.
    if (coin1.number() >= kRenamePrice) {
        coin1 = coin1.number() - kRenamePrice;
        coin2 = coin2.number() - kRenameCounter;
        write_coin_wallet(g);
        g.goto_room("room_kebord");
    } else {
        show_coin_notice(g, x, y);
    }
}

}  // namespace sortie
