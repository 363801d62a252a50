/*
 * Halts the flight while the pause panel stands and hands it back when the panel goes. Making the
 * panel notes the jet's gravity, raises the global inactive flag, suspends kPauseFreezeKinds and
 * makes the buttons; destroying it lifts the suspension and puts the gravity back. The flag is
 * lowered by ResumeButton::resume(), not by the panel, and resume() then destroys the panel so
 * that the rest is undone there.
 */
#include "results/pause_panel.hpp"

#include <string_view>

#include "engine/game.hpp"
#include "engine/particles.hpp"
#include "flight/flight_support.hpp"
#include "results/kinds.hpp"
#include "results/results_common.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

void PausePanel::on_create() {
    Game& g = game();
    if (Instance* jet = the_jet(g)) {
        // Tells a saved gravity of 0 from there having been no jet, in which case on_destroy
        // leaves gravity alone.
        kept_gravity_ = true;
        jet_gravity_ = jet->gravity;
    }
    inactive = 1;
    suspend_kinds(g, kPauseFreezeKinds);
    auto make = [&](std::string_view kind) { return InstanceRef(g.create(0, 0, kind)); };
    resume_ = make(kinds::kResumeButton);
    // No reference is kept to the retry button, so on_destroy passes it by; resume() removes it by
    // kind.
    make(kinds::kPanelRetryButton);
    shop_ = make(kinds::kPanelShopButton);
    home_ = make(kinds::kPanelHomeButton);
    depth = kOverlayDepth;
}

void PausePanel::on_destroy() {
    Game& g = game();
    for (const InstanceRef& button : {resume_, shop_, home_})
        if (Instance* b = button.get(); b && b->exists()) b->destroy();
    resume_kinds(g, kPauseFreezeKinds);
    // The endless spawner tries its next spawn at once.
    if (Instance* spawner = mode_controller_in(g, ModeController::Endless)) spawner->timer_set(0, 1);
    if (Instance* jet = the_jet(g); jet && kept_gravity_) jet->gravity = jet_gravity_;
}

void PausePanel::on_room_end() {
    Game& g = game();
    for (auto s : {"drup_bobm_sound", "playe_room_music", "jet_fly_sound", "paly_min_minu_music",
                   "paly_min_minu_music11"})
        stop_sound(g, s);
    destroy();
}

void PausePanel::on_draw_gui() {
    Game& g = game();
    // The frame over the upper half, the same frame mirrored over the lower
    // half, and the band across the middle.
    const int frame = g.sprite_index("pause_frame_sp");
    const int band = g.sprite_index("pause_band_sp");
    g.draw_sprite_ext(frame, 0, 0, 0, 1, 1, 0, colors::white, 1);
    g.draw_sprite_ext(frame, 0, 0, kGuiHeight, 1, -1, 0, colors::white, 1);
    g.draw_sprite(band, 0, 0, 128);
}

void PausePanel::fields(FieldVisitor& v) {
    v("kept_gravity", kept_gravity_)("jet_gravity", jet_gravity_);
}

void ResumeButton::on_create() {
    cy_ = result_row_y(game());
    x = kX;
    y = cy_;
    depth = kButtonDepth;
    // Until this runs out fingers are ignored; a held finger counts, so one already resting there
    // would resume at once.
    timer_set(kArmTimer, kArmFrames);
}

void ResumeButton::on_timer(int n) {
    if (n == kArmTimer) armed = 1;
}

void ResumeButton::on_end_step() {
    x = kX;
    y = cy_;
    if (!armed) return;
    if (held_finger_within(game(), kFingers, kX, cy_, kRadius) >= 0) resume();
}

void ResumeButton::resume() {
    Game& g = game();
    play_at_volume(g, "click_sound");
    inactive = 0;
    // A won screen is never dismissed here: it closes this panel when it comes up.
    for (auto k : {kinds::kPanelRetryButton, kinds::kPausePanel, kinds::kPanelHomeButton, kinds::kPanelNextButton})
        g.destroy_all(k);
    // The panel's on_destroy also destroys its resume button, so this one may already be gone.
    if (exists()) destroy();
    g.particles().clear_effects();
}

void ResumeButton::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("btn_resume_sp"), 0, kX, cy_);
}

void ResumeButton::fields(FieldVisitor& v) { v("armed", armed); }

}  // namespace sortie
