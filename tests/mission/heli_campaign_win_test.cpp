// The helicopter campaign won level by level on easy, as a player wins it:
// the aircraft he owns at that point of the campaign and a kit he could have
// bought for it, flown through the throttle track, the stick and the rocket
// button, nothing placed by hand. Each win prints its frames and sorties,
// so the rise of the campaign can be read off a run of the suite.
#include "heli_pilot.hpp"
#include "results/won_screen.hpp"

namespace sortie::test {
namespace {

// What the level card writes for the aircraft: the hangar record's stats,
// the Cobra with neither bombs nor cluster bombs.
struct Kit {
    const char* name;
    int aircraft;  // 9 the Cobra, 10 the Mi-24
    double speed, bombs, rockets, gun, guided, cluster, hit_points;
};
// As bought: the save-file catalogue's starting stats.
constexpr Kit kCobraAsBought{"Cobra as bought", 9, 8, 0, 6, 100, 4, 0, 100};
constexpr Kit kMi24AsBought{"Mi-24 as bought", 10, 9, 0, 6, 100, 5, 5, 100};
// By the last level the Mi-24 has had a few raises bought for it.
constexpr Kit kMi24Raised{"Mi-24 raised", 10, 9, 0, 8, 150, 6, 6, 120};

struct HeliLevel {
    const char* room;
    Kit kit;
    int sorties;  // at most, for the pilot
};
// Level 1 is flown before any coins are earned: the Cobra is the first
// helicopter a player buys (20000 coins), the Mi-24 (35000) comes later.
constexpr HeliLevel kHeliLevels[] = {
    {"level1_room_h", kCobraAsBought, 16},  {"level2_room_h", kCobraAsBought, 16},
    {"level3_room_h", kCobraAsBought, 16},  {"level4_room_h", kCobraAsBought, 16},
    {"level5_room_h", kCobraAsBought, 16},  {"level6_room_h", kMi24AsBought, 16},
    {"level7_room_h", kMi24AsBought, 16},   {"level8_room_h", kMi24AsBought, 16},
    {"level9_room_h", kMi24AsBought, 16},  {"level10_room_h", kMi24Raised, 16},
};
void PrintTo(const HeliLevel& l, std::ostream* os) { *os << l.room << " (" << l.kit.name << ")"; }
std::string level_name(const ::testing::TestParamInfo<HeliLevel>& info) { return info.param.room; }

class HeliCampaign : public HeliPilot, public ::testing::WithParamInterface<HeliLevel> {
protected:
    void fly_in(const Kit& k) {
        g().store().save(kSelectedAircraft, {{"Damage_su_f5", k.aircraft}, {"Targets", "Buildings"}});
        g().store().save(kMissionLoadout, {{"Damage0", k.aircraft}, {"Damage1", k.speed}, {"Damage2", k.bombs},
                                           {"Damage3", k.rockets}, {"Damage4", k.gun}, {"Damage5", k.guided},
                                           {"Damage6", k.cluster}, {"joon", k.hit_points},
                                           {"Targets", "Buildings"}});
    }
};

TEST_P(HeliCampaign, WonOnEasyWithAHelicopterAPlayerOwns) {
    const HeliLevel& lv = GetParam();
    new_game(7);
    fly_in(lv.kit);
    start(lv.room);
    ASSERT_EQ(g().room_name(), lv.room);
    run(15);
    ASSERT_NE(heli(), nullptr);
    ASSERT_TRUE(approx_eq(hilecopter_truee, 1)) << "the helicopter is the aircraft flown";
    ASSERT_TRUE(approx_eq(hard_level.number(), 1)) << "easy";
    const int targets = int(no_anim);
    ASSERT_GE(targets, 1);
    const std::int64_t from = g().frame();
    const std::string r = win_by_heli(lv.sorties);
    EXPECT_EQ(r, "") << heli_lost_ << " " << heli_state();
    EXPECT_EQ(count("win_obj1"), 1);
    const std::int64_t frames = g().frame() - from;
    RecordProperty("frames", std::to_string(frames));
    RecordProperty("sorties", std::to_string(sorties_flown_));
    std::printf("helicopter campaign,%s,%s,targets %d,frames %lld,sorties %d,landings %d\n", lv.room, lv.kit.name,
                targets, static_cast<long long>(frames), sorties_flown_, int(number_tikup));
}

INSTANTIATE_TEST_SUITE_P(Order, HeliCampaign, ::testing::ValuesIn(kHeliLevels), level_name);

// The hand-over operation: the jet flies the first stretch, lands on the
// runway through the landing zone, and the helicopter waiting on its pad
// takes over and clears the columns the west sends in: the F-5 with its
// first raises, whose loadout the jet flies with; the helicopter flies with
// the hand-over's kit, and its pad rearms it with that kit every time.
// What a player must do to win: destroy the two refinery tanks and all 200
// vehicles the columns bring, 26 standing at a time, then set down on the
// pad. The helicopter's rockets do the vehicles no harm and its gun only
// carries into the reach of the machine guns some of them mount; its guided
// missiles look 2000 px for a vehicle. So each sortie lifts off, looses the
// whole rack of six from beyond the machine guns' 1005 px, and comes home
// for the next rack (some 60 sorties, 90,000 frames).
TEST_F(HeliCampaign, TheHandOverRoomWonOnEasyByTheJetsLandingAndTheHelicopter) {
    new_game(7);
    g().store().save(kSelectedAircraft, {{"Damage_su_f5", 0}});
    g().store().save(kMissionLoadout, {{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 4}, {"Damage3", 4},
                                       {"Damage4", 100}, {"Damage5", 0}, {"Damage6", 0}, {"joon", 80}});
    start(kHandOverRoom);
    ASSERT_EQ(g().room_name(), kHandOverRoom);
    run(15);
    ASSERT_NE(jet(), nullptr);
    ASSERT_NE(heli(), nullptr);
    ASSERT_TRUE(approx_eq(hilecopter_truee, 0)) << "the helicopter waits for the jet";
    ASSERT_EQ(circuit(), "");
    run(5);
    ASSERT_TRUE(approx_eq(hilecopter_truee, 1)) << "the jet's landing hands over";
    const std::int64_t from = g().frame();
    const double handed_over = no_anim;
    const std::string r = win_the_stream(90);
    EXPECT_EQ(r, "") << heli_lost_ << " " << heli_state();
    EXPECT_EQ(count("win_obj1"), 1);
    Instance* sender = g().first("manage_mersad");
    std::printf("hand-over,handed over at frame %lld with %d counted,frames %lld,sorties %d,left %d,sent %g\n",
                static_cast<long long>(from), int(handed_over), static_cast<long long>(g().frame() - from),
                sorties_flown_, int(no_anim), sender ? field_of(*sender, "num").value_or(-1) : -1);
}

}  // namespace
}  // namespace sortie::test
