#include "base/main_buildings.hpp"

#include <stdexcept>
#include <string>

#include "base/kinds.hpp"
#include "battlefield/kinds.hpp"
#include "combat/contacts.hpp"
#include "combat/effects.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "flight/kinds.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// What a main item does on touching a kind; the rest as every piece does.
enum class ItemMeets { Item, Obstacle, Bomb, Blast, Rammed, Round, Rocket, Guided };
using ItemContact = ContactRow<ItemMeets>;
// clang-format off
constexpr ItemContact kItemContacts[] = {
    {kinds::kGasTank,       ItemMeets::Item},
    {kinds::kObstacle,      ItemMeets::Obstacle},
    {kinds::kBomb,          ItemMeets::Bomb},
    {kinds::kGroundBlast,   ItemMeets::Blast},
    {kinds::kPlayerJet,     ItemMeets::Rammed},
    {kinds::kJetRound,      ItemMeets::Round},
    {kinds::kJetRocket,     ItemMeets::Rocket},
    {kinds::kGuidedMissile, ItemMeets::Guided},
};
// clang-format on

constexpr double kDefenceGravity = 20;
constexpr double kObstaclePush = 6;
constexpr double kObstacleLimit = 500;  // contact timer, in steps of 10 a frame

// What a main item leaves when it blows up in an attack: one low, heavy
// burst from the first list, one from the second (the fireball twice as
// likely). None of them takes hit points.
constexpr std::string_view kLowBursts[] = {kinds::kHeavyBlast, kinds::kWreckBlast, kinds::kBigBlast};
constexpr std::string_view kBursts[] = {kinds::kFireballPicture,          kinds::kFireballPicture,           kinds::kBlastColumnPicture,         kinds::kDustBlastPicture,
                                        kinds::kWreckBlast2,     kinds::kWreckFlare, kinds::kBombletBlast, kinds::kAirBurst,
                                        kinds::kAirBurst2, kinds::kSparkBlast,         kinds::kFire};

}  // namespace

void MainBuilding::on_create() {
    Game& g = game();
    const MainItemRow& r = row();
    joon = 100;
    image_xscale = image_yscale = r.size;
    image_speed = 0;
    image_index = r.looks > 1 ? g.random().integer(0, r.looks - 1) : 0;
    place = 1;
    time = 0;
    selected_obj = 0;
    timer_set(kStageTimer, 10);
    timer_set(kCountTimer, 3);
    editor_ = editor_mode(g);
    if (editor_) {
        enter_books();
    } else {
        gravity = kDefenceGravity;
        if (r.brings_train) spawn(g, x, y, kinds::kLocomotive);
    }
}

void MainBuilding::on_timer(int n) {
    if (n == kStageTimer) stage_tick();
    else if (n == kCountTimer) enter_count();
}

void MainBuilding::on_step() {
    Game& g = game();
    if (row().edge_test && (x < 0 || x > g.room_width())) {
        destroy();
        return;
    }
    editor_ = editor_mode(g);
    if (editor_) editor_frame(0, false, kEditorFootDx);
    else defence_frame(0);
}

void MainBuilding::on_end_step() { settle(editor_ ? kEditorFootDx : 0); }

void MainBuilding::on_collision(Instance& other, int kind) {
    Game& g = game();
    const ItemContact* c = contact_row(kItemContacts, kind);
    if (!c) {
        BasePiece::on_collision(other, kind);  // the enemy fighter
        return;
    }
    switch (c->meets) {
        case ItemMeets::Item: x += other.x > x ? -row().push : row().push; break;
        case ItemMeets::Obstacle:
            x += other.x > x ? -kObstaclePush : kObstaclePush;
            time += 10;
            if (time > kObstacleLimit) destroy();
            break;
        case ItemMeets::Bomb: joon -= 0.1; break;
        case ItemMeets::Blast: joon -= g.random().real(0.5, 5); break;
        case ItemMeets::Rammed:
            joon -= 50;
            other.destroy();
            break;
        case ItemMeets::Round:
            joon -= 0.5;
            hit_spark(g, other.x, other.y);
            other.destroy();
            break;
        case ItemMeets::Rocket:
            joon -= 20;
            other.destroy();
            break;
        case ItemMeets::Guided:
            joon -= 50;
            other.destroy();
            break;
    }
}

void MainBuilding::on_destroy() {
    Game& g = game();
    const MainItemRow& r = row();
    // Counted once: one destroyed before its counting timer ran takes nothing.
    leave_count();
    spawn(g, x + r.debris_dx, y + r.debris_dy, kinds::kDebrisBurst);
    if (editor_mode(g)) {
        g.particles().clear_effects();
        leave_books();
        return;
    }
    if (r.side_bursts) {
        spawn(g, x + 30, y + 18, kinds::kDebrisBurst);
        spawn(g, x - 30, y + 18, kinds::kDebrisBurst);
    }
    g.particles().clear_effects();
    explosion_sound(g, 5);
    main_item_bursts(g, x, y);
}

void main_item_bursts(Game& g, double x, double y) {
    const auto low = g.random().integer(0, static_cast<long long>(std::size(kLowBursts)) - 1);
    const auto burst = g.random().integer(0, static_cast<long long>(std::size(kBursts)) - 1);
    spawn(g, x, y + 30, kLowBursts[low]);
    spawn(g, x, y, kBursts[burst]);
}

void register_main_item_types() {
    auto& reg = TypeRegistry::get();
    for (const MainItemRow& r : kMainItems) {
        if (!net::find_piece_kind(r.type)) throw std::logic_error(std::string(r.type) + " is not in the catalogue");
        TypeDef d = reg.add<MainBuilding>(r.type).sprite(r.sprite).row(&r);
        if (r.type == kinds::kGasTank) {
            // The rest take every contact from M_1 and, through it, from the parent.
            d.parent(kinds::kPieceParent)
                .collides({kinds::kGasTank, kinds::kObstacle, kinds::kBomb, kinds::kGroundBlast, kinds::kGuidedMissile});
        } else {
            d.parent(kinds::kGasTank);
        }
    }
    // The jet's guided missile looks for a main item just ahead of the
    // second warship in its list.
    static constexpr std::string_view kMissileTarget[] = {kinds::kGasTank};
    add_targets(TargetList::JetMissile, kMissileTarget, kinds::kLargeWarship);
}

}  // namespace sortie
