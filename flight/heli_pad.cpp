#include "flight/heli_pad.hpp"

#include "combat/contacts.hpp"
#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/player_helicopter.hpp"
#include "shell/result_panels.hpp"
#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

// ---- the kit ---------------------------------------------------------------------

namespace {
// Whether the jet has handed this room over to the helicopter.
bool handed_over(Game& g) { return g.room_name() == kHandOverRoom && approx_eq(hilecopter_truee, 1); }

// What the ammunition carrier does on touching a kind on its round trip.
enum class CarrierMeets { Helicopter, TurnBack, Store };
using CarrierContact = ContactRow<CarrierMeets>;
// clang-format off
constexpr CarrierContact kCarrierContacts[] = {
    {kinds::kPlayerHelicopter, CarrierMeets::Helicopter},
    {kinds::kCarrierTurnBack,  CarrierMeets::TurnBack},
    {kinds::kAmmoStore,        CarrierMeets::Store},
};
// clang-format on
}  // namespace

void take_hand_over_kit() {
    joonn = kHandOverKit.hit_points;
    number_racket1 = kHandOverKit.rockets;
    number_terbar = kHandOverKit.rounds;
    number_hdraket = kHandOverKit.guided;
}

bool restock_loadout(Game& g) {
    if (!handed_over(g)) return read_mission_loadout(g);
    take_hand_over_kit();
    return true;
}

// ---- the pad ---------------------------------------------------------------------

void HeliPad::on_create() {
    ready = 1;
    frod = 0;
    Game& g = game();
    read_mission_loadout(g);
    full_gun = number_terbar.number();
    full_rockets = number_racket1.number();
    full_guided = number_hdraket.number();
    // The pad of the hand-over room only ever serves the helicopter the jet
    // hands over to: its full counts are the hand-over's.
    if (g.room_name() == kHandOverRoom) {
        full_gun = kHandOverKit.rounds;
        full_rockets = kHandOverKit.rockets;
        full_guided = kHandOverKit.guided;
    }
}

void HeliPad::on_collision(Instance& other, int /*kind*/) {
    Game& g = game();
    auto* heli = dynamic_cast<PlayerHelicopter*>(&other);
    if (!heli || !ready || !approx_eq(hilecopter_truee, 1) || !approx_eq(up_hil, 0)) return;
    const bool spent = number_racket1.number() < full_rockets - kEpsilon ||
                       number_terbar.number() < full_gun - kEpsilon ||
                       number_hdraket.number() < full_guided - kEpsilon;
    // A damaged helicopter is repaired even with every weapon full: it sets
    // down here to mend, and the pad is the only place it can.
    const bool damaged = heli->joon < joonn.number() - kEpsilon;
    if (spent || damaged) {
        heli->joon = joonn.number();
        number_tikup += 1;
    }
    if (spent) {
        frod = 1;
        if (Instance* store = g.first(kinds::kAmmoStore))
            spawn(g, store->x + AmmoCarrier::kFromStoreX, store->y + AmmoCarrier::kFromStoreY,
                  kinds::kAmmoCarrier);
    } else {
        frod = 0;
    }
    if (approx_le(no_anim, 0)) open_end_panel(g, ResultPanel::Won);
    ready = 0;
}

void HeliPad::fields(FieldVisitor& v) {
    v("ready", ready)("full_gun", full_gun)("full_rockets", full_rockets)("full_guided", full_guided);
}

void make_pads_ready(Game& g) {
    for (Instance* p : g.all(kinds::kHeliPad)) static_cast<HeliPad*>(p)->ready = 1;
}

// ---- the carrier -------------------------------------------------------------------

void AmmoCarrier::on_create() {
    set_sprite("man_mhmat_ful_sp");
    image_speed = 0.25;
    set_hspeed(kOutSpeed);
    turned_back = 0;
}

void AmmoCarrier::turn_back() {
    turned_back = 1;
    set_sprite("man_mhmat_sp");
    image_xscale = -1;
    set_hspeed(kBackSpeed);
}

void AmmoCarrier::on_collision(Instance&, int kind) {
    Game& g = game();
    const CarrierContact* c = contact_row(kCarrierContacts, kind);
    if (!c) return;
    switch (c->meets) {
        case CarrierMeets::Helicopter:
            if (!approx_eq(frod, 1) || turned_back) return;
            // A weapon run dry: the whole loadout comes back.
            if (number_racket1.number() <= kEpsilon || number_terbar.number() <= 2 + kEpsilon ||
                number_hdraket.number() <= kEpsilon) {
                restock_loadout(g);
                number_missile_c = number_bomb1.number() + number_racket1.number() + number_hdraket.number() +
                                   bomb_khosh.number();
                frod = 0;
                turn_back();
            }
            break;
        case CarrierMeets::TurnBack:
            if (!turned_back) turn_back();
            break;
        case CarrierMeets::Store:
            if (turned_back) destroy();
            break;
    }
}

void AmmoCarrier::fields(FieldVisitor& v) { v("turned_back", turned_back); }

}  // namespace sortie
