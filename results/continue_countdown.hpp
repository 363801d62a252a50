// The continue countdown viseo_obj and the revive for coins coin_reg_obj1:
// after the aircraft is lost they halt the battle and, for a few seconds,
// offer it back, for a rewarded video or, with 400 coins or more, for
// coins. Both stand in the world beside each other, keep to the visible
// view, count down on their dials with a beep, and give way to the
// game-over panel when the time is up.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

class Game;

inline constexpr double kContinueDepth = -1071;
inline constexpr int kVideoReviveCode = 3;

// The view the offers keep to: view 2 while it shows, else view 0.
int continue_view(Game& g);

// Whether a rewarded video that a tap asked for is on the screen now: the
// countdowns wait for it, as a phone's would while the video has the screen.
bool video_on_screen(Game& g);

class ContinueCountdown : public Instance {
public:
    static constexpr int kFirstTimer = 0, kSecondTimer = 1, kThirdTimer = 2, kTimeoutTimer = 4;
    static constexpr int kFirstFrames = 40;
    static constexpr double kViewX = 510, kViewY = 240;
    static constexpr double kTappedScale = 1.1;

    int cli = 0;  // 1 once a video tap was accepted

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;

private:
    void time_out();
    bool timed_out_ = false;  // the timeout came while the video had the screen
};

class CoinRevive : public Instance {
public:
    static constexpr int kFirstTimer = 0, kSecondTimer = 1, kTimeoutTimer = 2;
    static constexpr int kStepFrames = 40;
    static constexpr double kViewX = 380, kViewY = 240;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
};

}  // namespace sortie
