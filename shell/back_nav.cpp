/*
 * Takes the player back through the menu rooms and runs the small extras beside that. The back
 * button's touch path goes through a pressed flag and a short timer to go_back, while the back key
 * calls go_back at once; both find the destination from the current room's name. The coin button
 * draws the coin1 balance that the rating star adds to. A link button's row gives its look, which
 * picks both its animation and the event that opens its page.
 */
#include "shell/back_nav.hpp"

#include <algorithm>

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "shell/links.hpp"
#include "shell/menu_common.hpp"
#include "shell/online_pieces.hpp"
#include "shell/room_routes.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/state_loader.hpp"

namespace sortie {

// Going back follows the table, not the path the player took: search leads to the hub, the hub to
// the mode room, and that one, having no row, to the main menu.
std::string_view back_room(std::string_view current) {
    for (const auto& r : kBackTable)
        if (r.room == current) return r.back_to;
    return kMainMenuRoom;
}

void go_back(Game& g) { go_to_room(g, back_room(g.room_name())); }

// ---- back button -----------------------------------------------------------------

void BackButton::on_create() {
    image_speed = 0;
    image_index = 0;
    timer_set(kFadeTimer, 1);
}

void BackButton::on_timer(int n) {
    if (n == kFadeTimer) fading = 1;
    else if (n == kLeaveTimer) go_back(game());
}

void BackButton::on_step() {
    if (fading) {
        // From alpha 1, a hundred steps of 0.01 lead down to 0 and a hundred more back to 1.
        // Setting the exact limit at each turn keeps rounding errors from adding up.
        image_alpha += fade_dir * kFadeStep;
        if (approx_le(image_alpha, 0)) image_alpha = 0, fade_dir = 1;
        else if (approx_ge(image_alpha, 1)) image_alpha = 1, fade_dir = -1;
    }
    image_index = held_on(*this) ? 1 : 0;
}

void BackButton::on_touch(const TouchEvent& e) {
    switch (e.type) {
        case TouchEvent::Type::Press: pressed = 1; image_index = 1; break;
        case TouchEvent::Type::Release:
            // A release counts if a press came first, so a finger that slid here from elsewhere
            // changes nothing.
            if (!pressed) break;
            pressed = 0;
            image_index = 0;
            play_click(game());
            timer_set(kLeaveTimer, kLeaveFrames);
            break;
        // Forgets a press whose finger lifts elsewhere. Where one lift sends both events, Release
        // has to arrive first, or pressed is already 0 and the button does not leave.
        case TouchEvent::Type::GlobalRelease: pressed = 0; image_index = 0; break;
        default: break;
    }
}

void BackButton::on_key(Key key, char32_t) {
    // The phone's back key; this machine's keyboard gives it as Escape, and
    // some platforms report it as backspace.
    if (key == Key::Back || key == Key::Backspace) go_back(game());
}

void BackButton::fields(FieldVisitor& v) { v("fading", fading)("fade_dir", fade_dir)("pressed", pressed); }

// ---- GUI home button ---------------------------------------------------------------

void HomeButton::on_end_step() {
    Game& g = game();
    // The limit is exclusive: a touch at (55, 466) is 18 across and 24 down from the centre,
    // exactly 30 away, and misses. Finger 0 is polled while it is held, so the room changes
    // without waiting for a release.
    if (g.touch_held(0) && geom::point_distance(g.touch_gx(0), g.touch_gy(0), kX, kY) < kRadius)
        go_to_room(g, kMainMenuRoom);
}

void HomeButton::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("gui_home_sp"), 0, kX, kY);
}

// ---- coin button ----------------------------------------------------------------------

void CoinButton::on_create() {
    image_speed = 0;
    image_index = 0;
}

void CoinButton::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Press) {
        image_index = 1;
        play_click(game());
    } else if (e.type == TouchEvent::Type::GlobalRelease) {
        image_index = 0;
    }
}


