/*
 * Draws a blinking radar centred on the player's jet. Creation fixes the reach from the aircraft
 * and the view's width, a timer toggles the blips, and the GUI draw scales each object's offset
 * from the jet into a small disc. Registration ties the radar, the damage veil and the repair
 * offers to their types.
 */
#include "flight/radar.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/damage_warning.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

void JetRadar::on_create() {
    const double bonus = kRadarBonus[aircraft_index(air_select.number())];
    if (bonus < 0) {
        // Leaving before the timer is set means an aircraft without radar never starts the blink
        // cycle.
        destroy();
        return;
    }
    range = game().view(0).w + bonus;
    shown = 0;
    timer_set(kBlinkTimer, kFirstBlink);
}

void JetRadar::on_timer(int n) {
    if (n != kBlinkTimer) return;
    // Once the helicopter flies the cycle stops as it stands.
    if (!approx_eq(hilecopter_truee, 0)) return;
    shown = !shown;
    timer_set(kBlinkTimer, kBlinkFrames);
}

void JetRadar::on_draw_gui() {
    Game& g = game();
    Instance* jet = g.first(kinds::kPlayerJet);
    if (!jet) return;
    const int radar = g.sprite_index("radar_sp");
    g.draw_sprite_ext(radar, 0, kCx, kCy, 1, 1, 0, colors::white, 0.3);
    if (shown) {
        // Added to the 1 degree below, this turns the sweep 6 degrees per draw while blips show.
        sweep += 5;
        const int icons = g.sprite_index("radar_icons_sp");
        for (std::size_t i = 0; i < kRadarKinds.size(); ++i) {
            for (Instance* o : g.all(kRadarKinds[i])) {
                if (!o->exists() || !o->active() || g.box_distance(*o, *jet) >= range) continue;
                const double dx = o->x - jet->x, dy = o->y - jet->y;
                // Its outline may reach into range while its centre lies beyond.
                if (kField * std::hypot(dx, dy) / range > kField + kEpsilon) continue;
                // Offsets shrink by kField / range: at range 1000, an object 500 px to the right
                // lands 37.5 px right of the centre.
                g.draw_sprite(icons, static_cast<double>(i), kCx + dx * kField / range, kCy + dy * kField / range);
            }
        }
    }
    sweep += 1;
    g.draw_sprite_ext(radar, 1, kCx, kCy, 1, 1, sweep, colors::white, 1);
    g.draw_sprite_ext(radar, 2, kCx, kCy, 1, 1, jet->direction(), colors::white, 1);
}

void JetRadar::fields(FieldVisitor& v) { v("range", range)("shown", shown)("sweep", sweep); }

namespace {
// The veil lies over the HUD; the offers are tapped through it.
constexpr double kVeilDepth = -10, kOfferDepth = -11;
}  // namespace

void register_radar_types() {
    auto& r = TypeRegistry::get();
    r.add<JetRadar>(kinds::kJetRadar);
    r.add<CriticalDamageWarning>(kinds::kDamageVeil).depth(kVeilDepth);
    // The row is bound by reference so that its address is the table entry's, not a loop copy's.
    for (const auto& row : kRepairOffers) r.add<RepairOffer>(row.type).row(&row).depth(kOfferDepth);
}

}  // namespace sortie
