// The shared helpers at their edges.
#include <gtest/gtest.h>

#include "shell/shared_helpers.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

TEST(Cycle, WrapsIntoTheHalfOpenRange) {
    struct Case {
        double value, low, high, want;
    };
    const Case cases[] = {
        {-190, -180, 180, 170},  // below the range
        {180, -180, 180, -180},  // the top itself gives the bottom
        {-180, -180, 180, -180},
        {540, 0, 360, 180},      // more than one turn
        {-720, 0, 360, 0},
        {-0.5, 0, 1, 0.5},
        {359.5, 0, 360, 359.5},
        {360, 0, 360, 0},
        {-1e-17, 0, 360, 0},     // a remainder that would round up to the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cycle(" << c.value << ", " << c.low << ", " << c.high << ")");
        double r = cycle(c.value, c.low, c.high);
        EXPECT_NEAR(r, c.want, 1e-9);
        EXPECT_GE(r, c.low);
        EXPECT_LT(r, c.high);
    }
}

TEST(AngleRotate, TurnsTheShortWayAndSnapsWithinAStep) {
    struct Case {
        double current, target, step, want;
    };
    const Case cases[] = {
        {10, 350, 5, 5},     // through 0 the short way
        {350, 10, 5, 355},   // the other way across 0/360
        {0, 5, 5, 5},        // exactly one step away: snaps
        {90, 93, 5, 93},     // within a step: lands on the target
        {90, 87, 5, 87},
        {0, 180, 5, -5},     // straight behind: clockwise first
        {180, 0, 5, 175},
        {40, 100, 0, 40},    // no step, no turn
        {40, 40, 0, 40},
        {10, 200, 180, 200}, // a step of half a turn reaches anything
        {10, 200, 500, 200},
        {355, 5, 20, 5},     // a step larger than the gap
        {0, 90, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle_rotate(" << c.current << ", " << c.target << ", " << c.step << ")");
        EXPECT_DOUBLE_EQ(angle_rotate(c.current, c.target, c.step), c.want);
    }
}

TEST(AngleRotate, KeepsTurningAcrossZeroWhenStoredAsADirection) {
    double dir = 350;
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        dir = cycle(angle_rotate(dir, 10, 5), 0, 360);
        seen.push_back(dir);
    }
    EXPECT_EQ(seen, (std::vector<double>{355, 0, 5, 10}));
}

TEST(ScUtf8, WritesEveryCodePointFollowedByADash) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ali", "65-108-105-"},
        {"", ""},
        {"a b", "97-32-98-"},
        {"\xC3\xA9", "233-"},                // é, two bytes
        {"\xE2\x82\xAC", "8364-"},           // €, three bytes
        {"\xF0\x9F\x98\x80", "128512-"},     // an emoji, four bytes
        {"\xD8\xB9\xD9\x84\xDB\x8C", "1593-1604-1740-"},
        {"a\xFF" "b", "97-65533-98-"},       // a stray byte
        {"\xE2\x82", "65533-"},              // cut short
        {"\xC0\xAF", "65533-"},              // an overlong form
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(sc_utf8(in), want) << want;
}

TEST(FindIndex, GivesTheFirstMatchOrMinusOne) {
    const ValueList names{"ali", "Reza", "ali", 5};
    EXPECT_EQ(findIndex(names, "ali"), 0);
    EXPECT_EQ(findIndex(names, "Reza"), 1);
    EXPECT_EQ(findIndex(names, "reza"), -1);   // texts match exactly
    EXPECT_EQ(findIndex(names, "ali "), -1);
    EXPECT_EQ(findIndex(names, 5), 3);
    EXPECT_EQ(findIndex(names, "5"), -1);      // a text is not the number it spells
    EXPECT_EQ(findIndex({}, "ali"), -1);
}

struct PrintCall {
    double outline = 1;
};
PrintCall g_call;

class Printer : public Instance {
public:
    void on_draw_gui() override {
        game().alpha = 0.3;
        sc_print(game(), 100, 50, "Top 1", colors::yellow, g_call.outline, colors::black, 1, 0, 0.8);
        after_alpha = game().alpha;
        after_colour = game().colour;
    }
    double after_alpha = -1;
    Color after_colour = colors::red;
};

class ScPrintTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g().types().add<Printer>("t_printer");
        add_room("r");
        start("r");
    }
    std::vector<TextCmd> texts() {
        std::vector<TextCmd> out;
        for (const auto& c : g().last_frame().gui)
            if (auto* t = std::get_if<TextCmd>(&c)) out.push_back(*t);
        return out;
    }
};

TEST_F(ScPrintTest, OutlineOnTheFourDiagonalsThenTheText) {
    g_call.outline = 1;
    auto* p = g().create_as<Printer>(0, 0, "t_printer");
    run(1);
    auto t = texts();
    ASSERT_EQ(t.size(), 5u);
    const std::pair<double, double> at[] = {{99, 49}, {99, 51}, {101, 49}, {101, 51}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[i].x, at[i].first);
        EXPECT_EQ(t[i].y, at[i].second);
        EXPECT_EQ(t[i].color, colors::black);
        EXPECT_DOUBLE_EQ(t[i].alpha, 0.8);
    }
    EXPECT_EQ(t[4].x, 100);
    EXPECT_EQ(t[4].y, 50);
    EXPECT_EQ(t[4].color, colors::yellow);
    EXPECT_EQ(t[4].text, "Top 1");
    EXPECT_EQ(p->after_alpha, 1);
    EXPECT_EQ(p->after_colour, colors::yellow);
}

TEST_F(ScPrintTest, AnyOutlineValueButOneDrawsTheTextAlone) {
    for (double outline : {0.0, 2.0, -1.0}) {
        g_call.outline = outline;
        g().destroy_all("t_printer");
        auto* p = g().create_as<Printer>(0, 0, "t_printer");
        run(1);
        auto t = texts();
        ASSERT_EQ(t.size(), 1u) << outline;
        EXPECT_EQ(t[0].color, colors::yellow);
        EXPECT_EQ(p->after_alpha, 1);
    }
}

}  // namespace
}  // namespace sortie::test
