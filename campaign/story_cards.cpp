/*
 * Leads from the story room to a mission: an operation card opens a briefing room, where a
 * frame-counted sequence lays out board, paper and photos and a Play button leads on.
 * OperationCard decides by timer whether it is open, and its marker is both the sign and the touch
 * target. BriefingStarter creates the pieces and links the text and stamp to the paper, which then
 * carries them. Photos reach PhotoDrag through the global instance_clicked: a press stores the id,
 * and PhotoDrag's step takes it and clears it.
 */
#include "campaign/story_cards.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/kinds.hpp"
#include "campaign/level_cards.hpp"
#include "campaign/loadout.hpp"
#include "campaign/select_lists.hpp"
#include "campaign/story_missions.hpp"
#include "combat/damage.hpp"
#include "engine/game.hpp"
#include "flight/aircraft_table.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/room_routes.hpp"
#include "shell/saved_state.hpp"
#include "shell/scroll_list.hpp"

namespace sortie {

namespace {

const Value& won_flag(int which) { return which == 0 ? arvand_win : which == 1 ? bagdad_win : oserak_win; }

// The photos in the order the briefing brings them, with their depths.
struct PhotoRow {
    std::string_view type;
    int at_frame;
    double depth;
    double x, y;  // where it is pinned on the board
};
// clang-format off
constexpr std::array<PhotoRow, 6> kPhotos = {{
    {kinds::kBriefingPhoto1, 80,  99, 670, 130},
    {kinds::kBriefingPhoto2, 140, 96, 810, 175},
    {kinds::kBriefingPhoto3, 200, 98, 700, 275},
    {kinds::kBriefingPhoto4, 260, 95, 100, 130},
    {kinds::kBriefingPhoto5, 320, 97, 250, 170},
    {kinds::kBriefingPhoto6, 380, 94, 120, 270},
}};
// clang-format on
// The paper, its text and the photos fill the board above the room's
// ammunition row, so the row covers none of them.
constexpr double kPaperY = 112, kPaperStartX = 263;

void briefing_sound(Game& g, std::string_view name) { play_at_sound_volume(g, name, 80); }

}  // namespace

int briefing_set(std::string_view room) {
    for (const auto& r : kBriefingRoutes)
        if (r.briefing == room) return r.picture_set;
    return 2;
}

// ---- the story room's cards -----------------------------------------------------------

void OperationCard::on_create() {
    image_speed = 0;
    // The card starts closed, on picture 1, and on_step keeps the marker hidden until the timer
    // has decided.
    image_index = 1;
    gold = 0;
    f = InstanceRef(game().create(x + kMarkerDx, y + kMarkerDy, kinds::kOperationMarker));
    timer_set(kDecide, 5);
}

void OperationCard::on_timer(int n) {
    if (n != kDecide) return;
    const OperationRow& r = row();
    // Both conditions must hold: aircraft 1 selected and enough stars, so a total of 324 leaves a
    // 325 card closed. The timer is not set again here, so the card keeps this decision while it
    // exists.
    open = approx_eq(air_select.number(), 1) && sub_score.number() >= r.stars ? 1 : 0;
    image_index = open ? 0 : 1;
    // The amount on_draw prints: 3000 until the operation is won, then 0.
    gold = won_flag(r.won_flag).number() == 0 ? static_cast<int>(kStoryReward) : 0;
}

void OperationCard::on_step() {
    Instance* m = f.get();
    if (!m) return;
    if (!open) {
        m->visible = false;
        return;
    }
    m->visible = true;
    // Placed afresh at each step, so the marker follows a card that the list scrolls.
    m->x = x + kMarkerDx, m->y = y + kMarkerDy;
    m->depth = -410;
}

void OperationCard::on_touch(const TouchEvent& e) {
    // A global release arrives wherever the finger lifts, so the touch point is tested against the
    // marker below. Rows with waits_for_drag also ignore it while tekan is nonzero; the Baghdad
    // card does not look at tekan.
    if (e.type != TouchEvent::Type::GlobalRelease || e.finger != 0 || !open) return;
    if (row().waits_for_drag && tekan != 0) return;
    Instance* m = f.get();
    if (m && game().point_on(*m, e.rx, e.ry)) go_to_room(game(), row().briefing);
}

void OperationCard::on_draw() {
    Game& g = game();
    const OperationRow& r = row();
    draw_self();
    g.draw_sprite(g.sprite_index("op_title_sp"), r.title_frame, x + 100, y + 24);
    g.draw_sprite(g.sprite_index("op_picture_sp"), r.title_frame, x + 100, y + 92);
    if (open) {
        g.draw_sprite(g.sprite_index("op_target_sp"), r.title_frame, x + 100, y + 206);
        const int font = g.font_index("font_draw_pro");
        if (font >= 0) g.font = font;
        g.colour = colors::white;
        g.alpha = 1;
        g.halign = HAlign::Center;
        g.valign = VAlign::Top;
        g.draw_text(x + 100, y + 226, "$" + std::to_string(gold));
        g.halign = HAlign::Left;
    } else {
        // A closed card shows what it demands instead: the jet at table entry 1, the number
        // on_timer compares air_select with, and the requirement picture.
        g.draw_sprite_ext(g.sprite_index(kJetTable[1].sprite), 0, x + 100, y + 170, 0.248, 0.248, 0, colors::white, 1);
        g.draw_sprite(g.sprite_index("op_require_sp"), r.requirement_frame, x + 100, y + 214);
    }
}

void OperationCard::fields(FieldVisitor& v) {
    double marker = double(f.id());
    v("gold", gold)("open", open)("f", marker);
}

void BlinkMarker::on_create() { timer_set(0, game().random().real(5, 20)); }

void BlinkMarker::on_timer(int) {
    // Clamping pins the sum of hundredths to exactly 0 or 1, so both turning tests are met. One
    // full fade takes about a hundred ticks, and the timer re-arms itself for each.
    image_alpha = std::clamp(image_alpha + (falling ? -0.01 : 0.01), 0.0, 1.0);
    if (image_alpha <= 0) falling = 0;
    if (image_alpha >= 1) falling = 1;
    timer_set(0, 1);
}

// ---- the briefing -------------------------------------------------------------------------

void BriefingStarter::on_create() {
    game().deactivate(kinds::kPreBattlePlay);
}

void BriefingStarter::on_step() {
    Game& g = game();
    const int set = briefing_set(g.room_name());
    ++frames;
    // Sets depth, picture and fade rate once the piece's own on_create has run. The usual 0.1
    // fades in over about ten steps, the banner's 0.08 over thirteen and the text's 0.01 over
    // about a hundred. Callers put image_index back to 0 for the board, paper and stamp, which do
    // not vary with the operation.
    auto make = [&](double px, double py, std::string_view kind, double dep) -> Instance* {
        Instance* i = g.create(px, py, kind);
        if (i) {
            i->depth = dep;
            i->image_index = set;
        }
        if (auto* f = dynamic_cast<FadeIn*>(i))
            f->rate = kind == kinds::kBriefingBanner ? 0.08 : kind == kinds::kBriefingText ? 0.01 : 0.1;
        return i;
    };
    switch (frames) {
        case 10:
            if (Instance* bd = make(450, 252, kinds::kBriefingBoard, 102)) {
                bd->image_xscale = bd->image_yscale = 1.6;
                bd->image_index = 0;
                board = InstanceRef(bd);
            }
            make(450, 40, kinds::kBriefingBanner, 100);
            break;
        case 15:
        case 35: briefing_sound(g, "paper_sound"); break;
        case 25:
            // Starts 200 left of kHome and slides 20 a step, so it has arrived well before the
            // text is laid on it at frame 65.
            if (Instance* p = make(kPaperStartX, kPaperY, kinds::kBriefingPaper, 101)) {
                p->image_index = 0;
                paper = InstanceRef(p);
            }
            break;
        case 45: briefing_sound(g, "typing_sound"); break;
        case 65: {
            // BriefingPaper::on_step adds the same 61 and 78 to the paper's y; changing them on
            // one side only would make the text or stamp jump once linked.
            Instance* t = make(BriefingPaper::kHome, kPaperY + 61, kinds::kBriefingText, 100);
            Instance* s = make(BriefingPaper::kHome + 70, kPaperY + 78, kinds::kBriefingStamp, 100);
            if (s) s->image_index = 0;
            if (Instance* bd = board.get()) bd->depth = 100;
            // The board's picture is solid: at the board's depth the paper,
            // made after it, stays in front of it and behind its own text.
            if (Instance* p = paper.get()) p->depth = 100;
            if (auto* p = dynamic_cast<BriefingPaper*>(paper.get())) {
                p->sheet = InstanceRef(t);
                p->stamp = InstanceRef(s);
            }
            break;
        }
        case 70: briefing_sound(g, "stamp_sound"); break;
        default: break;
    }
    for (const auto& ph : kPhotos)
        if (frames == ph.at_frame) {
            // The sound follows on the photo's fifth step. The photos' depths, 94 to 99, are below
            // the board's 100, which puts them in front of it.
            if (auto* i = dynamic_cast<FadeIn*>(make(ph.x, ph.y, ph.type, ph.depth))) i->sound_in = 5;
            if (Instance* bd = board.get()) bd->depth = 100;
        }
}

void BriefingStarter::fields(FieldVisitor& v) { v("frames", frames); }

void FadeIn::on_create() {
    image_alpha = 0;
    image_speed = 0;
}

void FadeIn::on_step() {
    image_alpha = std::min(1.0, image_alpha + rate);
    // Testing for a positive count first makes the sound play once: at 0 or -1 the countdown is
    // left alone.
    if (sound_in > 0 && --sound_in == 0) briefing_sound(game(), "photo_sound");
}

void BriefingPaper::on_create() {
    FadeIn::on_create();
    flickVelY = 0;
}

void BriefingPaper::on_step() {
    FadeIn::on_step();
    if (x < kHome) x = std::min(kHome, x + 20);
    const bool inside = y > -kLimit && y < kLimit;
    // Each step moves the paper by a quarter of the velocity and takes 3 off it. A flick of 30
    // moves it 7.5, then 6.75 and so on down to 1.5, in all 40.5 over nine steps; the last 3 is
    // dropped.
    if (inside && flickVelY != 0 && !held) {
        if (std::abs(flickVelY) > flick_power_reduction_each_step) {
            y += flickVelY / flick_power_calibration;
            flickVelY -= std::copysign(flick_power_reduction_each_step, flickVelY);
        } else {
            flickVelY = 0;
        }
    }
    // Past the limit the flick pauses and the paper is drawn back 5 a step: 323 becomes 318, and
    // any velocity left acts again.
    if (y <= -kLimit) y += 5;
    else if (y >= kLimit) y -= 5;
    if (Instance* t = sheet.get()) t->y = y + 61;
    if (Instance* s = stamp.get()) s->y = y + 78;
}

void BriefingPaper::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Press) held = true, flickVelY = 0;
    // A release anywhere counts, so a finger that slides off the paper before lifting still ends
    // the hold.
    if (e.type == TouchEvent::Type::GlobalRelease) held = false;
}

