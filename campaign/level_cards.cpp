/*
 * Shows the campaign level cards and starts the chosen level. A card decides once, when created,
 * whether it is open; an open one makes its buttons and star rows as separate instances, carries
 * them along each step and tests taps against them itself. A press on the play button runs that
 * button's own handler, with the loading overlay and the loadout; the release over it then makes
 * the card store difficulty and level and ask for the room. Jet and helicopter cards share this
 * code, and their table row picks the records and locks they use.
 */
#include "campaign/level_cards.hpp"

#include <algorithm>
#include <string>

#include "campaign/kinds.hpp"
#include "campaign/loadout.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/scroll_list.hpp"
#include "shell/startup.hpp"

namespace sortie {

namespace {

LevelGlobals& records_of(bool heli, int n) { return heli ? levelh[n] : level[n]; }
double& lock_flag(bool heli, int n) { return heli ? lock_levelh[n] : lock_level[n]; }

}  // namespace

const LevelCardRow* card_row(bool heli, int n) {
    for (const auto& r : kLevelCards)
        if (r.heli == heli && r.level == n) return &r;
    return nullptr;
}

// A room name in the row wins over its number, which is an index into the room order. A number
// outside the order gives an empty name.
std::string_view card_room(Game& g, const LevelCardRow& row) {
    if (!row.room.empty()) return row.room;
    const auto& order = g.rooms().order();
    if (row.room_number < 0 || row.room_number >= static_cast<int>(order.size())) return {};
    return order[row.room_number];
}

const LevelCardRow& LevelCard::row() const { return type().data<LevelCardRow>(); }

void LevelCard::on_create() {
    const LevelCardRow& r = row();
    cont_le = r.level;
    sta = r.threshold;
    room_g = r.room_number;
    image_speed = 0;
    double& lock = lock_flag(r.heli, r.level);
    if (r.kind == CardKind::First) {
        lock = 1;
        if (r.heli) tekan = 0;
    } else {
        // The previous level must have been won, and the stars must reach the
        // threshold; the test is made once, here.
        lock = 0;
        // Reads the record before the card's own, so a card that is not First needs a level of at
        // least 2. Card 5 compares level 4's marker with completion_marker(4), and an unset marker
        // leaves it locked.
        const Value& marker = records_of(r.heli, r.level - 1).sub_score0;
        if (!marker.is_none() && marker.number() == completion_marker(r.level - 1) &&
            sub_score.number() >= sta)
            lock = 1;
    }
    image_index = lock == 1 ? 0 : 1;
    tru_or_fa = lock == 1 ? 1 : 0;
    const LevelGlobals& rec = records_of(r.heli, r.level);
    esee = rec.esy.number();
    harr = rec.hard.number();
    verhar = rec.vary_hard.number();
    sub_star = rec.sub_score.number();
}

// Runs on every step of an open card, so a piece that already has its ref is left alone and a
// failed create is tried again on the next step. A First card gets four pieces, the others eight.
// The button frames come from select1, so a piece made late still shows the chosen difficulty.
void LevelCard::make_elements() {
    Game& gm = game();
    const bool full = row().kind != CardKind::First;
    auto make = [&](InstanceRef& ref, std::string_view kind, CardOffset at, double steps, double frame = -1) {
        if (ref) return;
        Instance* i = gm.create(x + at.x, y + at.y, kind);
        if (!i) return;
        i->depth = depth - steps;
        if (frame >= 0) i->image_index = frame;
        ref = InstanceRef(i);
    };
    make(icon, kinds::kCardTargetIcon, kTargetIcon, 1, 0);
    make(b, kinds::kCardEasyButton, kEasyButton, 1, select1 == 1 ? 1 : 0);
    make(star1, kinds::kCardStars, kEasyStars, 2, esee);
    if (full) {
        make(c, kinds::kCardHardButton, kHardButton, 1, select1 == 2 ? 1 : 0);
        make(star2, kinds::kCardStars, kHardStars, 2, harr);
        make(d, kinds::kCardVeryHardButton, kVeryHardButton, 1, select1 == 3 ? 1 : 0);
        make(star3, kinds::kCardStars, kVeryHardStars, 2, verhar);
    }
    make(f, kinds::kLevelPlayButton, kPlayButton, 1);
}

void LevelCard::choose(int difficulty) {
    select1 = difficulty;
    if (Instance* i = b.get()) i->image_index = difficulty == 1 ? 1 : 0;
    if (Instance* i = c.get()) i->image_index = difficulty == 2 ? 1 : 0;
    if (Instance* i = d.get()) i->image_index = difficulty == 3 ? 1 : 0;
}

void LevelCard::on_step() {
    if (tru_or_fa != 1) return;
    make_elements();
    const std::pair<InstanceRef*, CardOffset> placed[] = {
        {&icon, kTargetIcon}, {&b, kEasyButton}, {&star1, kEasyStars}, {&c, kHardButton}, {&star2, kHardStars},
        {&d, kVeryHardButton}, {&star3, kVeryHardStars}, {&f, kPlayButton},
    };
    // Only x follows the card; y stays as it was set at creation. The move comes before the tap
    // test, which therefore sees the pieces where they now stand.
    for (auto& [ref, at] : placed)
        if (Instance* i = ref->get()) i->x = x + at.x;

    // A tap on the card: never while a list is dragged or just let go.
    if (!b || tekan != 0) return;
    Game& gm = game();
    const int finger = gm.first_released();
    if (finger < 0) return;
    const Point p = gm.touch_room(finger);
    auto on = [&](const InstanceRef& ref) {
        Instance* i = ref.get();
        return i && point_on(*i, p.x, p.y);
    };
    // The first hit wins, so play goes before very hard where the two overlap. On a First card c
    // and d are never made, and their tests fail.
    if (on(b))
        choose(1);
    else if (on(c))
        choose(2);
    else if (on(f))
        play();
    else if (on(d))
        choose(3);
}

void LevelCard::play() {
    Game& gm = game();
    const LevelCardRow& r = row();
    const bool first = r.kind == CardKind::First;
    // A First card has only the easy button, so it plays at 1 even when nothing was chosen.
    if (first) select1 = 1;
    write_difficulty(gm.store(), select1);
    if (Instance* i = f.get()) i->image_index = 1;
    hard_level = Value(select1);
    // The helicopter campaign's first card stores the level once it has asked
    // for the room; the others before.
    const bool level_after = first && r.heli;
    auto store_level = [&] {
        pos_m = Value(cont_le);
        write_save(gm.store(), "pos.dat", ValueMap{{"pos", Value(cont_le)}});
    };
    if (!level_after) store_level();
    if (!(first && r.heli)) play_click(gm);
    if (r.kind == CardKind::Template) image_blend = kPlayedGrey;
    if (r.kind == CardKind::Second)
        if (Instance* i = f.get()) i->image_blend = kPlayedGrey;
    played = 1;

    bool ready = false;
    // The helicopter campaign leaves out the first preload entry. Every remaining entry is
    // requested, and the answer to the last request decides whether the room is asked for; the
    // difficulty has been stored by then either way.
    for (size_t n = r.heli ? 1 : 0; n < kBattlePreload.size(); ++n) ready = gm.preload(std::string(kBattlePreload[n]));
    if (ready) go_to_room(gm, card_room(gm, r));
    if (level_after) store_level();
}

void LevelCard::on_draw() {
    draw_self();
    Game& gm = game();
    const int text = gm.font_index("font_draw_pro");
    const int digits = gm.font_index("Font_sp2");
    gm.colour = colors::white;
    gm.alpha = 1;
    gm.halign = HAlign::Left;
    gm.valign = VAlign::Top;
    // A negative index means the font was not found, and the one already set stays in use.
    if (text >= 0) gm.font = text;
    if (tru_or_fa == 1)
        gm.draw_text(x + kScoreText.x, y + kScoreText.y, number_text(sub_star));
    else
        gm.draw_text(x + kThresholdText.x, y + kThresholdText.y, number_text(sta));
    if (digits >= 0) gm.font = digits;
    gm.draw_text(x + kNumberText.x, y + kNumberText.y, number_text(cont_le));
}

void LevelCard::fields(FieldVisitor& v) {
    // The ids are copied into a local array, so a visitor that changes them does not touch the
    // refs. The icon's id goes out under the name g.
    double ids[9] = {double(b.id()),     double(c.id()),     double(d.id()), double(star1.id()), double(star2.id()),
                     double(star3.id()), double(f.id()), double(icon.id()), 0};
    v("cont_le", cont_le)("sta", sta)("room_g", room_g)("tru_or_fa", tru_or_fa)("esee", esee)("harr", harr);
    v("verhar", verhar)("sub_star", sub_star)("select1", select1)("played", played);
    v("b", ids[0])("c", ids[1])("d", ids[2])("star1", ids[3])("star2", ids[4])("star3", ids[5])("f", ids[6]);
    v("g", ids[7]);
}

void CardPiece::on_create() {
    image_speed = 0;
    // Starting at zero width is what makes on_step widen the piece up to 1. The row is tested
    // first because a type can be registered without one.
    if (type().row && type().data<CardPieceRow>().opens) image_xscale = 0;
}

void CardPiece::on_step() {
    if (image_xscale < 1) image_xscale = std::min(1.0, image_xscale + kOpenStep);
}

void LevelPlayButton::on_create() {
    image_speed = 0;
    timer_set(kFadeOut, game().random().real(5, 20));
}

// One timer runs at a time and hands over to the other. The clamps make alpha land exactly on 0 or
// 1, which ends the fade; the button then stays hidden for 50 to 200 or shown for 10 to 20 before
// turning back.
void LevelPlayButton::on_timer(int n) {
    Random& rnd = game().random();
    if (n == kFadeOut) {
        if (image_alpha > 0) {
            image_alpha = std::max(0.0, image_alpha - kFadeStep);
            timer_set(kFadeOut, 1);
        } else {
            timer_set(kFadeIn, rnd.real(50, 200));
        }
    } else if (n == kFadeIn) {
        if (image_alpha < 1) {
            image_alpha = std::min(1.0, image_alpha + kFadeStep);
            timer_set(kFadeIn, 1);
        } else {
            timer_set(kFadeOut, rnd.real(10, 20));
        }
    }
}

// Acts on the press alone. The card starts the level on the release, so the overlay is up and the
// loadout written before LevelCard::play runs.
void LevelPlayButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press) return;
    Game& g = game();
    show_loading_overlay(g, x, y);
    image_xscale = image_yscale = kPressedScale;
    play_click(g);
    write_loadout(g, kinds::kLevelPlayButton);
}

