#include "hangar/speed_buttons.hpp"

#include "engine/game.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/kinds.hpp"
#include "shell/kinds.hpp"
#include "shell/save_files.hpp"

namespace sortie {

std::optional<int> shown_jet(Game& g) {
    auto s = shown_aircraft(g);
    if (s && !kCatalogue[*s].helicopter) return s;
    return std::nullopt;
}

namespace {

double raise_price(int jet, double speed) { return jet == kF4 && approx_eq(speed, 6) ? kF4RaisePrice : 0; }

}  // namespace

void SpeedButton::on_create() {
    image_xscale = 0;
    image_yscale = 1;
    depth = -1;
    x = 679, y = 272;
    Game& g = game();
    // The lowering button comes with the raise button.
    if (step_by() > 0 && !g.exists(kinds::kSpeedDownButton)) g.create(x, y, kinds::kSpeedDownButton);
    presence_rules();
}

bool SpeedButton::presence_rules() {
    auto jet = shown_jet(game());
    if (!jet) return true;
    const double speed = held_stats(*jet).speed;
    const bool at_end = step_by() > 0 ? approx_ge(speed, kSpeedCeiling[*jet]) : approx_le(speed, kSpeedFloor);
    if (at_end || (*jet != kF5 && !owned(*jet))) {
        destroy();
        return false;
    }
    return true;
}

void SpeedButton::on_timer(int n) {
    if (n == kReloadTimer) create_loader_if_none(game());
    if (n == kActionTimer) action();
}

void SpeedButton::on_step() {
    Game& g = game();
    if (!presence_rules()) return;
    auto jet = shown_jet(g);
    co = jet && step_by() > 0 ? raise_price(*jet, held_stats(*jet).speed) : 0;
    // On a helicopter's panel the buttons stay for the next jet but are not there to press.
    auto shown = shown_aircraft(g);
    visible = !(shown && kCatalogue[*shown].helicopter);
    x = 679, y = 272;
    if (step_by() < 0 && g.exists(kinds::kSpeedUpButton)) x = 657;
    if (!grown) {
        image_xscale = std::min(1.0, image_xscale + 0.1);
        if (image_xscale >= 1) grown = 1;
    } else {
        // This frame shows the pulse's size, and the next a little less: a
        // change made in this frame's timers is drawn at 1.3 first.
        image_xscale = image_yscale = size;
        if (size > 1) size = std::max(1.0, size - 0.1);
    }
}

void SpeedButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || !visible) return;
    // A burst of presses makes one change.
    timer_set(kActionTimer, kDelay);
}

void SpeedButton::action() {
    Game& g = game();
    if (step_by() > 0 && !g.exists(kinds::kSpeedDownButton)) g.create(x, y, kinds::kSpeedDownButton);
    auto jet = shown_jet(g);
    if (!jet) return;
    const int i = *jet;
    sell = i;
    if (i != kF5 && !owned(i)) return;
    // From the record on disk, so a change or an upgrade saved a moment ago
    // is not written over, and the F-4's raise costs what its speed now asks.
    const Stats before = saved_stats(g.store(), i);
    if (step_by() > 0 ? !(before.speed < kSpeedCeiling[i] - kEpsilon) : !(before.speed > kSpeedFloor + kEpsilon)) return;
    const double price = step_by() > 0 ? raise_price(i, before.speed) : 0;
    if (coin1.number() < price) {
        coin_shortage(g);
        return;
    }
    coin1 = coin1.number() - price;
    coin2 = coin2.number() - 3;
    Stats after = before;
    after.speed += step_by();
    {
        // The coins and the new speed land together or not at all.
        FileStore::Together purchase(g.store());
        write_coin_wallet(g, {.coins = coin1.number()});
        save_aircraft_record(g.store(), i, after, before.bombs);
    }
    g.play_sound("click_sound", false, 1, sound_vulom.number());
    size = 1.3;
    g.destroy_all(kinds::kStateLoader);
    timer_set(kReloadTimer, kDelay);
    state_reload_later(g, kDelay);
    if (step_by() < 0 || i == kF5 || i == kF4) {
        for (const auto& r : kCatalogue) g.destroy_all(r.panel);
        if (!g.exists(kinds::kPanelRebuilder)) g.create(x, y, kinds::kPanelRebuilder);
    }
}

void SpeedButton::on_draw() {
    Game& g = game();
    g.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, colors::white, image_alpha);
}

void SpeedButton::fields(FieldVisitor& v) { v("co", co)("size", size); }

}  // namespace sortie
