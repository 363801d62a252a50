// The touch tracker alone: taps, drags and several fingers, from raw input
// to the events the game delivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/touch_tracker.hpp"

namespace sortie::test {
namespace {

// Drives a tracker frame by frame and keeps what it says, as short names:
// "press0", "gpress0", "release0", "grelease0", "tap0", "start0", "drag0",
// "end0" (the number is the finger).
class Tracker {
public:
    TouchTracker t;
    // Names from all frame_with calls since the Tracker was made, in order. It isn't cleared
    // between frames, so count() gives totals for the whole test.
    std::vector<std::string> said;
    // Emptied at the start of each frame_with, so after a call it holds that frame's events alone.
    std::vector<TouchTracker::Out> last;  // this frame's events, in order
    std::int64_t frame = 0;

    // One frame whose input phase gets these raw inputs.
    void frame_with(std::vector<RawInput> raw) {
        // Raised before the feeds, so the first frame is 1, and the frames between a press and a
        // release are the difference of two such numbers.
        ++frame;
        last.clear();
        t.begin_frame();
        // The inputs go in between begin_frame and end_frame, and both feed and end_frame are
        // handed last to write to. The names are taken only after end_frame, so that events of
        // frames without input are kept too, such as the report of a dragging finger that stays
        // still.
        for (const RawInput& r : raw) t.feed(r, frame, last);
        t.end_frame(last);
        for (const auto& o : last) said.push_back(name(o));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame_with({});
    }
    static RawInput raw(RawInput::Type type, int finger, double x, double y) {
        RawInput r;
        r.type = type;
        r.finger = finger;
        r.gx = x;
        r.gy = y;
        return r;
    }
    static RawInput down(int f, double x, double y) { return raw(RawInput::Type::Down, f, x, y); }
    static RawInput move(int f, double x, double y) { return raw(RawInput::Type::Move, f, x, y); }
    static RawInput up(int f, double x, double y) { return raw(RawInput::Type::Up, f, x, y); }
    int count(const std::string& what) const { return static_cast<int>(std::count(said.begin(), said.end(), what)); }

private:
    static std::string name(const TouchTracker::Out& o) {
        if (o.what == TouchTracker::Out::What::Touch) {
            // The enum value is the index, so the names must stand in the order of the
            // enumerators. The gesture names below follow the same rule.
            const char* n[] = {"press", "release", "gpress", "grelease"};
            return n[static_cast<int>(o.touch.type)] + std::to_string(o.touch.finger);
        }
        const char* n[] = {"tap", "start", "drag", "end"};
        return n[static_cast<int>(o.gesture.type)] + std::to_string(o.gesture.finger);
    }
};

TEST(TouchTracker, APressIsATapWhenLetGoWithinFifteenFramesUnmoved) {
    struct Case {
        int frames_held;  // frames between the press and the release
        double moved;     // GUI px the finger moved before the release
        bool tap;
    };
    const Case cases[] = {
        {0, 0, true},    // down and up in one frame
        {1, 0, true},
        {14, 0, true},
        {15, 0, true},   // the last frame that still counts
        {16, 0, false},
        {45, 0, false},  // a long press
        {3, 11.9, true},  // a wobble under the drag distance
        {3, 12, false},   // a drag, not a tap
    };
    for (const Case& c : cases) {
        Tracker k;
        // A hold of 0 needs its own branch, since the other one puts the press and the release in
        // different frames.
        if (c.frames_held == 0) {
            k.frame_with({Tracker::down(0, 100, 100), Tracker::up(0, 100 + c.moved, 100)});
        } else {
            k.frame_with({Tracker::down(0, 100, 100)});
            // For a hold of 15: the press in frame 1, 14 empty frames, then the release in frame
            // 16, which is 15 after the press.
            k.frames(c.frames_held - 1);
            // Fed between two frames, so the finger has already moved when the release frame
            // begins. Anything this feed reports goes to last, which the next frame_with empties,
            // so it never reaches said.
            if (c.moved > 0) k.t.feed(Tracker::move(0, 100 + c.moved, 100), k.frame, k.last);
            k.frame_with({Tracker::move(0, 100 + c.moved, 100), Tracker::up(0, 100 + c.moved, 100)});
        }
        EXPECT_EQ(k.count("tap0"), c.tap ? 1 : 0) << c.frames_held << " frames, moved " << c.moved;
        // Both release events are due in every case; only the tap depends on time and distance.
        EXPECT_EQ(k.count("release0"), 1);
        EXPECT_EQ(k.count("grelease0"), 1);
    }
}

TEST(TouchTracker, APressAndAReleaseComeAsTheInstanceEventThenTheGlobalOne) {
    Tracker k;
    k.frame_with({Tracker::down(2, 10, 20)});
    ASSERT_EQ(k.last.size(), 2u);
    EXPECT_TRUE(k.last[0].on_instance);
    EXPECT_FALSE(k.last[1].on_instance);
    EXPECT_EQ(k.said, (std::vector<std::string>{"press2", "gpress2"}));
    EXPECT_TRUE(k.t.point(2).held);
    EXPECT_TRUE(k.t.point(2).pressed);
    EXPECT_EQ(k.t.last_touch(), 2);
    k.frame_with({Tracker::up(2, 30, 40)});
    // The list still starts with the names of the frame before. The tap comes after both release
    // events.
    EXPECT_EQ(k.said, (std::vector<std::string>{"press2", "gpress2", "release2", "grelease2", "tap2"}));
    // A release carries the place where the finger was lifted, not the place of the press.
    EXPECT_EQ(k.last[0].touch.gx, 30);
    EXPECT_EQ(k.last[0].touch.gy, 40);
    EXPECT_FALSE(k.t.point(2).held);
    EXPECT_TRUE(k.t.point(2).released);
    EXPECT_EQ(k.t.first_released(), 2);
    k.frames(1);
    EXPECT_FALSE(k.t.point(2).released) << "a release is marked for its own frame only";
    EXPECT_EQ(k.t.first_released(), -1);
}

TEST(TouchTracker, AFingerLetGoInItsPressFrameStaysHeldUntilTheNextFrame) {
    Tracker k;
    k.frame_with({Tracker::down(0, 50, 50), Tracker::up(0, 50, 50)});
    EXPECT_TRUE(k.t.point(0).held) << "what acts on a held touch sees the fast click";
    EXPECT_TRUE(k.t.point(0).released);
    // Moves and a second release before it lets go are ignored.
    k.t.feed(Tracker::up(0, 60, 60), k.frame, k.last);
    EXPECT_EQ(k.count("release0"), 1);
    k.frames(1);
    EXPECT_FALSE(k.t.point(0).held);
}

TEST(TouchTracker, ADragStartsAtTwelvePixelsReportsEveryFrameAndEndsOnRelease) {
    Tracker k;
    k.frame_with({Tracker::down(0, 100, 100)});
    // 5 px from the press is too little. The move to 112 below is exactly 12 px, which is enough
    // to start.
    k.frame_with({Tracker::move(0, 105, 100)});
    EXPECT_EQ(k.count("start0"), 0);
    k.frame_with({Tracker::move(0, 112, 100)});
    EXPECT_EQ(k.count("start0"), 1);
    EXPECT_EQ(k.count("drag0"), 0) << "not in the frame the drag starts";
    // The start keeps the place of the press, 100, not the 112 where the distance was reached.
    EXPECT_EQ(k.last.back().gesture.start_gx, 100);
    k.frame_with({Tracker::move(0, 130, 90)});
    ASSERT_EQ(k.count("drag0"), 1);
    EXPECT_EQ(k.last.back().gesture.dx, 30);  // the first report counts from the press
    EXPECT_EQ(k.last.back().gesture.dy, -10);
    k.frames(1);
    EXPECT_EQ(k.count("drag0"), 2) << "a finger kept still still reports";
    EXPECT_EQ(k.last.back().gesture.dx, 0);
    // The end counts from the report at 130, so dx is 145 - 130 = 15. The move to 140 in the same
    // frame gives no drag report of its own, so the count stays at 2.
    k.frame_with({Tracker::move(0, 140, 90), Tracker::up(0, 145, 90)});
    EXPECT_EQ(k.count("end0"), 1);
    EXPECT_EQ(k.last.back().gesture.dx, 15);  // since the last report
    EXPECT_EQ(k.count("tap0"), 0);
    EXPECT_FALSE(k.t.point(0).dragging);
    k.frames(2);
    EXPECT_EQ(k.count("drag0"), 2) << "nothing after the end";
}

TEST(TouchTracker, FingersAreTrackedApartAndOutOfRangeFingersClampToTheLast) {
    Tracker k;
    k.frame_with({Tracker::down(0, 10, 10), Tracker::down(1, 500, 300)});
    k.frame_with({Tracker::move(1, 540, 300)});
    EXPECT_TRUE(k.t.point(0).held);
    EXPECT_FALSE(k.t.point(0).dragging);
    EXPECT_TRUE(k.t.point(1).dragging);
    EXPECT_EQ(k.t.last_touch(), 1);
    // Finger 1 began its drag in frame 2, so these 20 frames and the one that lifts finger 0 give
    // 20 + 1 = 21 reports. Finger 0 goes down in frame 1 and up in frame 23, a hold of 22 frames,
    // past the 15 a tap allows.
    k.frames(20);
    k.frame_with({Tracker::up(0, 10, 10)});
    EXPECT_EQ(k.count("tap0"), 0) << "held too long";
    EXPECT_EQ(k.count("end0"), 0);
    EXPECT_TRUE(k.t.point(1).held);
    EXPECT_EQ(k.count("drag1"), 21);
    // Finger 7 lands on the last slot and finger -3 on slot 0. The latter is fed last, so
    // last_touch gives the clamped 0, not the raw number.
    k.frame_with({Tracker::down(7, 1, 2), Tracker::down(-3, 3, 4)});
    EXPECT_EQ(k.t.point(kTouchPoints - 1).gx, 1);
    EXPECT_EQ(k.t.point(0).gx, 3);
    EXPECT_EQ(k.t.last_touch(), 0);
}

TEST(TouchTracker, AFingerAnOverlayTookLetsGoWithNoEvent) {
    Tracker k;
    k.frame_with({Tracker::down(1, 10, 10)});
    k.frame_with({Tracker::move(1, 60, 10)});
    // A drag must be running here, or the absence of events below would prove nothing.
    ASSERT_TRUE(k.t.point(1).dragging);
    k.t.let_go(1);
    k.frames(1);
    EXPECT_FALSE(k.t.point(1).held);
    EXPECT_EQ(k.count("drag1"), 0);
    EXPECT_EQ(k.count("end0") + k.count("end1") + k.count("release1"), 0);
}

}  // namespace
}  // namespace sortie::test