void register_level_card_types() {
    auto& r = TypeRegistry::get();
    // The loop variable has to be a reference: each type is given the row's address and reads it
    // later through row(), and a copy would be gone by then.
    for (const auto& row : kLevelCards)
        r.add<LevelCard>(row.type).sprite(row.heli ? "heli_card_sp" : "level_card_sp").row(&row);
    r.add<CardPiece>(kinds::kCardTargetIcon).sprite("target_map_sp").row(&kOpensSideways);
    r.add<CardPiece>(kinds::kCardEasyButton).sprite("diff_easy_sp").row(&kOpensSideways);
    r.add<CardPiece>(kinds::kCardHardButton).sprite("diff_hard_sp").row(&kStandsAtOnce);
    r.add<CardPiece>(kinds::kCardVeryHardButton).sprite("diff_vhard_sp").row(&kStandsAtOnce);
    r.add<CardPiece>(kinds::kCardStars).sprite("star_row_sp").row(&kStandsAtOnce);
    r.add<LevelPlayButton>(kinds::kLevelPlayButton).sprite("play_level_sp");
}

void register_level_card_globals() {
    auto& reg = globals();
    // Levels count from 1, so element 0 gets no name; the first registered is lock_level1.
    for (int n = 1; n < static_cast<int>(lock_level.size()); ++n)
        reg.add("lock_level" + std::to_string(n), &lock_level[n]);
    for (int n = 1; n < static_cast<int>(lock_levelh.size()); ++n)
        reg.add("lock_levelh" + std::to_string(n), &lock_levelh[n]);
}

}  // namespace sortie
