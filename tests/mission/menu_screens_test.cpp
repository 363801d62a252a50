// What the menus show a player, with every subsystem's types and the game's
// own rooms: each figure once and named, nothing covering what it sits on.
#include "mission_fixture.hpp"
#include "shell/o_control.hpp"
#include "shell/saved_state.hpp"

namespace sortie::test {
namespace {

class MenuScreens : public MissionFixture {
protected:
    // Every text drawn in the last frame, room layer and GUI layer.
    std::vector<TextCmd> texts() {
        std::vector<TextCmd> out;
        for (const DrawList* l : {&g().last_frame().world, &g().last_frame().gui})
            for (const auto& c : *l)
                if (auto* t = std::get_if<TextCmd>(&c)) out.push_back(*t);
        return out;
    }
    int times_drawn(const std::string& text) {
        int n = 0;
        for (const auto& t : texts()) n += t.text == text;
        return n;
    }
    std::optional<TextCmd> text_drawn(const std::string& text) {
        for (const auto& t : texts())
            if (t.text == text) return t;
        return std::nullopt;
    }
};

TEST_F(MenuScreens, TheMainMenuShowsTheCoinCountOnce) {
    start("room4");
    run(10);
    coin1 = 4321;
    run(1);
    EXPECT_EQ(times_drawn("4321"), 1);
}

TEST_F(MenuScreens, TheHeadersBestScoreIsLabelled) {
    start("room4");
    run(10);
    rec1 = 777;
    run(1);
    const auto score = text_drawn("777");
    const auto label = text_drawn("BEST");
    ASSERT_TRUE(score && label);
    EXPECT_NEAR(label->y, score->y, 1e-9);
    // Right-aligned, ending before the number starts.
    EXPECT_EQ(label->halign, HAlign::Right);
    EXPECT_EQ(score->halign, HAlign::Right);
    EXPECT_LT(label->x, score->x - 20);
}

}  // namespace
}  // namespace sortie::test
