// The kept collision shapes and the collision pass's sweep change nothing in
// play: whole missions flown with them and with every shape worked out
// afresh and every pair tested end in the very same state.
#include "mission/pilot.hpp"

namespace sortie::test {
namespace {

class PlainCollisions : public Pilot, public ::testing::WithParamInterface<const char*> {
protected:
    std::string fly(bool plain) {
        new_game(11);
        g().set_plain_collisions(plain);
        start(GetParam());
        run(3);
        reflex = [this] { flare_when_a_missile_closes(); };
        win_by_attacks();
        run(90);
        return g().dump_state();
    }
};

TEST_P(PlainCollisions, AMissionEndsAsItDoesWithShapesWorkedOutAfresh) {
    const std::string kept = fly(false);
    const std::string plain = fly(true);
    EXPECT_GT(g().frame(), 500);
    EXPECT_TRUE(kept == plain) << "the two flights part";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlainCollisions, ::testing::Values("level2_room", "level4_room"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace sortie::test
