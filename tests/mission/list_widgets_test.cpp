// The small list pieces no screen of the game uses, in the room that shows
// them: the scroll bar and its slider, the number card, the avatar row and
// the minutes-and-seconds countdown.
#include "mission_fixture.hpp"
#include "results/countdown_text.hpp"
#include "shell/scroll_widgets.hpp"

namespace sortie::test {
namespace {

// Runs the widgets' room with the game's real data and checks each widget by its fields and by the
// text in the last drawn frame. SetUp starts the room and runs one frame, so a test begins with
// the instances made and a frame already drawn. A touch or a changed field shows its effect only
// once another frame has run, which is why a run comes before each check of one.
class ListWidgets : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        start("list_widgets_room");
        run(1);
    }
    ScrollSlider& slider() { return *g().first_as<ScrollSlider>("obj_slider"); }
    // Sends only a Move, so the finger must already be down on the slider. Touches are given in
    // GUI coordinates, hence the conversion from room y.
    void drag_to(double room_y) {
        const auto p = g().room_to_gui(slider().x, room_y);
        finger(RawInput::Type::Move, kTapFinger, p.x, p.y);
        run(1);
    }
    // Matches the whole string, in the room layer only: text drawn on the GUI layer is not found.
    bool drew_text(const std::string& t) {
        for (const auto& c : g().last_frame().world)
            if (auto* tc = std::get_if<TextCmd>(&c); tc && tc->text == t) return true;
        return false;
    }
};

TEST_F(ListWidgets, TheBarMakesItsSliderAtTheTopOfItsTravel) {
    Instance* bar = g().first("obj_bar");
    ASSERT_NE(bar, nullptr);
    const double h = g().assets().sprite(bar->sprite_index)->height;
    // For a bar 400 high at y 300 the limits are 175 and 265. The travel is 0.6 * h - 150, so it
    // is positive only for a picture over 250 high.
    EXPECT_DOUBLE_EQ(slider().topLimit, bar->y - h / 2 + 75);
    EXPECT_DOUBLE_EQ(slider().bottomLimit, bar->y + h / 10 - 75);
    EXPECT_DOUBLE_EQ(slider().y, slider().topLimit);
    EXPECT_LT(slider().depth, bar->depth);
    EXPECT_EQ(slider().percentage, 100);
}

TEST_F(ListWidgets, TheSliderFollowsAHeldTouchWithinItsLimits) {
    ScrollSlider& s = slider();
    const double top = s.topLimit, bottom = s.bottomLimit;
    const auto at = g().room_to_gui(s.x, s.y);
    finger(RawInput::Type::Down, kTapFinger, at.x, at.y);
    run(1);
    EXPECT_TRUE(s.grabbed);
    drag_to(top + (bottom - top) / 2);
    EXPECT_NEAR(s.y, top + (bottom - top) / 2, 1.5);
    EXPECT_NEAR(s.percentage, 50, 2);
    // One pixel short of the limit, so the next drag can tell staying put from snapping to the
    // bottom.
    drag_to(bottom - 1);
    const double near_bottom = s.y;
    drag_to(bottom + 80);  // past the bottom: it stays where it was
    EXPECT_DOUBLE_EQ(s.y, near_bottom);
    EXPECT_GE(s.percentage, 0);
    EXPECT_LE(s.percentage, 2);
    drag_to(top - 80);  // past the top: it stops at the top
    EXPECT_DOUBLE_EQ(s.y, top);
    EXPECT_EQ(s.percentage, 100);
    finger(RawInput::Type::Up, kTapFinger, at.x, at.y);
    run(1);
    EXPECT_FALSE(s.grabbed);
}

TEST_F(ListWidgets, TheNumberCardShowsItsNumberOnItsPlate) {
    auto* card = g().first_as<NumberPlate>("obj_card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->image_xscale, 0);
    EXPECT_TRUE(drew_text("0"));
    card->p = 7;
    run(1);
    EXPECT_TRUE(drew_text("7"));
}

TEST_F(ListWidgets, TheAvatarRowHoldsTheFirstTenAvatars) {
    const auto row = g().all(Kind::find("obj_profile"));
    ASSERT_EQ(row.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(row[i]->x, 50 + 100 * i);
        EXPECT_DOUBLE_EQ(row[i]->y, 50);
        // The picture's frame tells the avatars apart, so its animation has to stand still.
        EXPECT_EQ(row[i]->image_index, i);
        EXPECT_EQ(row[i]->image_speed, 0);
    }
}

TEST_F(ListWidgets, TheCountdownTakesASecondEachSecondAndRestsAtZero) {
    auto* t = g().first_as<CountdownText>("time_draw_obj");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->shown(), "M:0:60");
    run(kRoomSpeed);
    EXPECT_EQ(t->shown(), "M:0:59");
    // From 1:0 the next second borrows the minute and shows 0:60, not 0:59; sixty more seconds
    // then reach 0:0.
    t->minutes = 1, t->seconds = 0;
    run(kRoomSpeed);
    EXPECT_EQ(t->shown(), "M:0:60") << "a minute taken, the seconds back to 60";
    run(60 * kRoomSpeed);
    EXPECT_EQ(t->shown(), "M:0:0");
    run(3 * kRoomSpeed);
    EXPECT_EQ(t->shown(), "M:0:0") << "it does not run below zero";
    EXPECT_TRUE(drew_text("M:0:0"));
}

}  // namespace
}  // namespace sortie::test
