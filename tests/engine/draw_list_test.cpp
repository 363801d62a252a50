// What the draw phase records: every draw list starts in normal blending and
// says a blending only where it changes, so the renderer plays the same
// pictures from fewer commands.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// Draws itself with the blending its depth names: below 0 additive.
class Glow : public Instance {
public:
    void on_draw() override {
        if (depth < 0) game().set_blend(Blend::Additive);
        draw_self();
    }
    void on_draw_gui() override {
        if (depth < 0) game().set_blend(Blend::Additive);
        game().draw_rect(0, 0, 4, 4);
    }
};

// The list as letters: S a sprite, R a rectangle, + additive, = normal.
std::string letters(const DrawList& list) {
    std::string out;
    for (const DrawCmd& c : list) {
        if (std::holds_alternative<SpriteCmd>(c)) out += 'S';
        else if (std::holds_alternative<RectCmd>(c)) out += 'R';
        else if (const auto* b = std::get_if<BlendCmd>(&c)) out += b->mode == Blend::Additive ? '+' : '=';
        else out += '?';
    }
    return out;
}

class DrawListTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TypeRegistry::get().add<Glow>("t_glow").sprite("spr_box16");
        add_room("lit");
        start("lit");
    }
};

TEST_F(DrawListTest, ABlendingIsSaidOnlyWhereItChanges) {
    struct Case {
        std::vector<double> depths;  // made in this order; drawn deepest first
        const char* world;
        const char* gui;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{5, 4, 3}, "SSS", "RRR"},
        {{-1}, "+S=", "+R="},
        {{3, -1, -2}, "S+S=+S=", "R+R=+R="},
        {{-1, 2, 1}, "SS+S=", "RR+R="},
    };
    for (const Case& c : cases) {
        g().destroy_all(Kind("t_glow"), false);
        for (double d : c.depths) g().create_at_depth(10, 10, d, "t_glow");
        run(1);
        EXPECT_EQ(letters(g().last_frame().world), c.world) << c.depths.size();
        EXPECT_EQ(letters(g().last_frame().gui), c.gui) << c.depths.size();
    }
}

}  // namespace
}  // namespace sortie::test