// Where online play's profile header stands it shows the balance beside this
// button; elsewhere (the hangar) the button shows it, so a screen shows the
// count once.
void CoinButton::on_draw() {
    draw_self();
    Game& g = game();
    if (g.exists(online_piece(OnlinePiece::ProfileHeader))) return;
    int f = g.font_index("fnt_ui_bold_large");
    if (f >= 0) g.font = f;
    g.halign = HAlign::Right;
    g.valign = VAlign::Middle;
    g.colour = Color{242, 193, 78};
    g.draw_text(bbox().left - 8, y, number_text(coin1.number()));
    // These settings belong to the game and outlast this call, so alignment and colour are put
    // back for whatever draws next; the font stays as set.
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.colour = colors::white;
}

// ---- rate-the-game star ------------------------------------------------------------------

void RateGameStar::on_create() {
    depth = kDepth;
    image_speed = 0;
}

void RateGameStar::on_touch(const TouchEvent& e) {
    // An rrank of 0 means the reward is still open; setting it to 1 below shuts out a second
    // payment.
    if (e.type != TouchEvent::Type::Release || !approx_eq(rrank.number(), 0)) return;
    Game& g = game();
    play_click(g);
    // Paid as soon as the page is asked for: whatever happens there is the store's.
    open_link(g, link_settings(g).rating_address());
    write_rating_rewarded(g.store());
    state_reload(g);
    rrank = 1;
    play_at_sound_volume(g, "coin_many");
    // Added after the reload, to the balance the globals hold by then, and before the wallet is
    // written, so the saved sum includes it: 1000 becomes 1250.
    coin1 = coin1.number() + kReward;
    write_coin_wallet(g);
    destroy();
}

// ---- link buttons -----------------------------------------------------------------------

const LinkRow& LinkButton::row() const { return type().data<LinkRow>(); }

void LinkButton::on_create() {
    image_speed = 0;
    if (row().look == LinkLook::Blink) {
        image_alpha = 1;
        timer_set(kTimer, kBlinkFrames);
        return;
    }
    image_alpha = 0;
    phase = Wait;
    timer_set(kTimer, static_cast<double>(game().random().integer(row().first_min, row().first_max)));
}

void LinkButton::on_timer(int n) {
    if (n != kTimer) return;
    if (row().look == LinkLook::Blink) {
        image_alpha = approx_eq(image_alpha, 1) ? 0.5 : 1;
        timer_set(kTimer, kBlinkFrames);
        return;
    }
    // The timer is set on entering Wait or Hold, so it runs out in one of those two; on_step ends
    // the rise and the fall itself.
    phase = phase == Wait ? Rise : Fall;  // a wait ends in a rise, a hold in a fall
}

void LinkButton::on_step() {
    if (row().look != LinkLook::Fade) return;
    Random& rnd = game().random();
    // One cycle is 100 steps up, 10 to 20 held, 100 down and 50 to 200 waiting, so roughly 260 to
    // 420 steps.
    if (phase == Rise) {
        image_alpha = std::min(1.0, image_alpha + kFadeStep);
        if (approx_ge(image_alpha, 1)) {
            image_alpha = 1;
            phase = Hold;
            timer_set(kTimer, static_cast<double>(rnd.integer(10, 20)));
        }
    } else if (phase == Fall) {
        image_alpha = std::max(0.0, image_alpha - kFadeStep);
        if (approx_le(image_alpha, 0)) {
            image_alpha = 0;
            phase = Wait;
            timer_set(kTimer, static_cast<double>(rnd.integer(50, 200)));
        }
    }
}

void LinkButton::open() {
    Game& g = game();
    const LinkSettings& s = link_settings(g);
    switch (row().page) {
        case LinkPage::Photo: open_link(g, s.photo_page); break;
        case LinkPage::PhotoStudio: open_link(g, s.photo_page_studio); break;
        case LinkPage::Microblog: open_link(g, s.microblog_page); break;
        case LinkPage::Web: open_link(g, s.web_page); break;
    }
}

void LinkButton::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Release && row().look == LinkLook::Fade) open();
}

void LinkButton::on_gesture(const GestureEvent& e) {
    // The tap's own point is tested against the button here. A blinking link goes away after one
    // opening, while a fading one stays and can be used again.
    if (e.type != GestureEvent::Type::Tap || row().look != LinkLook::Blink || !point_on(*this, e.rx, e.ry)) return;
    open();
    destroy();
}

void LinkButton::fields(FieldVisitor& v) { v("phase", phase); }

}  // namespace sortie
