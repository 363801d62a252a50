// The end-mission button: it wins the running mission at once, but only while
// play runs with the jet clear of the room's top and the controls shown.
#include "results/result_buttons.hpp"
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

class EndMission : public ResultsFixture {};

struct EndCase {
    const char* what;
    double jet_y;
    double controls;
    int guard_frames;  // frames before the touch; the jet's guard opens at 10
    bool wins;
};

TEST_F(EndMission, WinsOnlyWhilePlayRuns) {
    const EndCase cases[] = {
        {"in play", 400, 1, 12, true},
        {"near the top", 80, 1, 12, false},
        {"controls hidden", 400, 0, 12, false},
        {"guard still shut", 400, 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        start_in("level9_room", {}, 2000, 1000);
        Instance* jet = make("obj_airplane", 600, c.jet_y);
        make("end_leve_obj");
        run(c.guard_frames);
        jet->y = c.jet_y;
        displae_control = c.controls;
        hold(0, 590, 37);
        run(1);
        EXPECT_EQ(exists("win_obj1"), c.wins);
        if (c.wins) {
            run(1);
            EXPECT_FALSE(exists("end_leve_obj")) << "the won screen takes it away";
            EXPECT_EQ(count("win_obj1"), 1);
        }
    }
}

}  // namespace
}  // namespace sortie::test
