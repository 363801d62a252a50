// The coastal mission, level4_room, flown through the real controls: a
// supply column drives the coast road over a bridge, soldiers walk it with
// their shoulder missiles, and a small warship with a flak gun lies off the
// beach. The jet takes off, breaks the bridge and bombs the soldiers on runs
// east along the road, sinks the warship with guided missiles from beyond
// its gun's reach, sends more into the column that the broken bridge holds
// on one bank, flares off the missiles that come up after it, and lands to
// the won screen.
#include <deque>
#include <map>
#include <set>

#include "battlefield/blast_targets.hpp"
#include "battlefield/vehicles.hpp"
#include "battlefield/warships.hpp"
#include "mission_fixture.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

class Level4Mission : public MissionFixture {
protected:
    static constexpr const char* kLevel = "level4_room";
    // Where the sorties turn: over the west end, short of the zone, and
    // over the beach, short of the warship's flak gun (900 px).
    static constexpr double kWestTurn = 1300, kEastTurn = 6150;
    // Clear over the top of the landing zone (y 1447).
    static constexpr double kOverTheZone = 1380;
    // Guided missiles are fired at the warship from no nearer than its guns'
    // reach and no farther than their own (2000 px).
    static constexpr double kMissileReach = 1900;

    // A player's F-5 after a few hangar visits: four bombs, four rockets,
    // fifty rounds and four guided missiles, 60 hit points.
    void loadout() {
        g().store().save(kMissionLoadout, {{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 4}, {"Damage3", 4},
                                           {"Damage4", 50}, {"Damage5", 4}, {"Damage6", 0}, {"joon", 60}});
    }

    Bridge* bridge() { return g().first_as<Bridge>("dakal31"); }
    bool bridge_whole() { return bridge() && bridge()->image_index == 0; }
    Warship* warship() { return g().first_as<Warship>("kshte_1_obj"); }

    // What the next bomb of a run east is for: the whole bridge, and the
    // soldiers with the bombs the bridge can spare; the first of them that
    // a bomb tapped now would still fall short of.
    Instance* next_bomb_target() {
        Instance* best = nullptr;
        auto consider = [&](Instance* t) {
            if (t && !skipped_.count(t->id()) && bomb_impact_x(*t) < t->x - 2 * speed_p.number() &&
                (!best || t->x < best->x))
                best = t;
        };
        if (bridge_whole()) consider(bridge());
        if (number_bomb1.number() > (bridge_whole() ? 1 : 0))
            for (Instance* s : g().all(Kind::find("soljer_normal1"))) consider(s);
        return best;
    }

    // Where a walking target will be when a bomb tapped now comes down: a
    // player leads a soldier by his pace over the bomb's fall (the tap, the
    // launch delay, then the fall to the target's top under the bomb's
    // gravity, as the aim takes it).
    double where_it_will_be(const Instance& t) {
        const ObjectType* type = TypeRegistry::get().type(TypeRegistry::get().find("bomb"));
        const BombRow& row = type->data<BombRow>();
        const int lead = 1 + WeaponButton::kLaunchDelay;
        double y = jet()->y + jet()->vspeed() * lead + 6, vs = row.vertical ? jet()->vspeed() : 0;
        int frames = lead;
        for (const double top = t.bbox().top + 10; frames < 400 && y < top; ++frames) {
            vs += row.gravity;
            y += vs;
        }
        // His pace over the last second: a walker stops at steps and to fire.
        auto& seen = track_[t.id()];
        if (seen.empty() || seen.back().first != g().frame()) seen.emplace_back(g().frame(), t.x);
        while (seen.size() > 30) seen.pop_front();
        const double pace = seen.size() < 10 ? t.x - t.xprevious
                                              : (seen.back().second - seen.front().second) /
                                                    static_cast<double>(seen.back().first - seen.front().first);
        return t.x + pace * frames;
    }
    std::map<std::int64_t, std::deque<std::pair<std::int64_t, double>>> track_;

