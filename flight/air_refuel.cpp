#include "flight/air_refuel.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

enum Timer : int { kUpdate = 0, kRearmTimer };

double cosd(double a) { return std::cos(a * M_PI / 180); }
double sind(double a) { return std::sin(a * M_PI / 180); }

}  // namespace

// ---- the tanker ------------------------------------------------------------------

void Tanker::on_step() {
    // Down to its refuelling height, then level there at its own pace.
    set_vspeed(y < kCruiseY - kEpsilon ? 3 : 0);
}

// ---- the hose --------------------------------------------------------------------

void RefuelHose::on_create() {
    Game& g = game();
    Instance* t = g.nearest(*this, kinds::kRefuelTanker);
    tanker = t;
    const double facing = t && t->image_xscale < 0 ? -1 : 1;
    image_angle = facing > 0 ? 340 : 220;
    if (t) depth = t->depth + 1;
    Instance* drogue = g.create(x, y, kinds::kRefuelDrogue);
    Instance* probe = g.create(x - 40, y, kinds::kRefuelProbe);
    for (Instance* m : {drogue, probe}) {
        if (!m) continue;
        m->visible = false;
        m->image_index = 1;
        m->image_speed = 0;
    }
    s = drogue;
    o = probe;
    if (auto* p = dynamic_cast<ProbeMarker*>(probe)) p->hose = this;
    image_xscale = 0;  // nothing shows before the first update
    fa = 0;
    sss = 0;
    timer_set(kUpdate, 2);
}

void RefuelHose::on_timer(int n) {
    if (n == kUpdate) {
        timer_set(kUpdate, 1);
        update();
    } else if (n == kRearmTimer) {
        fa = 0;
    }
}

void RefuelHose::park_markers(int frame) {
    if (Instance* d = s.get()) d->x = 0, d->y = 0, d->image_index = frame;
    if (Instance* p = o.get()) p->x = 100, p->y = 0, p->image_index = frame;
}

// The pause flag does not stop it: a refuelling under a panel goes on.
void RefuelHose::update() {
    Game& g = game();
    Instance* t = tanker.get();
    Instance* drogue = s.get();
    Instance* probe = o.get();
    // The hose hangs from the tanker, on the side it flies toward.
    if (t) {
        x = t->x;
        y = t->y;
        image_xscale = t->image_xscale < 0 ? -1 : 1;
        if (image_xscale < 0) image_angle = -340;
    }
    Instance* jet = the_jet(g);
    // Near the jet: the drogue and the probe marker shown, and while connected
    // the jet held behind the tanker, taking fuel.
    if (jet && fa == 0 && t && drogue && probe) {
        const double h = image_angle;
        if (image_xscale > 0) drogue->x = x + kLength * cosd(h), drogue->y = y - kLength * sind(h);
        else drogue->x = x - kLength * cosd(h), drogue->y = y + kLength * sind(h);
        const double a = jet->image_angle;
        probe->x = jet->x + 40 * cosd(a);
        probe->y = jet->y - 10 - 40 * sind(a);
        const double gap = g.box_distance(*this, *jet);
        if (gap < kShowWithin && sokht < 100 - kEpsilon) {
            drogue->visible = probe->visible = true;
            if (!sss) {
                play_at_volume(g, "sokht_rsan_sound");
                sss = 1;
            }
        } else if (gap >= kShowWithin) {
            sss = 0;
            drogue->visible = probe->visible = false;
        }
        if (sokht < 100 - kEpsilon) {
            for (Instance* m : {drogue, probe}) {
                m->image_angle += 10;
                m->image_alpha = g.random().integer(0, 1) ? 1 : 0.5;
            }
        }
        if (approx_eq(tekup, 6)) {
            if (sokht < 100 - kEpsilon) {
                if (Instance* cam = g.first(kinds::kFlightCamera)) set_field_of(*cam, "zoomLevel", 1);
                sokht += kRate;
                // Nose toward the tanker.
                jet->image_angle = image_xscale > 0 ? 180 : 0;
                jet->image_yscale = image_xscale > 0 ? -1 : 1;
            }
            if (approx_ge(sokht, kFullEnough)) {
                fa = 1;
                timer_set(kRearmTimer, kRearm);
                tekup = 1;
                park_markers(0);
                if (image_xscale > kEpsilon) image_xscale -= 0.1;
            }
            jet->set_hspeed(t->hspeed());
            jet->set_vspeed(0);
            drogue->image_index = probe->image_index = 0;
        }
    }
    // Re-arming: the hose drawn in, the markers put away.
    if (fa == 1) {
        if (image_xscale > kEpsilon) image_xscale -= 0.1;
        if (drogue) drogue->visible = false;
        if (probe) probe->visible = false;
        park_markers(1);
    }
}

void RefuelHose::fields(FieldVisitor& v) { v("fa", fa)("sss", sss); }

// ---- the probe marker ----------------------------------------------------------------

void ProbeMarker::on_collision(Instance& /*other*/, int /*kind*/) {
    auto* h = dynamic_cast<RefuelHose*>(hose.get());
    if (!h) return;
    tekup = h->fa == 0 ? 6 : 1;
}

}  // namespace sortie
