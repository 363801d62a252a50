/*
 * Keeps unarmed pieces resting on the ground, both while a base is edited and during an attack.
 * Each step moves the ledges, lets editor_frame handle the finger when in the editor, then applies
 * the row's ground rule. Climb does its lifting in the step itself, while Push leaves it to the
 * ground collision, so the step, the collision handler and the registered kinds have to agree for
 * each row. Ledges are separate instances that the piece creates, moves and destroys.
 */
#include "base/passive_pieces.hpp"

#include <stdexcept>
#include <string>

#include "base/defences.hpp"
#include "base/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/kinds.hpp"
#include "engine/game.hpp"
#include "engine/particles.hpp"

namespace sortie {

namespace {

// What a piece that stands about does on touching a kind; a fence that
// pushes its own kind apart meets pieces of its type, which have no row.
enum class PassiveMeets { Ground, Obstacle };
using PassiveContact = ContactRow<PassiveMeets>;
// clang-format off
constexpr PassiveContact kPassiveContacts[] = {
    {kinds::kGround,   PassiveMeets::Ground},
    {kinds::kObstacle, PassiveMeets::Obstacle},
};
// clang-format on

using G = PassiveRow::Ground;
using A = PassiveRow::Anim;
// Fills ledge_at in rows with ledges 0, where the loops over the ledges never read it.
constexpr std::array<std::array<double, 2>, 3> kNoLedges{};

// clang-format off
constexpr PassiveRow kPassive[] = {
//  type                      sprite          lift looks xs   ys   anim           tilt   face front  ground        climb obst-gr obst-push fence  burst    tree  ledges at
 {kinds::kFlagBritain,      "base_f1_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     1,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagGermany,      "base_f2_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagUnitedStates, "base_f3_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagRussia,       "base_f4_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagSouthKorea,   "base_f5_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagIran,         "base_f6_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagFrance,       "base_f7_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagChina,        "base_f8_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagEgypt,        "base_f9_sp",    40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagJapan,        "base_f10_sp",   40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFlagIndia,        "base_f11_sp",   40,  3,   1,   1,   A::EditorOnly, true,  1,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kSnowyMountain,    "base_k1_sp",    0,   3,   1.5, 1.5, A::Still,      false, 0,   true,  G::Push,      0,    false, false,    false, 0, 0,    false, 1, {{{159, -133}, {0, 0}, {0, 0}}}},
 {kinds::kTallMountain,     "base_k2_sp",    0,   3,   1.5, 1.5, A::Still,      false, 0,   true,  G::Push,      0,    false, true,     false, 5, -10,  false, 1, {{{50, -355}, {0, 0}, {0, 0}}}},
 {kinds::kBigMountain,      "base_k3_sp",    0,   3,   1.5, 1.5, A::Still,      false, 0,   true,  G::Push,      0,    false, true,     false, 0, 0,    false, 3, {{{260, -184}, {70, -269}, {-220, -490}}}},
 {kinds::kGreenHill,        "base_k4_sp",    0,   3,   1.5, 1.5, A::Still,      false, 0,   true,  G::Climb,     4,    false, true,     false, 0, 0,    false, 0, kNoLedges},
 {kinds::kGreenHill2,       "base_k5_sp",    0,   3,   1.5, 1.5, A::Still,      false, 0,   true,  G::Climb,     4,    false, true,     false, 0, 0,    false, 0, kNoLedges},
 {kinds::kBush,             "base_k6_sp",    40,  1,   1,   1,   A::EditorOnly, true,  0,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    true,  0, kNoLedges},
 {kinds::kBasePalmTree,     "base_k7_sp",    20,  1,   1,   1,   A::EditorOnly, true,  0,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    true,  0, kNoLedges},
 {kinds::kRoundTree,        "base_k8_sp",    20,  1,   1,   1,   A::EditorOnly, true,  0,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    true,  0, kNoLedges},
 {kinds::kPineTree,         "base_k9_sp",    20,  1,   1,   1,   A::EditorOnly, true,  0,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    true,  0, kNoLedges},
 {kinds::kCypress,          "base_k10_sp",   40,  1,   1,   1,   A::EditorOnly, true,  0,   true,  G::Climb,     4,    true,  false,    false, 0, 0,    true,  0, kNoLedges},
 {kinds::kHouse1,           "base_t1_sp",    40,  1,   1,   1,   A::EditorOnly, true,  1,   true,  G::Push,      0,    false, false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kHouse2,           "base_t2_sp",    40,  1,   1,   1,   A::EditorOnly, true,  1,   true,  G::Push,      0,    false, false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kHouse3,           "base_t3_sp",    40,  1,   1,   1,   A::EditorOnly, true,  1,   true,  G::Push,      0,    false, false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kHouse4,           "base_t4_sp",    40,  1,   1,   1,   A::EditorOnly, true,  1,   true,  G::Push,      0,    false, false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kParkedTruck,      "base_t7_sp",    0,   1,   1,   2.1, A::Always,     false, 2.1, true,  G::Climb,     4,    false, false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kBaseSandbags,     "base_t8_sp",    0,   1,   1,   1.2, A::Always,     false, 1.2, false, G::Climb,     4,    false, false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kTallSandbags,     "base_t9_sp",    0,   1,   1,   1.2, A::Always,     false, 1.2, false, G::Climb,     4,    false, false,    false, 0, 0,    false, 0, kNoLedges},
 {kinds::kFence,            "base_t10_sp",   0,   1,   1,   1.2, A::Always,     false, 1.2, false, G::Climb,     4,    false, false,    true,  0, 0,    false, 0, kNoLedges},
 {kinds::kCargoContainer,   "base_t11_sp",   0,   2,   1.5, 1.5, A::Still,      false, 0,   false, G::Container, 4,    false, false,    false, 0, 0,    false, 0, kNoLedges},
};
// clang-format on

constexpr double kDefenceGravity = 20;
// Replaces the row's climb in the editor, so every climbing piece leaves the ground there at 2 px
// a frame, whatever its speed in an attack.
constexpr double kEditorClimb = 2;
constexpr double kSceneryDepth = 160;

}  // namespace

// The looks, scale and ledges are set up for both modes. The editor then books the piece and
// returns, so gravity, tilt and the random tree height belong to an attack only.
void PassivePiece::on_create() {
    Game& g = game();
    const PassiveRow& r = row();
    joon = 100;
    // y grows downward, so subtracting the lift raises the piece: a flag with lift 40 created at y
    // 600 starts at 560.
    y -= r.lift;
    image_index = r.looks > 1 ? g.random().integer(0, r.looks - 1) : 0;
    image_xscale = r.xscale;
    image_yscale = r.yscale;
    image_speed = r.anim == A::Still ? 0 : 1;
    place = 1;
    selected_obj = 0;
    idd = static_cast<double>(id());
    editor_ = editor_mode(g);
    // These coordinates are only a starting place; place_ledges() moves each ledge to its own
    // offset on the first step.
    for (int i = 0; i < r.ledges; ++i)
        if (Instance* l = g.create(x + 102, y - 91, kinds::kLedge)) ledges_[i] = InstanceRef(l);
    if (editor_) {
        enter_books();
        return;
    }
    // Stays on until on_step first finds ground; in an attack nothing in this class turns it on
    // again.
    gravity = kDefenceGravity;
    // Scenery stands behind the pieces that fight in front of it.
    depth = r.ledges > 0 || r.type.starts_with("K_") ? kSceneryDepth : 100;
    if (r.tilt) image_angle = g.random().real(0, 2);
    // EditorOnly rows animate in an attack as well, each at its own random pace, so a row of flags
    // doesn't move in step. In the editor they run at speed 1.
    if (r.anim == A::EditorOnly) image_speed = g.random().real(0.3, 1.1);
    // Overrides the row's yscale, so this has to come after the scale is set above.
    if (r.tree) image_yscale = g.random().real(0.6, 1);
}

// Called in both the step and the end step, so the ledges catch up with any move the piece makes
// in between, such as a collision push. A big mountain at (1000, 800) puts its ledges at (1260,
// 616), (1070, 531) and (780, 310). A ledge that is already gone is skipped.
void PassivePiece::place_ledges() {
    const PassiveRow& r = row();
    for (int i = 0; i < r.ledges; ++i)
        if (Instance* l = ledges_[i].get()) {
            l->x = x + r.ledge_at[i][0];
            l->y = y + r.ledge_at[i][1];
            l->depth = depth - 1;  // a visible shelf on the face of the mountain
        }
}

bool PassivePiece::on_ground(bool editor) const {
    const PassiveRow& r = row();
    Game& g = game();
    // In the editor the foot is tested 5 px to the left, the same offset on_step gives
    // editor_frame; the container is tested at its own x.
    const double fx = editor && r.ground != G::Container ? x - 5 : x;
    if (g.collision_point(fx, y, kinds::kGround, this)) return true;
    // An attack also accepts ground touching any part of the body, where the editor looks only at
    // the foot point.
    if (!editor && g.instance_place(*this, x, y, kinds::kGround)) return true;
    return r.obstacle_ground && g.instance_place(*this, x, y, kinds::kObstacle);
}

void PassivePiece::on_step() {
    Game& g = game();
    const PassiveRow& r = row();
    place_ledges();
    editor_ = editor_mode(g);
    if (editor_) {
        const double keep = depth;
        // False means this piece was trashed during the call, so the step must end without
        // touching it. Rows with front_held rest at depth 100 and are held at -970; the others
        // keep the depth they had.
        if (!editor_frame(r.facing, true, -5, r.front_held ? 100 : keep, r.front_held ? -970 : keep)) return;
        // The finger holds the piece, and the ground rule would pull against it.
        if (place != 0) return;
    }
    // The piece's own ground rule, at rest in the editor and always in an attack.
    const bool ground = on_ground(editor_);
    // The container climbs only in an attack. In the editor it takes the other branch, which adds
    // no lift of its own.
    const bool climbs = r.ground == G::Climb || (r.ground == G::Container && !editor_);
    if (climbs) {
        if (ground) {
            // A piece sunk in the ground rises by this much a frame until the test finds no
            // ground, then its speed is cleared. With gravity off it stays there instead of
            // falling back in.
            set_vspeed(-(editor_ ? kEditorClimb : r.climb));
            gravity = 0;
        } else {
            set_vspeed(0);
        }
    } else if (ground) {
        // The speed is left alone on purpose: the lift for Push comes from on_collision, and
        // clearing it here would undo that.
        gravity = 0;
    } else {
        // Clears the upward speed the collisions built up, so the piece stops once it is out of
        // the ground. While gravity is on, it also keeps the fall from gathering speed.
        set_vspeed(0);
    }
}

void PassivePiece::on_end_step() { place_ledges(); }

void PassivePiece::on_collision(Instance& other, int kind) {
    const PassiveRow& r = row();
    const PassiveContact* c = contact_row(kPassiveContacts, kind);
    if (!c) {
        // Both fences run this, so they part from each other: at 100 and 120 they move to 98 and
        // 122, and go on until they no longer touch.
        if (r.fence_push && other.type_name() == type_name() && &other != this) x += other.x > x ? -2 : 2;
        return;
    }
    switch (c->meets) {
        case PassiveMeets::Ground:
            // Push moves the piece at once and adds speed, while the container only gains speed.
            // Climb rows don't register the ground, as on_step lifts them.
            if (r.ground == G::Push) {
                y -= 2;
                set_vspeed(vspeed() - 2);
            } else if (r.ground == G::Container) {
                set_vspeed(vspeed() - 2);
            }
            break;
        case PassiveMeets::Obstacle:
            // The piece moves away from the obstacle's side: with the obstacle at a larger x it
            // goes 10 px left, otherwise 10 px right.
            if (r.obstacle_push) x += other.x > x ? -10 : 10;
            break;
    }
}

void PassivePiece::on_destroy() {
    Game& g = game();
    const PassiveRow& r = row();
    // The ledges are instances of their own and would be left hanging in the air without their
    // mountain.
    for (auto& l : ledges_)
        if (Instance* i = l.get()) i->destroy();
    spawn(g, x + r.burst_dx, y + r.burst_dy, kinds::kDebrisBurst);
    g.particles().clear_effects();
    // Only the editor branch of on_create entered the books, so only the editor takes the piece
    // out again.
    if (editor_mode(g)) leave_books();
}

void register_passive_types() {
    auto& reg = TypeRegistry::get();
    for (const PassiveRow& r : kPassive) {
        if (!net::find_piece_kind(r.type)) throw std::logic_error(std::string(r.type) + " is not in the catalogue");
        // The type keeps a pointer to its row, so r must refer to the static table and not to a
        // copy made by the loop.
        TypeDef t = reg.add<PassivePiece>(r.type).sprite(r.sprite).row(&r).depth(100);
        // The kinds follow from the row: the tall mountain needs ground and obstacle, a house only
        // the ground, a green hill only the obstacle, a fence only its own type, and a flag none.
        // The fence test comes last, so a row that joined fence_push with Push or obstacle_push
        // would never hear of its own type.
        if (r.ground != G::Climb && r.obstacle_push) t.collides({kinds::kGround, kinds::kObstacle});
        else if (r.ground != G::Climb) t.collides({kinds::kGround});
        else if (r.obstacle_push) t.collides({kinds::kObstacle});
        else if (r.fence_push) t.collides({r.type});
    }
}

}  // namespace sortie
