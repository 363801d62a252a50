#include "hangar/coin_notice.hpp"

#include "engine/game.hpp"

namespace sortie {

void CoinNotice::on_create() {
    armed = 0;
    timer_set(kArmTimer, kArmFrames);
    depth = kDepth;
    image_speed = 0.5;
    x = 450, y = 252.5;
}

void CoinNotice::on_timer(int n) {
    if (n == kArmTimer) armed = 1;
}

// Wherever it was made, it stands in the middle of the 900 x 505 view.
void CoinNotice::on_step() { x = 450, y = 252.5; }

void CoinNotice::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::GlobalRelease && armed) destroy();
}

void CoinNotice::fields(FieldVisitor& v) { v("armed", armed); }

void NoticeUnderline::on_create() {
    image_xscale = 0;
    depth = kDepth;
}

void NoticeUnderline::on_step() {
    if (image_xscale <= 1 + 1e-9) image_xscale += 0.1;
}

}  // namespace sortie
