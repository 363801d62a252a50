/*
 * Puts one aircraft at a time on the hangar screen and animates what surrounds it. The starter
 * opens the panel of the selected aircraft, and the arrows and the rebuilder replace it later. A
 * new panel creates the buttons it needs, publishes its index in number_air for the arrows, and
 * feeds the held stats to the count icons on every step. Upgrade progress is shared through the
 * pointers in kUpgrades: a departing panel zeroes it and the star indicators turn it into opacity.
 */
#include "hangar/panels.hpp"

#include <cmath>
#include <string>

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/kinds.hpp"
#include "hangar/upgrade_schedules.hpp"
#include "shell/kinds.hpp"
#include "shell/mission_loadout.hpp"
#include "shell/save_files.hpp"

namespace sortie {

// ---- the starter ---------------------------------------------------------------

void HangarStarter::on_create() {
    Game& g = game();
    if (g.room_name() == kHangarRoom) create_panel(g, static_cast<int>(air_select.number()));
}

void HangarStarter::on_room_start() { number_air = air_select.number(); }

void HangarStarter::on_timer(int n) {
    if (n == kReloadTimer) create_loader_if_none(game());
}

void state_reload_later(Game& g, int frames) {
    // The old loader must go first, or create_loader_if_none() would find it when the timer fires
    // and no reload would follow.
    g.destroy_all(kinds::kStateLoader);
    // Outside the hangar room the asking button's own timer is all there is.
    if (Instance* s = g.first(kinds::kHangarStarter)) s->timer_set(HangarStarter::kReloadTimer, frames);
}

// ---- panels ----------------------------------------------------------------------

int AircraftPanel::index() const {
    // The index is the row's distance from the start of kCatalogue, so the type's data must refer
    // to an element of that array and not to a copy. The third row gives 2.
    return static_cast<int>(&type().data<AircraftRow>() - kCatalogue.data());
}

Instance* create_panel(Game& g, int index) {
    // An index outside the catalogue, such as a bad saved selection, shows the F-5. Other panels
    // are left standing, so a caller that replaces one destroys it first.
    if (index < 0 || index >= kAircraftCount) index = 0;
    return g.create(400, 240, kCatalogue[index].panel);
}

void destroy_panels(Game& g) {
    for (const auto& r : kCatalogue) g.destroy_all(r.panel);
}

void AircraftPanel::on_create() {
    Game& g = game();
    play_hangar_sound(g, "open_menou");
    image_alpha = 0;
    // Overrides the position given by create_panel(): the panel starts to the right and slides in.
    x = 600, y = 270;
    timer_set(kFadeTimer, 1);
    timer_set(kIndexTimer, 2);
    timer_set(kBobTimer, 10);
    if (Instance* s = g.create(x, y, kinds::kAircraftShadow)) {
        s->depth = depth + 1;
        if (row().helicopter) s->image_xscale = s->image_yscale = 0.5;
        shadow = s;
    }
    const int i = index();
    const bool own = owned(i);
    auto make = [&](Kind kind) {
        // Buttons may outlive the panel that made them, so only missing ones are created.
        if (!g.exists(kind)) g.create(x, y, kind);
    };
    // An owned aircraft that is already selected gets neither this button nor the buy button.
    if (own && !approx_eq(air_select.number(), i)) make(kinds::kAircraftSelectButton);
    for (const auto& u : kUpgrades) make(u.type);
    if (i != kF5) make(kinds::kSpeedUpButton);
    if (!own) make(kinds::kAircraftBuyButton);
}

void AircraftPanel::on_destroy() {
    Game& g = game();
    if (Instance* s = shadow.get()) s->destroy();
    for (const auto& u : kUpgrades) *u.progress = 0;
    // The mean indicator ignores a mean of 0 and would keep its old opacity, so it is cleared
    // here.
    if (Instance* full = g.first(kinds::kMeanStars)) full->image_alpha = 0;
}

void AircraftPanel::on_timer(int n) {
    if (n == kFadeTimer) fading = 1;
    if (n == kIndexTimer) number_air = index();
    if (n == kBobTimer) bobbing = 1;
}

void AircraftPanel::on_step() {
    Game& g = game();
    Instance* s = shadow.get();
    if (fading && image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.08);
    if (!slid) {
        if (x > 446) {
            // The shadow takes x before the panel moves and so trails by 10. From 600 the panel
            // makes 16 moves and stops at 440, with the shadow at 450.
            if (s) s->x = x;
            x -= 10;
        } else {
            slid = 1;
        }
    }
    if (bobbing) {
        // The first upward pass runs from 270 to 240 in 60 moves of 0.5; after that the panel
        // swings between 240 and 269. The shadow fades as the panel rises and darkens as it sinks.
        // A frame that turns the direction moves nothing.
        if (bob_dir < 0) {
            if (y > 240) {
                y -= 0.5;
                if (s && s->image_alpha > 0) s->image_alpha -= 0.01;
            } else {
                bob_dir = 1;
            }
        } else {
            if (y < 269) {
                y += 0.5;
                if (s && s->image_alpha < 1) s->image_alpha += 0.01;
            } else {
                bob_dir = -1;
            }
        }
    }
    // Read afresh on every step, so the icons follow a reload without the panel being rebuilt.
    const Stats st = held_stats(index());
    auto count = [&](Kind icon, double v) {
        for (Instance* i : g.all(icon))
            if (auto* c = dynamic_cast<CountIcon*>(i)) c->num = v;
    };
    count(kinds::kRocketCountIcon, st.rockets);
    count(kinds::kClusterCountIcon, st.cluster);
    count(kinds::kBombCountIcon, st.bombs);
    count(kinds::kGunCountIcon, st.gun);
    count(kinds::kGuidedCountIcon, st.guided);
}

namespace {

// The title's four-corner gradient, as near as text allows: each letter takes
// the colour of its place across the title, the top and bottom corners mixed.
void draw_title(Game& g, const AircraftRow& r, double alpha) {
    const Color left = r.helicopter ? Color{240, 208, 64} : colors::silver;
    const Color right = color_lerp(Color{96, 200, 96}, colors::white, 0.5);
    g.font = g.font_index("coin_draw_butt");
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    const std::string title = r.title;
    // The minimum of 1 prevents a division by zero when the text has no width.
    const double w = std::max(1.0, g.text_width(title));
    double at = r.title_x;
    for (std::size_t n = 0; n < title.size(); ++n) {
        const std::string ch(1, title[n]);
        // The first letter is purely the left colour. One that begins halfway across the title
        // gets an even mix.
        g.colour = color_lerp(left, right, (at - r.title_x) / w);
        g.alpha = alpha;
        g.draw_text(at, 93, ch);
        at += g.text_width(ch);
    }
    g.alpha = 1;
    g.colour = colors::white;
}

}  // namespace

void AircraftPanel::on_draw() {
    Game& g = game();
    const AircraftRow& r = row();
    g.draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, colors::white, image_alpha);
    // The title waits until the panel is nearly opaque, about eleven fade steps of 0.08.
    if (image_alpha > 0.8) draw_title(g, r, r.helicopter ? 0.7 : 0.6);
    const int i = index();
    if (!owned(i)) return;
    const Stats s = held_stats(i);
    g.font = g.font_index("fnt_level");
    g.colour = colors::white;
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    auto num = [&](double px, double py, double v) { g.draw_text(px, py, number_text(v)); };
    num(127, 139, s.bombs);
    num(127, 288, s.rockets);
    num(862, 247, s.cluster);
    num(862, 273, s.guided);
    num(862, 298, s.gun);
    num(862, 219, r.figures[0]);
    num(127, 164, r.figures[1]);
    num(127, 192, r.figures[2]);
    num(127, 215, r.figures[3]);
    num(127, 240, r.figures[4]);
    num(127, 264, r.figures[5]);
    // The bar grows while drawing, by 0.02 a draw: a health ratio of 0.5 takes about 25 draws from
    // empty. It does not shrink when health drops.
    if (bar < s.health / kHealthFull) bar += 0.02;
    g.draw_sprite_ext(g.sprite_index("pross_line_buy"), 0, 890, 196, bar, 1, 0, colors::white, 1);
}

