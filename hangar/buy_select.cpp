/*
 * Runs the two buttons tied to the shown aircraft: one buys it, the other makes it the one flown.
 * Both find the aircraft through its panel on every step and destroy themselves, backdrop
 * included, once the held globals show that they no longer apply. A successful press writes its
 * result to the save store, drops the state loader and restarts the room, so that the hangar opens
 * again on the saved state.
 */
#include "hangar/buy_select.hpp"

#include "engine/game.hpp"
#include "hangar/catalogue.hpp"
#include "hangar/kinds.hpp"
#include "shell/kinds.hpp"
#include "shell/save_files.hpp"

namespace sortie {

// Clamping before turning keeps alpha within 0 and 1; a full fade one way takes about 100 steps.
void Blink::step(double& alpha) {
    if (!on) return;
    alpha += 0.01 * dir;
    if (alpha >= 1) alpha = 1, dir = -1;
    if (alpha <= 0) alpha = 0, dir = 1;
}

namespace {

// An existing backdrop is reused where it stands, so x and y count only when a new one is made.
InstanceRef make_backdrop(Game& g, Kind kind, double x, double y) {
    if (Instance* b = g.first(kind)) return b;
    return g.create(x, y, kind);
}

}  // namespace

// ---- buy -------------------------------------------------------------------------

void AircraftBuyButton::on_create() {
    x = 438, y = 129;
    image_alpha = 0;
    co = 0;
    backdrop = make_backdrop(game(), kinds::kBuyBackdrop, 136, 52);
    timer_set(kBlinkTimer, 5);
}

void AircraftBuyButton::on_destroy() {
    if (Instance* b = backdrop.get()) b->destroy();
}

void AircraftBuyButton::on_timer(int n) {
    if (n == kBlinkTimer) blink.on = 1, blink.dir = 1;
}

void AircraftBuyButton::on_step() {
    blink.step(image_alpha);
    auto shown = shown_aircraft(game());
    if (!shown) return;
    // A price of 0 means not for sale, so co then keeps its last value.
    if (kCatalogue[*shown].price > 0) co = kCatalogue[*shown].price;
    if (owned(*shown)) destroy();
}

void AircraftBuyButton::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Press) purchase();
}

void AircraftBuyButton::purchase() {
    Game& g = game();
    auto shown = shown_aircraft(g);
    if (!shown || kCatalogue[*shown].price <= 0 || owned(*shown)) return;
    const int i = *shown;
    // Two fingers on the button in one frame, or a press before the restart:
    // the record already says owned, and nothing is charged again.
    if (bought || saved_owned(g.store(), i)) return;
    const double price = kCatalogue[i].price;
    // A balance equal to the price is enough. With 25000 coins, the Mirage 2000 at 20000 leaves
    // 5000 in coin1, which the wallet write below then stores.
    if (coin1.number() < price) {
        coin_shortage(g);
        return;
    }
    bought = 1;
    coin1 = coin1.number() - price;
    coin2 = coin2.number() - 3;
    Stats s = saved_stats(g.store(), i);
    // This covers both helicopters. save_aircraft_record() clears cluster bombs by itself only for
    // the Cobra, so the Mi-24 depends on this line.
    if (kCatalogue[i].helicopter) s.cluster = 0;
    {
        // Owned, paid for and selected: one change, whole after any crash.
        FileStore::Together purchase(g.store());
        // The bomb count is passed twice because it also fills "Damage0".
        save_aircraft_record(g.store(), i, s, s.bombs);
        write_coin_wallet(g, {.coins = coin1.number()});
        save_selected_aircraft(g.store(), i);
    }
    play_hangar_sound(g, "buy_sound2_sp");
    g.room_restart();
    // The hangar's room end brings the loader back before the room opens again.
    g.destroy_all(kinds::kStateLoader);
}

void AircraftBuyButton::on_draw() {
    Game& g = game();
    g.draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, colors::white, image_alpha);
    g.font = g.font_index("fnt_level");
    g.colour = Color{242, 193, 78};
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.draw_text(409, 100, "$ " + number_text(co));
    g.colour = colors::white;
}

void AircraftBuyButton::fields(FieldVisitor& v) { v("co", co)("bought", bought); }

// ---- select ----------------------------------------------------------------------

void AircraftSelectButton::on_create() {
    x = 437, y = 112;
    image_speed = 0;
    backdrop = make_backdrop(game(), kinds::kSelectBackdrop, 151, 46);
    timer_set(kBlinkTimer, 10);
}

void AircraftSelectButton::on_destroy() {
    if (Instance* b = backdrop.get()) b->destroy();
}

void AircraftSelectButton::on_timer(int n) {
    Game& g = game();
    // Starts by fading out, whereas the buy button starts at 0 and fades in.
    if (n == kBlinkTimer) blink.on = 1, blink.dir = -1;
    if (n == kRestartTimer) g.room_restart();
}

void AircraftSelectButton::on_step() {
    blink.step(image_alpha);
    auto shown = shown_aircraft(game());
    if (!shown) return;
    // Panels leave existing buttons in place, so this also clears a button left over from the
    // previous aircraft.
    if (approx_eq(air_select.number(), *shown) || !owned(*shown)) destroy();
}

void AircraftSelectButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press) return;
    Game& g = game();
    play_hangar_sound(g, "fx_unlock");
    auto shown = shown_aircraft(g);
    if (!shown) return;
    save_selected_aircraft(g.store(), *shown);
    play_hangar_sound(g, "click_sound");
    // create_loader_if_none() does nothing while a loader exists, so the old one has to go before
    // a new one can be made.
    g.destroy_all(kinds::kStateLoader);
    timer_set(kRestartTimer, 3);
}

void AircraftSelectButton::fields(FieldVisitor& v) { v("blink", blink.on); }

}  // namespace sortie
