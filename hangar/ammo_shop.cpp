/*
 * Sells ammunition for coins. A release on a buy button checks only the cap and the arming, then
 * starts a one-frame timer; when that expires, the price is checked, the coins are taken, count
 * and price go up and the wallet is written. Buttons and frames reach counts and prices through
 * pointers in their table rows, so the drawing code reads the current values each time.
 */
#include "hangar/ammo_shop.hpp"

#include "engine/game.hpp"
#include "hangar/catalogue.hpp"
#include "shell/save_files.hpp"

namespace sortie {

void AmmoBuyButton::on_create() {
    armed = 0;
    timer_set(kArmTimer, kArmFrames);
    // Without base_creation, creating the button again drops the price back to first_price,
    // undoing the steps added by purchases.
    if (row().base_creation) {
        co_hda = 220;
        co_bom_a = 150;
        co_ract = 100;
    } else {
        *row().price = row().first_price;
    }
    image_speed = 0;
    image_index = kNormal;
}

void AmmoBuyButton::on_timer(int n) {
    Game& g = game();
    const AmmoRow& r = row();
    if (n == kArmTimer) armed = 1;
    if (n != kBuyTimer) return;
    image_xscale = image_yscale = 1;
    image_index = kNormal;
    if (coin1.number() < *r.price) {
        coin_shortage(g);
        return;
    }
    *r.count += 1;
    // Charged before the price rises: at a price of 100, 250 coins become 150, and only the next
    // unit costs more.
    coin1 = coin1.number() - *r.price;
    *r.price += kAmmoPriceStep;
    coin2 = coin2.number() - 3;
    write_coin_wallet(g, {.coins = coin1.number()});
}

void AmmoBuyButton::on_step() {
    // Too few coins override the pressed picture, yet a release still starts the timer, which
    // reports the shortage.
    if (coin1.number() < *row().price) image_index = kUnavailable;
}

void AmmoBuyButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release) return;
    const AmmoRow& r = row();
    // Tested before the arming, so a full count shows as unavailable from the start.
    if (!(*r.count < r.cap)) {
        image_index = kUnavailable;
        return;
    }
    if (!armed) return;
    image_index = kPressed;
    play_hangar_sound(game(), "click_sound");
    image_xscale = image_yscale = 1.2;
    // Two releases in one frame still buy one: the purchase is the timer's.
    timer_set(kBuyTimer, 1);
}

void AmmoBuyButton::fields(FieldVisitor& v) { v("armed", armed); }

void AmmoFrame::on_create() {
    Game& g = game();
    const AmmoFrameRow& r = row();
    *r.count = 0;
    // If the icon already exists, this frame makes none and on_step has nothing to move.
    if (!g.exists(r.icon)) icon = g.create(x, y, r.icon);
}

void AmmoFrame::on_step() {
    if (Instance* i = icon.get()) i->x = row().icon_x, i->y = row().icon_y;
}

void AmmoFrame::on_draw() {
    Game& g = game();
    const AmmoFrameRow& r = row();
    draw_self();
    g.font = g.font_index("font_sample");
    g.colour = colors::white;
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.draw_text(r.caption_x, r.caption_y, r.caption);
    g.colour = Color{242, 193, 78};
    g.draw_text(r.price_x, r.price_y, r.price_prefix + number_text(*r.price));
    g.colour = colors::white;
    g.draw_text(r.count_x, r.count_y, number_text(*r.count));
}

void RocketFrame::on_create() { number_rackt_temp = 0; }

void RocketFrame::on_draw() {
    Game& g = game();
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.font = g.font_index("coin_draw_butt1");
    g.colour = Color{242, 193, 78};
    // Columns follow the order of kAmmo's first four rows.
    const double price_x[4] = {104, 265, 421, 584};
    const double count_x[4] = {119, 276, 433, 588};
    // The row keeps its shape and goes where its room places the frame: a
    // frame at (0, 0) draws it where the shop screen has it.
    for (int k = 0; k < 4; ++k) g.draw_text(x + price_x[k], y + 165, "$" + number_text(*kAmmo[k].price));
    g.font = g.font_index("Font_sp2");
    g.colour = colors::white;
    for (int k = 0; k < 4; ++k) g.draw_text(x + count_x[k], y + 276, number_text(*kAmmo[k].count));
}

}  // namespace sortie