void AircraftPanel::fields(FieldVisitor& v) {
    v("slid", slid)("bar", bar)("bobbing", bobbing);
}

// ---- arrows ----------------------------------------------------------------------

void HangarArrow::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release) return;
    Game& g = game();
    pressed = 1;
    play_hangar_sound(g, "click_sound");
    // At the end of the range the panel changes at once; elsewhere the change waits for the timer.
    if (approx_eq(number_air, row().wraps_from)) {
        destroy_panels(g);
        create_panel(g, row().wraps_to);
        return;
    }
    timer_set(kWaitTimer, kWait);
}

void HangarArrow::on_timer(int n) {
    if (n != kWaitTimer) return;
    Game& g = game();
    // One panel at a time, whichever the index names.
    destroy_panels(g);
    const int next = static_cast<int>(number_air) + row().step;
    // Adding the count keeps the remainder from going negative: a step of -1 from index 0 gives
    // 10, and a step of 1 from index 10 gives 0.
    create_panel(g, (next + kAircraftCount) % kAircraftCount);
}

void HangarArrow::on_step() {
    if (pressed > 0) pressed = std::max(0.0, pressed - 0.2);
    // The press decays before it is used, so the first step after a touch gives a scale of 0.88,
    // and full size returns in about five steps.
    image_xscale = image_yscale = 1 - 0.15 * pressed;
}