void BriefingPaper::on_gesture(const GestureEvent& e) {
    const bool inside = y > -kLimit && y < kLimit;
    const Point p = game().gui_to_room(e.gx, e.gy);
    switch (e.type) {
        case GestureEvent::Type::DragStart:
            // The start point decides whether the paper was grabbed, since the finger may have
            // moved before the drag is recognised. The offset uses the current point, so the paper
            // does not jump.
            if (inside && game().point_on(*this, game().gui_to_room(e.start_gx, e.start_gy).x,
                                          game().gui_to_room(e.start_gx, e.start_gy).y)) {
                drag_offsetY = y - p.y;
                dragging_ = true;
            }
            break;
        case GestureEvent::Type::Dragging:
            // A drag that carries the paper past the limit stops following the finger until
            // on_step has brought it back inside.
            if (dragging_ && inside) {
                last_dy = e.dy;
                y = p.y + drag_offsetY;
                flickVelY = 0;
            }
            break;
        case GestureEvent::Type::DragEnd:
            // The last drag movement becomes the flick. Outside the limit it is 1, less than the
            // reduction of 3, so on_step clears it once the paper is back inside.
            if (dragging_) flickVelY = (y > -kLimit && y < kLimit) ? last_dy : 1;
            dragging_ = false;
            held = false;
            break;
        default: break;
    }
}