    // A bomb for a target that may walk or drive while the jet lines up:
    // level at kHigh heading east, the tap when the bomb would come down on
    // it; a target that slipped under the jet is left for the next pass.
    bool bomb_moving(std::int64_t id) {
        bool drop = false;
        const bool flown = hold_height(kHigh, true, [&] {
            const Instance* t = g().find_id(id);
            if (!t || t->x < jet()->x) return true;
            if (!level_at(kHigh)) return false;
            const double miss = bomb_impact_x(*t) - where_it_will_be(*t);
            if (miss < 0) return false;
            drop = miss < 2 * speed_p.number();
            return true;
        });
        if (!flown || !jet()) {
            const Instance* t = g().find_id(id);
            ADD_FAILURE() << "run at " << (t ? t->type().name : "gone") << " x " << (t ? t->x : 0) << " jet "
                          << (jet() ? jet()->x : -1) << "," << (jet() ? jet()->y : -1) << " dir "
                          << (jet() ? jet()->direction() : -1) << " frame " << g().frame();
            return false;
        }
        // A bomb ends on a vehicle that will be on the bridge when it comes
        // down: the bridge waits for the next pass.
        if (const Instance* t = g().find_id(id); drop && t && t->is(Kind::find("dakal31")))
            for (Instance* v : g().all(Kind::find("abrams_obj1"))) {
                const auto b = t->bbox(), vb = v->bbox();
                const double shift = where_it_will_be(*v) - v->x;
                if (vb.right + shift > b.left - 10 && vb.left + shift < b.right + 10) drop = false;
            }
        if (!drop) {
            skipped_.insert(id);
            return true;
        }
        EXPECT_TRUE(in_view(*g().find_id(id))) << "bombing a target off the screen, from y " << jet()->y;
        tap_button("control_bomb1_obj");
        hold_height(kHigh, true, [] { return false; }, WeaponButton::kLaunchDelay);
        return jet() != nullptr;
    }
    std::set<std::int64_t> skipped_;

    // A guided missile, once the button has come back from its lock, at
    // what lies ahead: the warship
    // from beyond its flak gun's reach (a missile flies at a warship before
    // anything else), else the column once the warship is gone.
    void missiles_ahead(bool right) {
        ++since_missile_;
        auto* button = g().first_as<WeaponButton>("contrul_raket_hdaet");
        if (!button || button->image_alpha <= 0 || number_hdraket.number() <= 0 || since_missile_ < 15 ||
            std::abs(jet()->y - kHigh) > 30)
            return;
        const auto ahead = [&](const Instance& t, double reach) {
            const double d = right ? t.x - jet()->x : jet()->x - t.x;
            return d > 0 && d < reach;
        };
        if (Warship* w = warship()) {
            if (w->f != 0 || !ahead(*w, kMissileReach)) return;
        } else {
            // The column is left alone until the broken bridge has sent it back.
            Instance* v = g().nearest(jet()->x, jet()->y, Kind::find("abrams_obj1"));
            if (!turned_back_ || !v || !ahead(*v, 900)) return;
        }
        tap_weapon("contrul_raket_hdaet");
        since_missile_ = 0;
    }
    int since_missile_ = 100;
    bool turned_back_ = false;  // a vehicle has turned round at the broken bridge

    // The room's forces out of the way, for flights that only test the airfield.
    void clear_the_field() {
        for (const char* kind : {"soljer_normal1", "kshte_1_obj", "kshte_1_top", "abrams_obj1"})
            for (Instance* i : g().all(Kind::find(kind))) i->destroy();
        run(1);
    }

    // Flown level at `height` into the landing zone until the runway takes
    // the jet; true once it stands parked again after a landing.
    bool land_level_at(double height) {
        const double landings = number_tikup;
        for (int i = 0; i < 3000 && approx_eq(tekup, 1); ++i) {
            if (!jet()) return false;
            steer(std::fmod(360 + std::clamp((jet()->y - height) * 1.0, -40.0, 40.0), 360));
            run(1);
        }
        let_go_of_stick();
        for (int i = 0; i < 600 && approx_eq(number_tikup, landings); ++i) run(1);
        return jet() && jet()->up_t == kParked && number_tikup > landings;
    }

    // Heading right at kHigh: half a loop up onto a heading to the left.
    bool turn_west() {
        if (!fly(90, [&] { return std::abs(jet()->direction() - 90) < 5; })) return false;
        if (!fly(180, [&] { return std::abs(jet()->direction() - 180) < 1; })) return false;
        return hold_height(kHigh, false, [&] { return level_at(kHigh); });
    }

    // One sortie, never out over the sea: take off west, half a loop over
    // the west end, a run east over the road with a bomb on each thing still
    // standing and missiles at the warship from beyond its guns' reach, half
    // a loop back short of it, missiles at the column on the way west, half a
    // loop again and in through the landing zone. Empty when it went well.
    std::string sortie() {
        reflex = [this] { flare_when_a_missile_closes(); };
        if (!take_off()) return "no take-off";
        // A landing with nothing counted left wins, so while no soldier has
        // fallen yet the jet goes round again with the bombs it has left.
        for (int pass = 0; pass < 3; ++pass) {
            if (auto r = pass_east_and_back(); !r.empty()) return r;
            const bool soldiers_left_to_do = approx_le(no_anim, 0) && approx_eq(a_human_des, 0) &&
                                             number_bomb1.number() > 0 && exists("soljer_normal1");
            if (!soldiers_left_to_do) break;
        }
        reflex = [this] { flare_when_a_missile_closes(); };
        if (!turn_east(kWestTurn)) return "lost on the last turn";
        const double landings = number_tikup;
        if (!finals()) return "lost on the finals";
        let_go_of_stick();
        for (int i = 0; i < 600 && approx_eq(number_tikup, landings); ++i) run(1);
        if (!(jet() && jet()->up_t == kParked && number_tikup > landings)) return "no landing";
        return {};
    }

