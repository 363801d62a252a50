/*
 * Moves and burns out the player's flare, and holds the lookups and shared tables the ordnance
 * works from. Aiming runs from a target list through first_in_range to nearest_by_gap; a collision
 * runs from contacts_of to contact_for, which turns the partner's kind into a row with a rule. The
 * craft kinds, contact tables and target lists are shared state that other libraries fill as they
 * register, so a lookup made earlier finds nothing.
 */
#include "combat/ordnance.hpp"

#include "combat/damage.hpp"
#include "combat/open_table.hpp"
#include "combat/sounds.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"

namespace sortie {

// ---- the flare -------------------------------------------------------------------------

void PlayerFlare::on_create() {
    Game& g = game();
    // Thrown out behind and below the jet, each of the pair its own way.
    motion_set(g.random().real(200, 340), g.random().real(2, 5));
    gravity = 0.12;
    friction = 0.04;
    image_angle = g.random().real(0, 360);
    depth = ground_depth(g) - 30;
    timer_set(0, kLife);
}

void PlayerFlare::on_step() {
    const int left = timer(0);
    // Full brightness until 30 frames remain, then a straight fade: 15 frames left gives 0.5.
    // on_draw scales its light by the same alpha, so glow and sprite fade together.
    image_alpha = left < 30 ? left / 30.0 : 1;
    image_angle += 12;
}

void PlayerFlare::on_draw() {
    Game& g = game();
    g.draw_light(x, y, 28, Color{255, 214, 120}, 0.8 * image_alpha);
    draw_self();
}

// ---- shared by the ordnance ----------------------------------------------------------------

bool facing_left(double direction) {
    // The margin keeps rounding near 90 or 270 from turning a vertical craft left; straight up or
    // down counts as right.
    return direction > 90 + kEpsilon && direction < 270 - kEpsilon;
}

namespace {
PlayerCraft told;
Instance* first_of_kind(Game& g, Kind k) { return k.valid() ? g.first(k) : nullptr; }
}  // namespace

void set_player_craft(const PlayerCraft& craft) { told = craft; }

const PlayerCraft& player_craft() { return told; }

Instance* the_jet(Game& g) { return first_of_kind(g, told.jet); }

Instance* the_helicopter(Game& g) { return first_of_kind(g, told.helicopter); }

Instance* the_aim_point(Game& g) { return first_of_kind(g, told.aim); }

Instance* nearest_by_gap(Game& g, const Instance& self, Kind kind, double* gap) {
    Instance* best = g.nearest(self, kind);
    if (gap) *gap = best ? g.box_distance(self, *best) : Game::kFar;
    return best;
}

Instance* first_in_range(Game& g, const Instance& self, std::span<const std::string_view> kinds, double range) {
    for (std::string_view name : kinds) {
        double gap = Game::kFar;
        Instance* near = nearest_by_gap(g, self, Kind(name), &gap);
        // List order beats distance: with a range of 1000, a first kind 900 away wins over a
        // second kind 50 away. A gap equal to the range is out.
        if (near && gap < range) return near;
    }
    return nullptr;
}

namespace {
OpenContacts<Contact>& ordnance_contacts() {
    static OpenContacts<Contact> tables;
    return tables;
}
OpenTable<std::string_view>& target_list(TargetList list) {
    // One table per TargetList value, indexed by the enum's number, so a new value needs a larger
    // array.
    static OpenTable<std::string_view> lists[3];
    return lists[static_cast<int>(list)];
}
}  // namespace

void add_contacts(TypeDef def, std::span<const Contact> table) { ordnance_contacts().own(def, table); }

void add_target_contacts(std::string_view ordnance, std::span<const Contact> rows, std::string_view before) {
    ordnance_contacts().add(ordnance, rows, before);
}

std::span<const Contact> contacts_of(const Instance& ordnance) { return ordnance_contacts().of(ordnance.type_name()); }

void add_targets(TargetList list, std::span<const std::string_view> kinds, std::string_view before) {
    target_list(list).add(kinds, before);
}

std::span<const std::string_view> targets(TargetList list) { return target_list(list).rows(); }

const Contact* contact_for(std::span<const Contact> table, int kind) {
    for (const Contact& c : table)
        if (Kind(c.kind).index == kind) return &c;
    return nullptr;
}

SoundHandle drop_sound(Game& g, double pitch) {
    const int s = g.sound_index("drup_bobm_sound");
    if (s < 0) return 0;
    return g.audio().play(s, false, 20, sound_volume(), pitch);
}

void suspend_kinds(Game& g, std::span<const std::string_view> kinds) {
    for (auto name : kinds) g.deactivate(Kind(name));
}

void resume_kinds(Game& g, std::span<const std::string_view> kinds) {
    for (auto name : kinds) g.activate(Kind(name));
}

}  // namespace sortie
