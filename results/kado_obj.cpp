#include "results/kado_obj.hpp"

#include <cmath>

#include "battlefield/damage.hpp"
#include "engine/game.hpp"
#include "engine/particles.hpp"
#include "flight/flight_support.hpp"
#include "results/results_common.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

void KadoObj::on_create() {
    x = kX;
    y = kY;
    image_speed = 0.25;  // the lid lifts about once a second
    timer_set(kFixedAmountTimer, kFixedAmountFrames);
}

void KadoObj::on_timer(int n) {
    if (n != kFixedAmountTimer) return;
    if (auto amount = fixed_reward(game().room_name())) kado = *amount;
}

// A held finger takes it; it doesn't wait for a release, nor for the pause
// flag to drop (the won screen keeps it up).
void KadoObj::on_end_step() {
    if (held_finger_within(game(), kFingers, kX, kY, kRadius) >= 0) destroy();
}

// Destroying itself here runs the payment: a gift left untouched is paid as
// the player leaves the won screen.
void KadoObj::on_room_end() { destroy(); }

void KadoObj::on_destroy() {
    if (paid_) return;
    paid_ = true;
    Game& g = game();
    play_at_volume(g, "coin_many");
    g.particles().effect(ParticleWorld::Effect::Firework, 467, 359, g.random().real(0, 2), colors::yellow, true);
    coin1 = coin1.number() + kado;
    coin2 = coin2.number() - 3;
    write_coin_wallet(g);
}

void KadoObj::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("kado_gift_sp"), image_index, 417, 381);
    g.font = g.font_index("font_sample");
    g.colour = colors::yellow;
    g.alpha = 1;
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.draw_text(467, 347, "$" + number_text(std::round(kado)) + " Reward this level");
    g.colour = colors::white;
}

void KadoObj::fields(FieldVisitor& v) { v("paid", paid_); }

}  // namespace sortie