    // From heading west over the west end: half a loop, out east over the
    // zone and along the road with the bombs and the missiles, half a loop
    // short of the sea and back west along the road.
    std::string pass_east_and_back() {
        skipped_.clear();
        // Over the landing zone, not through it, on the way out east.
        if (!turn_east(kWestTurn, kOverTheZone)) return "lost on the turn east";
        if (!hold_height(kOverTheZone, true, [&] { return jet()->x > 2800; })) return "lost over the zone";
        reflex = [this] {
            flare_when_a_missile_closes();
            missiles_ahead(true);
        };
        while (number_bomb1.number() > 0) {
            Instance* t = next_bomb_target();
            if (!t) break;
            if (!bomb_moving(t->id())) return "lost on a bomb run";
        }
        if (!hold_height(kHigh, true, [&] { return jet()->x > kEastTurn; })) return "lost on the road east";
        if (!turn_west()) return "lost on the turn short of the sea";
        reflex = [this] {
            flare_when_a_missile_closes();
            missiles_ahead(false);
        };
        if (!hold_height(kHigh, false, [&] { return jet()->x < kWestTurn + 600; }, 4000)) return "lost on the road west";
        return {};
    }
};

TEST_F(Level4Mission, TheBridgeTheWarshipTheSoldiersAndTheColumnFallAndALandingWins) {
    loadout();
    start(kLevel);
    ASSERT_NE(jet(), nullptr);
    run(6);
    ASSERT_DOUBLE_EQ(no_anim, 4) << "the bridge, the warship and the column's two vehicles";
    ASSERT_EQ(count("soljer_normal1"), 4);
    ASSERT_TRUE(exists("kshte_1_top")) << "the warship's flak gun";
    // Which bank of the river each vehicle of the column is on, frame by
    // frame: whether one crossed while the bridge stood whole, whether one
    // crossed after it broke, and whether one turned round at the broken
    // bridge itself (rather than at a turn marker).
    const double bridge_x = bridge()->x;
    constexpr double kOnTheBridge = 170;  // half its span and a little
    bool crossed_broken = false, crossed_whole = false, was_broken = false;
    std::map<std::int64_t, bool> side_before;
    std::map<std::int64_t, int> heading_before;
    g().on_frame_end = [&](Game&) {
        const bool broken = !bridge_whole();
        // A vehicle on the bridge when it breaks gets off on either bank.
        if (broken && !was_broken)
            for (Instance* v : g().all(Kind::find("abrams_obj1")))
                if (std::abs(v->x - bridge_x) <= kOnTheBridge) side_before.erase(v->id());
        was_broken = broken;
        for (Instance* v : g().all(Kind::find("abrams_obj1"))) {
            // A bank counts once a vehicle is well off the bridge, so one
            // that turns round on it has not crossed.
            if (std::abs(v->x - bridge_x) > kOnTheBridge) {
                const bool east = v->x > bridge_x;
                if (auto it = side_before.find(v->id()); it != side_before.end() && it->second != east)
                    (broken ? crossed_broken : crossed_whole) = true;
                side_before[v->id()] = east;
            }
            const int rr = dynamic_cast<DrivingVehicle&>(*v).d.rr;
            if (auto it = heading_before.find(v->id()); it != heading_before.end() && it->second != rr && broken &&
                std::abs(v->x - bridge_x) < 120)
                turned_back_ = true;
            heading_before[v->id()] = rr;
        }
    };

    std::vector<std::string> log;
    for (int n = 0; n < 8 && !exists("win_obj1"); ++n) {
        const std::string r = sortie();
        std::ostringstream line;
        line << "sortie " << n + 1 << ": " << (r.empty() ? "ok" : r) << ", left " << no_anim << " (bridge "
             << (bridge_whole() ? "whole" : "broken") << ", warship " << (warship() ? joon_of(*warship()) : -1)
             << ", vehicles " << count("abrams_obj1") << ", soldiers " << count("soljer_normal1") << ") jet "
             << (jet() ? jet()->joon : -1);
        log.push_back(line.str());
        if (!r.empty()) g().on_frame_end = nullptr;
        ASSERT_TRUE(r.empty()) << ::testing::PrintToString(log);
    }
    g().on_frame_end = nullptr;
    ASSERT_TRUE(exists("win_obj1")) << ::testing::PrintToString(log);
    EXPECT_FALSE(bridge_whole());
    EXPECT_DOUBLE_EQ(poll_abor, 1);
    EXPECT_FALSE(exists("kshte_1_obj"));
    EXPECT_FALSE(exists("abrams_obj1"));
    EXPECT_DOUBLE_EQ(a_shipe_des, 1) << "the warship paid once";
    EXPECT_GE(a_human_des, 1) << "soldiers went down";
    EXPECT_DOUBLE_EQ(a_car_des + a_truck_des, 2) << "the column";
    EXPECT_TRUE(crossed_whole) << "the column drove over the whole bridge";
    EXPECT_FALSE(crossed_broken) << "and never over the broken one";
    EXPECT_TRUE(turned_back_) << "the broken bridge turned the column back";
    for (double other : {a_air_des, a_us_missle_des, a_helecop_des, a_tank_des}) EXPECT_DOUBLE_EQ(other, 0);
}

