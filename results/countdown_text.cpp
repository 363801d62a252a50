/*
 * Counts a minutes-and-seconds clock down to 0:0 on a timer that re-arms itself every kRoomSpeed
 * frames, and draws it.
 */
#include "results/countdown_text.hpp"

#include "engine/game.hpp"

namespace sortie {

void CountdownText::on_create() {
    minutes = 0, seconds = 60;
    timer_set(kSecondTimer, kRoomSpeed);
}

void CountdownText::on_timer(int n) {
    if (n != kSecondTimer) return;
    timer_set(kSecondTimer, kRoomSpeed);
    // A tick at 1:0 gives 0:60, and the one after it 0:59.
    if (seconds <= 0 && minutes > 0) {
        --minutes;
        seconds = 60;
    } else if (seconds > 0) {
        // At 0:0 the count rests there rather than running below zero.
        --seconds;
    }
}

void CountdownText::on_draw() { game().draw_text(x, y, shown()); }

void CountdownText::fields(FieldVisitor& v) { v("minutes", minutes)("seconds", seconds); }

}  // namespace sortie
