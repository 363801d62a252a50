/*
 * Leads a new player through stages 0 to 7, held in tuto and in a save file. The starter makes the
 * character in the mode room at stage 4; the character makes the speech frame once it has faded
 * in, and the frame makes the text card once it has opened. Releases on the frame move some stages
 * on, and its timer keeps re-reading the file so that memory follows. The frame also closes the
 * group, and enemy missiles stay off for as long as it lives.
 */
#include "campaign/tutorial.hpp"

#include <algorithm>

#include "battlefield/kinds.hpp"
#include "campaign/kinds.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/rooms.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

// In front of every menu card, the online card (-450) among them.
constexpr double kCharacterDepth = -470;

int stage() {
    // No value counts as stage 0, and the clamp keeps the result a valid index into the eight rows
    // of kTutorialStages.
    const double t = tuto.is_none() ? 0 : tuto.number();
    return static_cast<int>(std::clamp(t, 0.0, 7.0));
}

void save_stage(Game& g, int n) { write_tutorial_stage(g.store(), n); }

void remove_all(Game& g, std::string_view kind) { g.destroy_all(kind); }

// Enemy missiles sleep while the tutorial talks.
void switch_missiles(Game& g, bool on) {
    const Kind k = kinds::kEnemyMissiles;
    if (on) g.activate(k);
    else g.deactivate(k);
}

}  // namespace

void reread_tutorial(Game& g) {
    const std::string file(kTutorialFile);
    if (!g.store().exists(file)) return;
    auto r = g.store().load(file);
    auto it = r.map.find("tutt");
    if (it != r.map.end()) tuto = it->second;
    save_back(g.store(), file, r.map);
}

// ---- the starter --------------------------------------------------------------------

void TutorialStarter::on_create() {
    reread_tutorial(game());
    depth = -447;
}

void TutorialStarter::on_step() {
    Game& g = game();
    if (g.room_name() == kMainMenuRoom) {
        destroy();
        return;
    }
    if (g.room_name() != kModeRoom) return;
    if (stage() == 4 && !g.exists(kinds::kTutorialCharacter)) g.create(x, y, kinds::kTutorialCharacter);
    if (stage() == 6) {
        if (g.exists(kinds::kTutorialCharacter)) {
            remove_all(g, kinds::kTutorialText);
            remove_all(g, kinds::kTutorialSpeech);
        }
        destroy();
    }
}

// ---- the character ------------------------------------------------------------------

void TutorialCharacter::on_create() {
    image_alpha = 0;
    image_speed = 1;
    f = 0;
    depth = kCharacterDepth;
    game().play_sound("tutorial_sound");
    timer_set(kShowFrame, 20);
    timer_set(kButtons, 5);
    timer_set(kStill, 50);
}

void TutorialCharacter::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kShowFrame: f = 1; break;
        case kStill: image_speed = 0; break;
        case kButtons: {
            timer_set(kButtons, 5);
            const int st = stage();
            // Stages past 3 leave the buttons alone and would overrun the four entries of
            // kMenuButtonLeftOn. Below that, the switching is repeated every 5 ticks, so a new
            // stage takes effect without a signal.
            if (st > 3) break;
            for (auto name : kMenuButtons) {
                const Kind k(name);
                if (name == kMenuButtonLeftOn[st]) g.activate(k);
                else g.deactivate(k);
            }
            break;
        }
        default: break;
    }
}

void TutorialCharacter::on_step() {
    Game& g = game();
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.1);
    const int st = stage();
    // Waits for both the fade, 0.1 a step, and the 20 ticks before f is set. The exists test keeps
    // it to one frame, and makes a new one if the frame goes while the character stays.
    if (image_alpha > 0.9 && f == 1 && !g.exists(kinds::kTutorialSpeech))
        g.create(x, y + (st == 0 ? 50 : 0), kinds::kTutorialSpeech);
    const TutorialStage& row = kTutorialStages[st];
    if (row.place == TutorialPlace::View) {
        const View& v = g.view(0);
        x = v.x + row.x, y = v.y + row.y;
    } else {
        x = row.x, y = row.y;
    }
}

void TutorialCharacter::on_draw() {
    draw_self();
    Game& g = game();
    const TutorialStage& row = kTutorialStages[stage()];
    if (!row.line) return;
    double tx = row.to_x, ty = row.to_y;
    if (!row.to_type.empty()) {
        Instance* to = g.first(row.to_type);
        // With its target absent the line is left out for this frame. A fixed point in a View row
        // moves with the view: at stage 6 with the view at (100, 50), the line ends at (843, 294).
        if (!to) return;
        tx = to->x, ty = to->y;
    } else if (row.place == TutorialPlace::View) {
        tx += g.view(0).x, ty += g.view(0).y;
    }
    const double fy = row.line_y >= 0 ? row.line_y : y + row.from_dy;
    g.colour = Color{0xf2, 0xc1, 0x4e};
    g.alpha = image_alpha;
    g.draw_line(x, fy, tx, ty, 3);
    g.alpha = 1;
    g.colour = colors::white;
}

