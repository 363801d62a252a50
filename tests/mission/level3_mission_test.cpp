// The third mission, level3_room, flown through the real controls: a
// surface-to-air site and a small launcher east of the runway, two fighters
// high over them. The jet takes off with a new player's F-5, and a flare from
// its button draws off the site's missile; then it turns on the fighters and
// shoots one down with its rockets and its gun.
#include <map>
#include <set>

#include "battlefield/missiles.hpp"
#include "mission_fixture.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

class Level3Mission : public MissionFixture {
protected:
    static constexpr const char* kLevel = "level3_room";

    // The first hangar visit's F-5: two bombs, two rockets, fifty rounds, 40 hit points.
    void new_player_loadout() {
        g().store().save(kMissionLoadout, {{"Damage0", 0}, {"Damage1", 8}, {"Damage2", 2}, {"Damage3", 2},
                                           {"Damage4", 50}, {"Damage5", 0}, {"Damage6", 0}, {"joon", 40}});
    }

    // Heading for the climb that keeps the jet off the ground and under the
    // room's top while it steers toward `heading`.
    double safe(double heading) {
        if (jet()->y > 1560) return jet()->x < 200 || facing_left(jet()->direction()) ? 135 : 45;
        if (jet()->y < 250) return facing_left(jet()->direction()) ? 225 : 315;
        return heading;
    }

    static constexpr double kFight = 1300;

    // Half a loop up from level flight at kFight onto the other heading.
    bool half_loop(bool heading_left_now) {
        if (!fly(90, [&] { return std::abs(jet()->direction() - 90) < 5; })) return false;
        if (heading_left_now) {
            if (!fly(0, [&] { return jet()->direction() < 1 || jet()->direction() > 359; })) return false;
        } else if (!fly(180, [&] { return std::abs(jet()->direction() - 180) < 1; })) {
            return false;
        }
        return true;
    }

    // Missiles seen to steer at a flare, and the missiles seen at all, by id.
    std::set<std::int64_t> drawn_off_, seen_;
    // Every fighter's hit points as the last frame left them.
    std::map<std::int64_t, double> fighter_hp_;
    void watch_the_missiles() {
        g().on_frame_end = [this](Game&) {
            for (Instance* i : g().all(Kind::find("character_ract_obj"))) {
                auto* m = dynamic_cast<EnemyMissile*>(i);
                if (!m) continue;
                seen_.insert(m->id());
                for (Instance* f : g().all(Kind::find("palse_obj")))
                    if (std::hypot(m->tx - f->x, m->ty - f->y) < 40) drawn_off_.insert(m->id());
            }
            for (Instance* f : g().all(Kind::find("mig23_obj"))) fighter_hp_[f->id()] = joon_of(*f);
        };
    }
};

TEST_F(Level3Mission, AFlareDrawsOffTheSitesMissileAndAFighterIsShotDown) {
    new_player_loadout();
    start(kLevel);
    ASSERT_NE(jet(), nullptr);
    ASSERT_TRUE(exists("us_raket1"));
    ASSERT_EQ(count("mig23_obj"), 2);
    watch_the_missiles();
    ASSERT_TRUE(take_off());
    ASSERT_DOUBLE_EQ(number_racket1.number(), 2);
    ASSERT_DOUBLE_EQ(number_terbar.number(), 50);
    ASSERT_DOUBLE_EQ(number_hdraket.number(), 0);
    ASSERT_GT(number_flar, 0) << "the F-5 carries flares";
    const double full = jet()->joon;
    ASSERT_DOUBLE_EQ(full, 40);

    // Up to the height of the fight, half a loop back east toward the site,
    // and, once it has fired, half a loop away west again: its missile comes
    // up behind the jet, and a flare from the button draws it off.
    ASSERT_TRUE(hold_height(kFight, false, [&] { return jet()->x < 3600; }));
    ASSERT_TRUE(half_loop(true));
    ASSERT_TRUE(hold_height(kFight, true, [&] { return exists("zed_have_obj"); }, 600)) << "the site never fired";
    ASSERT_TRUE(half_loop(false));
    std::int64_t saved = 0;
    double hp_before = 0;
    ASSERT_TRUE(hold_height(kFight, false, [&] {
        double gap = 0;
        Instance* m = nearest_enemy_missile(&gap);
        if (m && m->is(Kind::find("zed_have_obj")) && gap < 260 && !exists("palse_obj")) {
            saved = m->id();
            hp_before = jet()->joon;
            flare();
            return true;
        }
        return false;
    }, 600)) << "no missile from the site came after the jet";
    ASSERT_TRUE(hold_height(kFight, false, [&] { return !g().find_id(saved); }, 200));
    ASSERT_NE(jet(), nullptr) << "the site's missile took the jet";
    EXPECT_TRUE(drawn_off_.count(saved)) << "the missile steered at the flare";
    EXPECT_DOUBLE_EQ(jet()->joon, hp_before) << "the missile missed the jet";

    // Now the fighters: nose on the nearest, rockets when it sits in the
    // sights, the gun while it is close; flares against their missiles.
    const double kills = a_air_des;
    int since_rocket = 100;
    reflex = [this] { flare_when_a_missile_closes(); };
    const bool down = fly(180, [&] {
        Instance* f = g().nearest(jet()->x, jet()->y, Kind::find("mig23_obj"));
        if (!f) return true;
        const double h = heading_to(f->x, f->y);
        steer(safe(h));
        const double d = std::hypot(f->x - jet()->x, f->y - jet()->y);
        const double off = off_heading(h);
        ++since_rocket;
        if (number_racket1.number() > 0 && off < 6 && d < 450 && since_rocket > 20) {
            rocket();
            since_rocket = 0;
        }
        hold_gun(off < 10 && d < 500 && number_terbar.number() > 2);
        return a_air_des > kills;
    }, 6000);
    hold_gun(false);
    ASSERT_NE(jet(), nullptr) << "the fighters took the jet";
    EXPECT_TRUE(down) << "no fighter went down; rockets " << number_racket1.number() << " rounds "
                      << number_terbar.number() << " hit points " << jet()->joon;
    EXPECT_DOUBLE_EQ(a_air_des, kills + 1) << "the panel's aircraft counter";
    EXPECT_EQ(count("mig23_obj"), 1);
    // It went down to the jet's fire: hit before it fell, and the rounds and
    // rockets it took came off the jet's counts.
    int hit = 0;
    for (const auto& [id, hp] : fighter_hp_)
        if (!g().find_id(id) && hp < 100) ++hit;
    EXPECT_EQ(hit, 1) << "the fighter that went down had been hit";
    EXPECT_LT(number_terbar.number(), 50);
}

}  // namespace
}  // namespace sortie::test