void BriefingPaper::fields(FieldVisitor& v) {
    v("drag_offsetY", drag_offsetY)("flickVelY", flickVelY)("flick_power_calibration", flick_power_calibration)(
        "flick_power_reduction_each_step", flick_power_reduction_each_step);
}

void BriefingPhoto::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Press) instance_clicked = id();
}

void PhotoDrag::on_create() {
    // The id is global and outlives the room, so a press left over from before is dropped here.
    instance_clicked = 0;
    new_depth = -1;
}

void PhotoDrag::on_step() {
    Game& g = game();
    if (instance_clicked != 0) {
        if (Instance* p = g.find_id(instance_clicked)) {
            p->image_blend = Color{0x80, 0x80, 0x80};
            // Depths run -1, -2 and so on, one lower with each pick, so the photo picked last lies
            // in front of earlier picks and of those still at 94 to 99.
            p->depth = new_depth;
            new_depth -= 1;
            const Point t = g.touch_room(0);
            // The grip is kept as a distance: a photo at x 670 pressed at 700 gets inst_dx -30,
            // and a finger at 750 then puts it at 720.
            inst_dx = p->x - t.x, inst_dy = p->y - t.y;
            instance_locked = InstanceRef(p);
        }
        instance_clicked = 0;
    }
    if (Instance* p = instance_locked.get()) {
        const Point t = g.touch_room(0);
        p->x = t.x + inst_dx, p->y = t.y + inst_dy;
    }
}

