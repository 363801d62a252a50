/*
 * Stops the battle for as long as puse_kadr exists and offers the ways out of the pause. on_create
 * saves the jet's gravity, then sets inactive and suspends the frozen kinds; on_destroy resumes
 * them and restores the gravity. PlayObj is the way back into the battle: once armed, a held
 * finger makes it clear inactive and destroy the panel together with the buttons.
 */
#include "results/puse_kadr.hpp"

#include "engine/game.hpp"
#include "engine/particles.hpp"
#include "flight/flight_support.hpp"
#include "results/results_common.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

void PuseKadr::on_create() {
    Game& g = game();
    if (Instance* jet = the_jet(g)) {
        kept_gravity_ = true;
        jet_gravity_ = jet->gravity;
    }
    inactive = 1;
    suspend_kinds(g, kPauseFreezeKinds);
    auto make = [&](const char* kind) { return InstanceRef(g.create(0, 0, kind)); };
    resume_ = make("play_obj");
    make("try_agn_obj");
    shop_ = make("buy_obj1");
    home_ = make("hoom_obj");
    depth = kOverlayDepth;
}

void PuseKadr::on_destroy() {
    Game& g = game();
    for (const InstanceRef& button : {resume_, shop_, home_})
        if (Instance* b = button.get(); b && b->exists()) b->destroy();
    resume_kinds(g, kPauseFreezeKinds);
    // The endless spawner tries its next spawn at once.
    if (Instance* spawner = endless_spawner(g)) spawner->timer_set(0, 1);
    // The jet is looked up afresh, since the one seen at creation may be gone by now.
    if (Instance* jet = the_jet(g); jet && kept_gravity_) jet->gravity = jet_gravity_;
}

void PuseKadr::on_room_end() {
    Game& g = game();
    for (auto s : {"drup_bobm_sound", "playe_room_music", "jet_fly_sound", "paly_min_minu_music",
                   "paly_min_minu_music11"})
        stop_sound(g, s);
    // Ending the room goes through on_destroy too, so the suspended kinds are resumed on that path
    // as well.
    destroy();
}

void PuseKadr::on_draw_gui() {
    Game& g = game();
    // The frame over the upper half, the same frame mirrored over the lower
    // half, and the band across the middle.
    const int frame = g.sprite_index("pause_frame_sp");
    const int band = g.sprite_index("pause_band_sp");
    g.draw_sprite_ext(frame, 0, 0, 0, 1, 1, 0, colors::white, 1);
    g.draw_sprite_ext(frame, 0, 0, kGuiHeight, 1, -1, 0, colors::white, 1);
    g.draw_sprite(band, 0, 0, 128);
}

void PuseKadr::fields(FieldVisitor& v) {
    v("kept_gravity", kept_gravity_)("jet_gravity", jet_gravity_);
}

void PlayObj::on_create() {
    cy_ = result_row_y(game());
    x = kX;
    y = cy_;
    depth = kButtonDepth;
    timer_set(kArmTimer, kArmFrames);
}

void PlayObj::on_timer(int n) {
    if (n == kArmTimer) armed = 1;
}

void PlayObj::on_end_step() {
    x = kX;
    y = cy_;
    if (!armed) return;
    // The test uses kX and cy_, not the sprite's shape: with kX 767 and kRadius 60, a finger at
    // 720 on the button's height is 47 away and resumes.
    if (held_finger_within(game(), kFingers, kX, cy_, kRadius) >= 0) resume();
}

void PlayObj::resume() {
    Game& g = game();
    play_at_volume(g, "click_sound");
    inactive = 0;
    // A won screen is never dismissed here: it closes this panel when it comes up.
    for (auto k : {"ssting_min_obj", "try_agn_obj", "puse_kadr", "hoom_obj", "next_obj"})
        g.destroy_all(Kind::find(k));
    if (exists()) destroy();
    g.particles().clear_effects();
}

void PlayObj::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("btn_resume_sp"), 0, kX, cy_);
}

void PlayObj::fields(FieldVisitor& v) { v("armed", armed); }

}  // namespace sortie
