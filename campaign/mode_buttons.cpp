/*
 * Runs the mode buttons, each from its own row. A press enlarges the button and starts a timer;
 * when that ends, the size goes back and act checks the gate before changing room. Two more timers
 * hand over to each other to fade the opacity up and down.
 */
#include "campaign/mode_buttons.hpp"

#include <algorithm>

#include "campaign/loadout.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

const ModeButtonRow& ModeButton::row() const { return type().data<ModeButtonRow>(); }

void ModeButton::on_create() {
    const ModeButtonRow& r = row();
    image_speed = 0;
    size = 1;
    // The story gate is decided once, a moment after the room starts.
    image_index = r.gate == ModeGate::StoryStars ? kLocked : kOpen;
    if (r.gate == ModeGate::StoryStars) timer_set(kGateTimer, kGateFrames);
    if (r.look == ModeLook::Pulse) {
        // Pulse begins at its lower limit and so fades in first, while Blink begins by fading out.
        image_alpha = 0.5;
        timer_set(kFadeIn, 10);
    } else if (r.look == ModeLook::Blink) {
        timer_set(kFadeOut, 20);
    }
    // The loadout's writer is found by this button's type, so a row that sets the flag needs a
    // matching row in kLoadoutWriters.
    if (r.writes_loadout) write_loadout(game(), r.type);
}

void ModeButton::on_timer(int n) {
    Random& rnd = game().random();
    switch (n) {
        case kActTimer:
            size = 1;
            act();
            break;
        case kFadeIn:
            if (image_alpha < 1) {
                // From 0.5 the rise takes about fifty one-frame steps; the min stops it at exactly
                // 1, where the fade-out is scheduled after a random wait.
                image_alpha = std::min(1.0, image_alpha + kFadeStep);
                timer_set(kFadeIn, 1);
            } else {
                timer_set(kFadeOut, rnd.real(5, 20));
            }
            break;
        case kFadeOut:
            if (image_alpha > low()) {
                image_alpha = std::max(low(), image_alpha - kFadeStep);
                timer_set(kFadeOut, 1);
            } else {
                timer_set(kFadeIn, rnd.real(5, 20));
            }
            break;
        case kGateTimer:
            // Exactly 240 stars are enough; with 239 the locked frame stays.
            gate_passed = sub_score.number() >= kStoryStars ? 1 : 0;
            if (gate_passed) {
                image_index = kOpen;
                image_alpha = 1;
            }
            break;
    }
}

void ModeButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press) return;
    size = kPressedSize;
    timer_set(kActTimer, kActFrames);  // a second press starts the wait again
}

void ModeButton::on_step() { image_xscale = image_yscale = size; }

void ModeButton::act() {
    Game& g = game();
    const ModeButtonRow& r = row();
    switch (r.gate) {
        case ModeGate::None: break;
        case ModeGate::NoTutorial:
            // A closed gate ends here without click or room change, though the button has already
            // shown the press.
            if (tutorial_running(g)) return;
            break;
        case ModeGate::StoryStars:
            // Tests the frame and not the stars, so the button stays shut until the gate timer has
            // opened it.
            if (image_index != kOpen) return;
            break;
    }
    play_click(g);
    go_to_room(g, r.room);
}

void register_mode_button_types() {
    auto& reg = TypeRegistry::get();
    // Paired with kModeButtons by index, so both must keep the same order and length.
    const char* sprites[] = {"mode_campaign_sp", "mode_story_sp", "mode_endless_sp", "mode_heli_sp"};
    for (size_t n = 0; n < kModeButtons.size(); ++n)
        reg.add<ModeButton>(kModeButtons[n].type).sprite(sprites[n]).row(&kModeButtons[n]).depth(-400);
}

}  // namespace sortie