void PhotoDrag::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::GlobalRelease) return;
    if (Instance* p = instance_locked.get()) p->image_blend = colors::white;
    instance_locked.reset();
}

void PhotoDrag::fields(FieldVisitor& v) {
    double locked = double(instance_locked.id());
    v("instance_locked", locked)("inst_dx", inst_dx)("inst_dy", inst_dy)("new_depth", new_depth);
}

void BriefingPlay::on_create() {
    image_speed = 0;
    image_index = 0;
}

void BriefingPlay::on_step() {
    // Picture 1 shows the button as usable and is also what on_touch tests. The count is the
    // button's own; at 225 the photos that BriefingStarter brings from frame 260 on are still to
    // come.
    if (++frames >= kUsableAt) image_index = 1;
}

void BriefingPlay::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release || image_index != 1) return;
    Game& g = game();
    if (!g.exists(kinds::kLoadingOverlay)) g.create(0, 0, kinds::kLoadingOverlay);
    write_loadout(g, kinds::kBriefingPlay);
    int number = -1;
    for (const auto& r : kBriefingRoutes)
        if (r.briefing == g.room_name()) number = r.mission_number;
    if (number < 0) return;
    bool ready = false;
    // Each answer replaces the one before, so the last group decides whether the room changes;
    // entry 0 is not requested.
    for (size_t n = 1; n < kBattlePreload.size(); ++n) ready = g.preload(std::string(kBattlePreload[n]));
    const auto& order = g.rooms().order();
    if (ready && number < static_cast<int>(order.size())) go_to_room(g, order[number]);
}

// ---- registration ---------------------------------------------------------------------------

void register_story_types() {
    auto& reg = TypeRegistry::get();
    reg.add<StoryController>(kinds::kStoryController).visible(false);
    // The fight, the flying and the results ask the shell whether a story
    // operation is flown.
    set_mode_controller(ModeController::Story, kinds::kStoryController);
    reg.add<MersadController>(kinds::kMersadController).visible(false);
    for (const auto& r : kOperations) reg.add<OperationCard>(r.card).sprite("op_card_sp").row(&r).depth(-400);
    reg.add<BlinkMarker>(kinds::kOperationMarker).sprite("play_missile_sp").depth(-410);
    reg.add<BriefingStarter>(kinds::kBriefingStarter).visible(false);
    // The pieces BriefingStarter makes must be FadeIn or derive from it, as its make() sets rates,
    // and the photos' sound delay, through a cast to that type.
    reg.add<FadeIn>(kinds::kBriefingBoard).sprite("brief_board_sp");
    reg.add<FadeIn>(kinds::kBriefingBanner).sprite("brief_banner_sp");
    reg.add<BriefingPaper>(kinds::kBriefingPaper).sprite("brief_paper_sp");
    reg.add<FadeIn>(kinds::kBriefingText).sprite("brief_text_sp");
    reg.add<FadeIn>(kinds::kBriefingStamp).sprite("brief_stamp_sp");
    // Photo types count from 1 and their sprites from 0: kBriefingPhoto1 takes brief_photo0_sp.
    // The table's order therefore fixes the pictures as well as the timing.
    for (size_t n = 0; n < kPhotos.size(); ++n)
        reg.add<BriefingPhoto>(kPhotos[n].type).sprite("brief_photo" + std::to_string(n) + "_sp");
    reg.add<PhotoDrag>(kinds::kPhotoDrag).visible(false);
    reg.add<BriefingPlay>(kinds::kBriefingPlay).sprite("brief_play_sp").depth(-300);
}


}  // namespace sortie
