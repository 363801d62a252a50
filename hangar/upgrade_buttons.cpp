#include "hangar/upgrade_buttons.hpp"

#include "engine/game.hpp"
#include "hangar/panels.hpp"
#include "shell/kinds.hpp"
#include "shell/save_files.hpp"

namespace sortie {

void UpgradeButton::on_create() {
    x = row().x, y = row().y;
    co = 0;
    image_speed = 0;
    image_index = kCannotAfford;
    Game& g = game();
    auto shown = shown_aircraft(g);
    if (!shown) return;
    // A maxed F-5 gets no button of these kinds, and their star stays dark.
    if (row().leaves_maxed_f5 && *shown == kF5 && owned(kF5) &&
        offer(row().kind, kF5, stat_of(held_stats(kF5), row().stat)).state == Offer::State::Maxed) {
        destroy();
        return;
    }
    if (!owned(*shown)) {
        *row().progress = 0;
        destroy();
    }
}

void UpgradeButton::on_timer(int n) {
    // The reload of a purchase runs before the next purchase step of a press
    // that falls in the same frame.
    if (n == kReloadTimer) create_loader_if_none(game());
    if (n == kPurchaseTimer) purchase_step();
}

bool UpgradeButton::apply_rules() {
    Game& g = game();
    const UpgradeRow& r = row();
    auto shown = shown_aircraft(g);
    if (!shown) {
        image_index = coin1.number() >= co ? kAfford : kCannotAfford;
        return true;
    }
    if (!owned(*shown)) {
        *r.progress = 0;
        destroy();
        return false;
    }
    if (r.skips_cobra && *shown == kCobra) {
        destroy();
        return false;
    }
    const Offer o = offer(r.kind, *shown, stat_of(held_stats(*shown), r.stat));
    *r.progress = o.progress;
    switch (o.state) {
        case Offer::State::Priced:
            co = o.price;
            image_index = coin1.number() >= co ? kAfford : kCannotAfford;
            break;
        // A count the schedule does not list sells nothing, so it looks like the end of the line.
        case Offer::State::Maxed:
        case Offer::State::NotSold: image_index = kMaxed; break;
    }
    return true;
}

void UpgradeButton::on_step() { apply_rules(); }

void UpgradeButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || static_cast<int>(image_index) == kMaxed) return;
    // Presses less than three frames apart make one purchase.
    timer_set(kPurchaseTimer, kDelay);
    lift_icon(game(), row().icon, true);
}

void UpgradeButton::purchase_step() {
    Game& g = game();
    const UpgradeRow& r = row();
    lift_icon(g, r.icon, false);
    auto shown = shown_aircraft(g);
    if (!shown || !owned(*shown)) return;
    const int i = *shown;
    // The record on disk, not the globals: a raise saved a moment ago by this
    // or another button is there before the reload has brought it in, so no
    // purchase writes over it, and the raise is charged at its own price.
    const Stats before = saved_stats(g.store(), i);
    const Offer o = offer(r.kind, i, stat_of(before, r.stat));
    if (o.state != Offer::State::Priced) return;
    if (coin1.number() < o.price) {
        coin_shortage(g);
        return;
    }
    coin1 = coin1.number() - o.price;
    coin2 = coin2.number() - 3;
    Stats after = before;
    stat_of(after, r.stat) += r.raise;
    {
        // The coins and the raise land together or not at all.
        FileStore::Together purchase(g.store());
        write_coin_wallet(g, {.coins = coin1.number()});
        save_aircraft_record(g.store(), i, after, before.bombs);
    }
    play_hangar_sound(g, "click_sound");
    g.destroy_all(kinds::kStateLoader);
    timer_set(kReloadTimer, kDelay);
    // The reload belongs to the purchase, even if this button leaves first.
    state_reload_later(g, kDelay);
}

void UpgradeButton::on_draw() {
    Game& g = game();
    draw_self();
    if (static_cast<int>(image_index) == kMaxed) return;
    g.font = g.font_index("fnt_level");
    g.colour = static_cast<int>(image_index) == kAfford ? Color{242, 193, 78} : Color{200, 120, 100};
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.draw_text(row().price_x, row().price_y, "$ " + number_text(co));
    g.colour = colors::white;
}

void UpgradeButton::fields(FieldVisitor& v) { v("co", co); }

}  // namespace sortie