void HangarArrow::on_room_end() {
    if (!row().room_end_work) return;
    Game& g = game();
    // Restores the loader that a purchase or a selection destroyed before restarting the room.
    create_loader_if_none(g);
    if (!approx_eq(air_select.number(), 0) || !owned(0)) return;
    // The F-5's record straight into the loadout, as the game has always done.
    auto r = g.store().load(aircraft_file(0));
    if (r.status != FileStore::LoadStatus::Ok && r.status != FileStore::LoadStatus::Recovered) return;
    take_loadout_stats(r.map);
    aircraft[0].level_air = lookup(r.map, "Damage_su_f5");
}

void HangarArrow::fields(FieldVisitor& v) { v("pressed", pressed); }

// ---- the rebuilder ---------------------------------------------------------------

void PanelRebuilder::on_timer(int n) {
    if (n != kTimer) return;
    Game& g = game();
    create_loader_if_none(g);
    // Only creates: the panel of the aircraft in sell is expected to be down already.
    create_panel(g, static_cast<int>(sell));
    destroy();
}

// ---- count icons -----------------------------------------------------------------

void CountIcon::on_draw() {
    Game& g = game();
    const CountIconRow& r = type().data<CountIconRow>();
    // The lift is applied only while drawing, so x, y and the scales stay untouched and lowering
    // the icon needs no undo. The number moves with the icon but keeps its size.
    const double lift = lifted ? 2 : 0, scale = lifted ? 1.2 : 1;
    g.draw_sprite_ext(sprite_index, 0, x, y - lift, image_xscale * scale, image_yscale * scale, 0, colors::white,
                      image_alpha);
    g.font = g.font_index("Font_sp");
    g.colour = colors::white;
    g.halign = HAlign::Center;
    g.valign = VAlign::Top;
    g.draw_text(x + r.dx, y + r.dy - lift, number_text(num));
    g.halign = HAlign::Left;
}

void CountIcon::fields(FieldVisitor& v) { v("num", num)("lifted", lifted); }

void lift_icon(Game& g, std::string_view icon, bool up) {
    // An empty name stands for no icon to lift.
    if (icon.empty()) return;
    for (Instance* i : g.all(icon))
        if (auto* c = dynamic_cast<CountIcon*>(i)) c->lifted = up;
}

// ---- star indicators -------------------------------------------------------------

double mean_progress() {
    double sum = 0;
    for (const auto& u : kUpgrades) sum += *u.progress;
    return sum / kUpgradeKinds;
}

void StarIndicator::on_create() {
    image_alpha = 0;
    // A null progress pointer marks the indicator of the mean. The others reset the shared value,
    // so progress set before their creation is lost.
    if (double* p = type().data<StarRow>().progress) *p = 0;
}

void StarIndicator::on_step() {
    if (double* p = type().data<StarRow>().progress) {
        image_alpha = *p;
        return;
    }
    const double m = mean_progress();
    // At a mean of 0 the opacity stays as it was; AircraftPanel::on_destroy() clears it.
    if (m > 0) image_alpha = m;
}

// ---- lights ----------------------------------------------------------------------

void HangarLight::on_create() {
    image_alpha = game().random().real(0.2, 1);
    floor = game().random().real(0.1, 1);
    timer_set(kWaitTimer, 10);
}

void HangarLight::on_timer(int n) {
    if (n == kWaitTimer) phase = 1;
}

// Phase 1 brightens to full, 2 dims to the floor, and 3 draws a new floor and a wait of 10 to 50
// frames. Phase 0 has no branch, so the light holds still until the timer sets 1 again. With a
// floor of 0.4, dimming takes about 60 steps.
void HangarLight::on_step() {
    if (phase == 1) {
        image_alpha = std::min(1.0, image_alpha + 0.01);
        if (image_alpha >= 1) phase = 2;
    } else if (phase == 2) {
        image_alpha = std::max(floor, image_alpha - 0.01);
        if (image_alpha <= floor) phase = 3;
    } else if (phase == 3) {
        floor = game().random().real(0.1, 1);
        phase = 0;
        timer_set(kWaitTimer, game().random().integer(10, 50));
    }
}

void HangarLight::fields(FieldVisitor& v) { v("phase", phase)("floor", floor); }

}  // namespace sortie
