// The tutorial on a new install: the pilot in the jet mode room, the stages
// it moves through on releases and saves, the main-menu stages that leave one
// button on, and a stored stage that starts nothing.
#include "campaign/tutorial.hpp"
#include "campaign_fixture.hpp"
#include "shell/menu_common.hpp"

namespace sortie::test {
namespace {

class Tutorial : public CampaignFixture {
protected:
    double stored() { return key("tut.dat", "tutt"); }
    bool exists(const char* kind) { return g().exists(Kind::find(kind)); }
    void release_anywhere() { tap(600, 60); }
    // The end of the line the pilot draws, as the last frame drew it.
    std::optional<std::pair<double, double>> line_end() {
        for (const auto& c : g().last_frame().world)
            if (auto* l = std::get_if<LineCmd>(&c); l && approx_eq(l->width, 3)) return std::pair{l->x2, l->y2};
        return std::nullopt;
    }
};

TEST_F(Tutorial, ANewPlayerIsWalkedFromTheCampaignButtonToTheEndlessButtonAndTheStagesAreSaved) {
    new_game();
    start("room_network");
    ASSERT_DOUBLE_EQ(tuto.number(), 4) << "a new install starts at stage 4";
    run(2);
    ASSERT_TRUE(exists("character_tutorials"));
    EXPECT_TRUE(tutorial_running(g()));
    run(21);  // the speech frame opens 20 frames after the pilot
    ASSERT_TRUE(exists("cadr_tutorials"));
    run(12);
    EXPECT_TRUE(exists("level_tutorals"));
    Instance* campaign = g().first(Kind::find("next_step_ui1"));
    auto end = line_end();
    ASSERT_TRUE(end.has_value());
    EXPECT_DOUBLE_EQ(end->first, campaign->x);

    // Releases in the speech frame's first 20 frames do nothing.
    auto* frame = g().first_as<SpeechFrame>("cadr_tutorials");
    ASSERT_NE(frame, nullptr);
    const Ref<SpeechFrame> speech(frame);
    run(20);
    ASSERT_EQ(speech->s, 1);

    release_anywhere();
    EXPECT_DOUBLE_EQ(stored(), 5);
    EXPECT_DOUBLE_EQ(tuto.number(), 4) << "memory follows at the next re-read";
    run(5);
    EXPECT_DOUBLE_EQ(tuto.number(), 5);
    Instance* endless = g().first(Kind::find("next_noend_ui"));
    end = line_end();
    ASSERT_TRUE(end.has_value());
    EXPECT_DOUBLE_EQ(end->first, endless->x);
    EXPECT_EQ(g().first(Kind::find("level_tutorals"))->image_index, 1);

    // A second release 10 frames on is ignored while the pilot waits.
    run(3);
    release_anywhere();
    EXPECT_DOUBLE_EQ(stored(), 5);
    run(50);
    release_anywhere();
    EXPECT_DOUBLE_EQ(stored(), 6);
    run(6);
    EXPECT_FALSE(exists("character_tutorials"));
    EXPECT_FALSE(exists("cadr_tutorials"));
    EXPECT_FALSE(exists("level_tutorals"));
    EXPECT_FALSE(exists("tuto_obj"));
    EXPECT_FALSE(tutorial_running(g()));

    // Stage 6 is kept: the next visit starts nothing.
    start("room_network");
    run(30);
    EXPECT_DOUBLE_EQ(tuto.number(), 6);
    EXPECT_FALSE(exists("character_tutorials"));
}

TEST_F(Tutorial, AStoredStageOtherThanFourStartsNothingInTheModeRoom) {
    for (double stage : {0.0, 3.0, 5.0, 6.0, 7.0}) {
        SCOPED_TRACE(stage);
        new_game();
        g().store().save("tut.dat", ValueMap{{"tutt", Value(stage)}});
        start("room_network");
        run(30);
        EXPECT_FALSE(exists("character_tutorials"));
    }
}

TEST_F(Tutorial, InTheMainMenuThePilotLeavesOnlyTheStagesButtonOn) {
    struct Case {
        double stage;
        const char* left_on;  // nullptr: none
    };
    const Case cases[] = {{0, nullptr}, {1, "shell_obj_min"}, {2, "best_score_obj"}, {3, "play_obj_min"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        new_game();
        g().store().save("tut.dat", ValueMap{{"tutt", Value(c.stage)}});
        start("room4");
        run(1);
        ASSERT_DOUBLE_EQ(tuto.number(), c.stage);
        g().create(128, 224, "character_tutorials");
        run(6);
        for (auto name : kMenuButtons) {
            const bool on = c.left_on && name == c.left_on;
            EXPECT_EQ(exists(std::string(name).c_str()), on) << name;
        }
    }
}

TEST_F(Tutorial, StageZeroMovesOnAtAnyReleaseOnceTheFrameAcceptsThem) {
    new_game();
    g().store().save("tut.dat", ValueMap{{"tutt", Value(0)}});
    start("room4");
    run(1);
    g().create(128, 480, "character_tutorials");
    run(25);
    ASSERT_TRUE(exists("cadr_tutorials"));
    release_anywhere();  // too early
    EXPECT_DOUBLE_EQ(stored(), 0);
    run(20);
    release_anywhere();
    EXPECT_DOUBLE_EQ(tuto.number(), 1);
    EXPECT_DOUBLE_EQ(stored(), 1);
    run(6);
    EXPECT_TRUE(exists("shell_obj_min"));
    EXPECT_FALSE(exists("play_obj_min"));
}

}  // namespace
}  // namespace sortie::test
