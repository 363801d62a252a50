/*
 * Handles the buttons that leave a result or pause panel and the one that ends a mission in
 * flight. The ResultButton types share one class and differ by their table row, which gives place,
 * sprite, arming delay and exit. Once armed, a held finger runs act(), which clears what the row
 * asks for and the mission counters before it leaves the room. EndMissionButton leaves no room
 * itself; it brings up the won panel.
 */
#include "results/result_buttons.hpp"

#include "combat/particle_bursts.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/particles.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "results/kinds.hpp"
#include "results/results_common.hpp"
#include "shell/kinds.hpp"
#include "shell/saved_state.hpp"
#include "shell/state_loader.hpp"

namespace sortie {

const ResultButtonRow& ResultButton::row() const { return type().data<ResultButtonRow>(); }

void ResultButton::on_create() {
    cy_ = result_row_y(game());
    x = row().x;
    y = cy_;
    depth = kButtonDepth;
    // A row with 0 arm frames sets no timer, so the button is armed at once.
    if (row().arm_frames > 0) timer_set(kArmTimer, row().arm_frames);
    else armed = 1;
}

void ResultButton::on_timer(int n) {
    if (n == kArmTimer) armed = 1;
}

void ResultButton::on_end_step() {
    Game& g = game();
    const ResultButtonRow& r = row();
    x = r.x;
    y = cy_;
    // The fixed-reward battles offer no retry.
    if (r.leave == Leave::Restart && fixed_reward(g.room_name())) {
        // Tested ahead of arming, so the retry button goes at its first end step in such a room.
        destroy();
        return;
    }
    if (!armed || approx_eq(stting_open, 1)) return;
    // A held finger is enough; one action per frame however many fingers rest on it.
    if (held_finger_within(g, r.fingers, r.x, cy_, kRadius) >= 0) act();
}

void ResultButton::act() {
    Game& g = game();
    const ResultButtonRow& r = row();
    if (r.click) play_at_volume(g, "click_sound");
    if (r.clear_targets) clear_target_counts();
    if (r.clear_effects) g.particles().clear_effects();
    if (r.fog) fog_teardown(g);
    clear_mission_counters();
    switch (r.leave) {
        case Leave::MainMenu: leave_for(g, kMainMenuRoom); break;
        case Leave::Hangar: leave_for(g, kHangarRoom); break;
        case Leave::LevelMap:
            // Indexes below kFirstHelicopter lead to the jet map, so the player returns to the map
            // of the aircraft chosen.
            leave_for(g, aircraft_index(air_select.number()) < kFirstHelicopter ? kJetLevelMap : kHeliLevelMap);
            break;
        case Leave::Restart: retry_mission(g); break;
    }
}

void retry_mission(Game& g) {
    // Without a loader the restarted room's own room_look reads every save
    // file again, the coins the mission earned among them.
    g.destroy_all(kinds::kStateLoader);
    // Cached once loaded: the restarted room finds the flight pictures ready.
    g.preload("flight");
    g.room_restart();
}

void ResultButton::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index(row().sprite), 0, row().x, cy_);
}

void ResultButton::fields(FieldVisitor& v) { v("armed", armed); }

void EndMissionButton::on_end_step() {
    Game& g = game();
    visible = approx_eq(inactive, 0);
    x = kX;
    y = kY;
    if (!visible) return;
    Instance* jet = g.first(kinds::kPlayerJet);
    // With the jet at y 80 or less the step stops here, and pressed keeps its last value.
    if (!jet || jet->y <= 80 || !approx_eq(invent_view, 1)) return;
    for (int f = 0; f < kFingers; ++f) {
        const TouchPoint& t = g.touch(f);
        if (geom::point_distance(t.gx, t.gy, kX, kY) >= kRadius || !approx_eq(displae_control, 1)) continue;
        if (t.held) {
            pressed = 1;
            // A finger kept down can come through here step after step; the check keeps it from
            // making a second panel.
            if (!g.exists(kinds::kWonPanel)) g.create(g.view(0).x + 400, g.view(0).y + 240, kinds::kWonPanel);
        } else {
            // Reached only by a finger that is up with its point inside the circle; fingers
            // elsewhere leave pressed unchanged.
            pressed = 0;
        }
    }
}

void EndMissionButton::on_draw_gui() {
    Game& g = game();
    if (!approx_eq(inactive, 0) || !g.exists(kinds::kPlayerJet) || !approx_eq(displae_control, 1)) return;
    g.draw_sprite_ext(g.sprite_index("btn_end_mission_sp"), 0, kX, kY, 1, 1, 0, colors::white, pressed ? 1 : 0.5);
}

void EndMissionButton::fields(FieldVisitor& v) { v("pressed", pressed); }

}  // namespace sortie
