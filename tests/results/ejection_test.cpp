// The pilot's ejection takes over the end of the jet: however the jet ends
// while the pilot is out, no end panel opens until the pilot is down.
#include "results_fixture.hpp"

namespace sortie::test {
namespace {

class Ejection : public ResultsFixture {
protected:
    bool a_panel_is_up() { return exists("game_over_plan") || exists("viseo_obj"); }
};

TEST_F(Ejection, NoPanelOpensWhileThePilotIsOut) {
    struct Case {
        const char* how;
        bool crash_first;  // the jet blows up before the ejection would end it
    } cases[] = {{"the ejection ends the jet", false}, {"the jet crashes under the pilot", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        make_game();
        register_all();
        reset_globals();
        add_room(kFirstRoom);
        start_in("level9_room", {}, 3000, 2000);
        const auto jet = make("obj_airplane", 1500, 900)->id();
        make("eject_anim1_obj", 1500, 900);
        if (c.crash_first) {
            run(3);
            g().find_id(jet)->destroy();
        }
        int frames = c.crash_first ? 3 : 0;
        for (; frames < 79; ++frames) {
            run(1);
            ASSERT_FALSE(a_panel_is_up()) << "frame " << frames + 1;
        }
        EXPECT_EQ(g().find_id(jet), nullptr);
        run(1);
        EXPECT_TRUE(a_panel_is_up()) << "the pilot down, its own panel opens";
    }
}

}  // namespace
}  // namespace sortie::test