void TutorialCharacter::fields(FieldVisitor& v) { v("f", f); }

// ---- the speech frame ---------------------------------------------------------------

void SpeechFrame::on_create() {
    image_xscale = 0;
    depth = kCharacterDepth + 1;
    // s is 0 until releases count, 1 while they do and 2 during the pause after one; d set to 1
    // closes the frame on its next step.
    s = d = 0;
    timer_set(kReread, 10);
    timer_set(kAccept, 20);
    switch_missiles(game(), false);
}

void SpeechFrame::on_timer(int n) {
    switch (n) {
        case kReread:
            reread_tutorial(game());
            timer_set(kReread, 5);
            break;
        case kAccept: s = 1; break;
        case kWait:
            s = 1;
            if (stage() == 7) d = 1;
            break;
        default: break;
    }
}

void SpeechFrame::on_step() {
    Game& g = game();
    if (image_xscale < 1) image_xscale = std::min(1.0, image_xscale + 0.1);
    const int st = stage();
    if (Instance* c = g.first(kinds::kTutorialCharacter)) {
        x = c->x;
        y = c->y + (st == 0 ? 50 : 4);
    }
    if (image_xscale > 0.9 && !g.exists(kinds::kTutorialText)) g.create(x, y, kinds::kTutorialText);
    // Stage 6 closes the group only in the mode room; d closes it in any room.
    if ((g.room_name() == kModeRoom && st == 6) || d == 1) {
        remove_all(g, kinds::kTutorialCharacter);
        remove_all(g, kinds::kTutorialText);
        destroy();
    }
}

void SpeechFrame::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::GlobalRelease) return;
    Game& g = game();
    if (s == 1) {
        switch (stage()) {
            case 0:
                tuto = 1;
                save_stage(g, 1);
                break;
            case 4:
            case 5:
                // Memory follows at the next re-read of the file.
                save_stage(g, stage() + 1);
                // Ignores further releases for 50 ticks. The re-read every 5 ticks has brought the
                // saved stage into memory by then, so one tap can't be followed by a quick second
                // that skips a stage.
                s = 2;
                timer_set(kWait, 50);
                break;
            case 6:
                // Memory moves to 7 at once, so when kWait runs out 20 ticks later it finds stage
                // 7 and sets d.
                tuto = 7;
                save_stage(g, 7);
                s = 2;
                timer_set(kWait, 20);
                break;
            default: break;
        }
    }
    // Any release wakes the character's animation for 50 ticks, even one that s ignores.
    if (Instance* c = g.first(kinds::kTutorialCharacter)) {
        c->image_speed = 1;
        c->timer_set(TutorialCharacter::kStill, 50);
    }
}

void SpeechFrame::on_destroy() {
    Game& g = game();
    reread_tutorial(g);
    // StoryController's script does nothing while inactive is set, so clearing it lets the mission
    // run again.
    inactive = 0;
    switch_missiles(g, true);
}

void SpeechFrame::fields(FieldVisitor& v) { v("s", s)("d", d); }

// ---- the text card ------------------------------------------------------------------

void TextCard::on_create() {
    image_xscale = 0;
    image_speed = 0;
    const int st = stage();
    image_index = st == 1 ? 1 : 0;
    // At -471 the text lies in front of the character at -470 and the frame at -469.
    depth = kCharacterDepth - 1;
}

void TextCard::on_step() {
    Game& g = game();
    if (image_xscale < 1) image_xscale = std::min(1.0, image_xscale + 0.1);
    const int st = stage();
    if (Instance* fr = g.first(kinds::kTutorialSpeech)) {
        x = fr->x + (st == 0 ? 63 : 30);
        y = fr->y - 130;
    }
    // Stages 4, 5 and 6 show pictures 0, 1 and 2; other stages keep the picture they had.
    if (st >= 4 && st <= 6) image_index = st - 4;
}

void register_tutorial_types() {
    auto& reg = TypeRegistry::get();
    reg.add<TutorialStarter>(kinds::kTutorialStarter).visible(false);
    reg.add<TutorialCharacter>(kinds::kTutorialCharacter).sprite("tut_character_sp").depth(kCharacterDepth);
    reg.add<SpeechFrame>(kinds::kTutorialSpeech).sprite("tut_frame_sp").depth(kCharacterDepth + 1);
    reg.add<TextCard>(kinds::kTutorialText).sprite("tut_text_sp").depth(kCharacterDepth - 1);
    set_mode_controller(ModeController::Tutorial, kinds::kTutorialCharacter);
}

}  // namespace sortie