// The sea as a player meets it: the warship lies in the water, clear of the
// sea floor, off a beach the column's road never reaches; a jet that dives
// into the sea ends at its surface.
TEST_F(Level4Mission, TheWarshipRidesTheSeaAndAJetEndsInIt) {
    start(kLevel);
    ASSERT_NE(jet(), nullptr);
    run(40);
    Instance* water = g().first(Kind::find("water_obj"));
    Warship* ship = warship();
    ASSERT_NE(water, nullptr);
    ASSERT_NE(ship, nullptr);
    const auto sea = water->bbox();
    EXPECT_EQ(g().box_distance(*ship, *water), 0) << "it floats in the water";
    EXPECT_GT(g().box_distance(*ship, *g().nearest(*ship, Kind::find("t2_obj"))), 0) << "clear of the sea floor";
    EXPECT_NEAR(ship->yy, sea.top + 8, 12) << "its waterline on the surface";
    EXPECT_GT(ship->bbox().left, sea.left + 400) << "out at sea, off the beach";
    for (const char* marker : {"com_obj", "back_obj"})
        EXPECT_LT(g().first(Kind::find(marker))->x, sea.left) << marker << ": the road ends on land";

    clear_the_field();
    ASSERT_TRUE(take_off());
    ASSERT_TRUE(wrap_left(kHigh));
    ASSERT_TRUE(hold_height(kHigh, false, [&] { return jet()->x < 8000; }));
    double last_y = 0;
    EXPECT_FALSE(fly(250, [&] {
        last_y = jet()->y;
        return false;
    }, 600)) << "the jet flew on under the sea";
    EXPECT_EQ(jet(), nullptr);
    EXPECT_LT(last_y, sea.top + 40) << "it ended at the surface, not on the sea floor";
}

// The runway and its landing zone as the landing rule needs them: a jet
// that flies level into the zone anywhere from its top to its bottom comes
// down on the runway and rolls out on it; the take-off roll lifts off
// before the runway's end.
TEST_F(Level4Mission, EveryLevelEntryIntoTheLandingZoneComesDownOnTheRunway) {
    for (const double dy : {12.0, 70.0, 128.0}) {
        SCOPED_TRACE(dy);
        new_game(4);
        loadout();
        start(kLevel);
        ASSERT_NE(jet(), nullptr);
        clear_the_field();
        const auto runway = g().first(Kind::find("solite_air"))->bbox();
        const auto zone = g().first(Kind::find("frod_obj"))->bbox();
        ASSERT_TRUE(take_off());
        EXPECT_GT(jet()->x, runway.left) << "airborne over the runway";
        ASSERT_TRUE(wrap_left(kHigh));
        ASSERT_TRUE(turn_east(8000));
        double last = jet()->x;
        bool wrapped = false;
        ASSERT_TRUE(hold_height(zone.top + dy, true, [&] {
            wrapped = wrapped || jet()->x < last - 1000;
            last = jet()->x;
            return wrapped && jet()->x > 1200;
        }));
        double touchdown = 0;
        g().on_frame_end = [&](Game&) {
            if (jet() && jet()->up_t == kLandingRoll && touchdown == 0) touchdown = jet()->x;
        };
        ASSERT_TRUE(land_level_at(zone.top + dy));
        g().on_frame_end = nullptr;
        EXPECT_GE(touchdown, runway.left);
        EXPECT_LE(jet()->x, runway.right) << "it rolled out on the runway";
    }
}

}  // namespace
}  // namespace sortie::test
