// A pilot for any room: it reads the room as a player reads the screen (where
// the runway, the landing zone and the pad lie, how high the relief stands,
// which targets are still counted) and flies the mission's own controls,
// the take-off button, the stick, the throttle track and the weapon
// buttons. Nothing in it knows a particular room.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>

#include "battlefield/structures.hpp"
#include "battlefield/turrets.hpp"
#include "combat/rockets.hpp"
#include "engine/geometry.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/heli_pad.hpp"
#include "flight/player_helicopter.hpp"
#include "flight/throttle_boost.hpp"
#include "mission_fixture.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie::test {

// The rooms of the game's order whose files hold the given object (and not
// the other one), as the files stand on disk: what a table of room tests
// runs over.
inline std::vector<std::string> ordered_rooms_holding(const char* type, const char* but_not = "") {
    const auto dir = find_data_root(nullptr) / "rooms";
    std::ifstream order_in(dir / "order.json");
    const auto order = nlohmann::json::parse(order_in, nullptr, false);
    std::vector<std::string> out;
    if (!order.is_array()) return out;
    for (const auto& n : order) {
        if (!n.is_string() || n.get<std::string>().empty()) continue;
        const std::string name = n.get<std::string>();
        std::ifstream in(dir / (name + ".json"));
        const auto room = nlohmann::json::parse(in, nullptr, false);
        if (!room.is_object() || !room.contains("instances")) continue;
        bool holds = false, other = false;
        for (const auto& i : room["instances"]) {
            holds = holds || i.value("type", "") == type;
            other = other || i.value("type", "") == but_not;
        }
        if (holds && !other && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    return out;
}

class Pilot : public MissionFixture {
protected:
    // Between the jet and the highest relief under it and ahead of it.
    static constexpr double kClearance = 90;
    // How far ahead the jet looks for relief to climb over.
    static constexpr double kLookAhead = 900;
    // Flown level at the landing zone's height before it.
    static constexpr double kRunIn = 1100;
    // West of the run-in, where the jet turns round for it.
    static constexpr double kTurnRoom = 300;
    // The bombing runs' height over the highest target.
    static constexpr double kOverTargets = 250;

    // ---- reading the room -----------------------------------------------------------

    // Everything the jet must not touch: the ground, the rocks, the water,
    // the vehicles, whatever stands solid and whatever rams a jet that
    // meets it (a tall structure). Read once per flight.
    void survey() {
        obstacles_.clear();
        const Kind water = Kind::find("water_obj"), vehicle = Kind::find("abrams_obj1");
        const Kind zone = Kind::find("frod_obj"), runway = Kind::find("solite_air");
        const int jet_type = TypeRegistry::get().find("obj_airplane");
        // A partner kind the jet is: its own type or a family it belongs to.
        auto rams = [&](const Instance& i) {
            const auto& c = i.type().collides;
            return std::any_of(c.begin(), c.end(), [&](int k) { return g().types().is_a(jet_type, k); });
        };
        for (Instance* i : g().all(Kind::all()))
            if (!i->is(zone) && !i->is(runway) && (i->solid || i->is(water) || i->is(vehicle) || rams(*i)))
                obstacles_.push_back(i->bbox());
        // Out of the reach of whatever stands on the ground and shoots.
        double top = Game::kFar;
        for (Instance* i : g().all(Kind::all()))
            if ((defends(*i) || mover(*i)) && on_the_ground(*i)) top = std::min(top, i->bbox().top);
        transit_y_ = top < Game::kFar ? std::max(kHighestTransit, top - kOutOfReach) : 1e9;
    }
    // Between the airfield and the fight, with `high_transit`, the jet flies
    // this high over the highest target on the ground: beyond the reach of
    // every gun and flak mount (800 px at most) and of the guns on the
    // vehicles. Without it, it flies low over the relief all the way.
    bool high_transit = false;
    static constexpr double kOutOfReach = 1000, kHighestTransit = 600;
    // Near the airfield it flies as low as ever, to come down into the zone.
    static constexpr double kAirfieldReach = 4500;
    // Near it ahead, that is: just past it the way lies over the far end
    // of the room (round its side) and its guns.
    bool near_the_airfield(bool right) {
        if (!zone()) return false;
        const auto z = zone()->bbox();
        // Heading west, the turn for the run-in lies a little past it.
        return right ? way_to(z.left, true) < kAirfieldReach
                     : way_to(z.right, false) < kAirfieldReach || way_to(z.right, true) < kRunIn + kTurnRoom + 600;
    }
    double transit_y_ = 1e9;
    // The top of the highest obstacle over a stretch of x (the room's sides
    // wrap round), or the room's bottom.
    double ceiling(double x0, double x1) const {
        const double w = game_->room_width();
        double top = game_->room_height();
        for (const auto& b : obstacles_)
            for (double s : {-w, 0.0, w})
                if (b.right + s >= x0 && b.left + s <= x1) top = std::min(top, b.top);
        return top;
    }
    // Whether an obstacle's box hangs in the air: nothing solid stands
    // under it for `kAloft` px (a helicopter waiting over the field, a
    // fighter not yet up). A dive passes under such a thing.
    static constexpr double kAloft = 300;
    bool aloft(const Instance::Box& b) const {
        // The relief itself reaches down to the room's bottom.
        if (game_->room_height() - b.bottom <= kAloft) return false;
        const double w = game_->room_width();
        for (const auto& o : obstacles_)
            for (double s : {-w, 0.0, w})
                if (o.right + s >= b.left && o.left + s <= b.right && o.top <= b.bottom + kAloft && o.bottom > b.bottom)
                    return false;
        return true;
    }
    // The top of the relief and of what stands on it over a stretch: the
    // ceiling less whatever hangs in the air over it. A dive pulls out over
    // the ground, not over a helicopter hovering far above it.
    double ground_ceiling(double x0, double x1) const {
        const double w = game_->room_width();
        double top = game_->room_height();
        for (const auto& b : obstacles_)
            for (double s : {-w, 0.0, w})
                if (b.right + s >= x0 && b.left + s <= x1 && !aloft(b)) top = std::min(top, b.top);
        return top;
    }
    // The height to fly over a stretch, clear of its relief and under the room's top.
    double safe_over(double x0, double x1) const { return std::max(150.0, ceiling(x0, x1) - kClearance); }

    Instance* zone() { return g().first(Kind::find("frod_obj")); }
    // The landing zone's middle height, where the jet flies into it.
    double zone_band() {
        const auto b = zone()->bbox();
        return (b.top + b.bottom) / 2;
    }
    // The counted targets standing now, west to east.
    std::vector<std::int64_t> counted_targets() {
        std::vector<Instance*> ts;
        for (Instance* i : g().all(Kind::all()))
            if (auto* t = dynamic_cast<Target*>(i); t && t->in_count()) ts.push_back(i);
        std::sort(ts.begin(), ts.end(), [](Instance* a, Instance* b) { return a->x < b->x; });
        std::vector<std::int64_t> ids;
        for (Instance* t : ts) ids.push_back(t->id());
        return ids;
    }
    // A target on the ground: its box reaches down to the relief under it.
    bool on_the_ground(const Instance& t) {
        const auto b = t.bbox();
        return ceiling(b.left, b.right) - b.bottom < 120;
    }

    // A helicopter over the field: it stands on nothing but its own box.
    // With the throttle open, a bombing run is flown under it, low enough
    // that the targets below stay on the screen.
    bool hovering(const Instance& t) {
        const auto b = t.bbox();
        const double w = game_->room_width();
        double ground = game_->room_height();
        for (const auto& o : obstacles_)
            for (double sh : {-w, 0.0, w})
                if (o.right + sh >= b.left && o.left + sh <= b.right && o.top > b.bottom) ground = std::min(ground, o.top);
        return ground - b.bottom > 300;
    }
    double safe_under_the_hovering(double x0, double x1) {
        if (!fast_transit) return safe_over(x0, x1);
        const auto kept = obstacles_;
        for (Instance* i : g().all(Kind::all()))
            if (!i->solid && hovering(*i))
                std::erase_if(obstacles_, [&](const Instance::Box& b) {
                    const auto a = i->bbox();
                    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
                });
        const double h = safe_over(x0, x1);
        obstacles_ = kept;
        return h;
    }

    // ---- flying anywhere ------------------------------------------------------------

    // Level flight right or left, over the relief ahead (and never lower
    // than `floor`, room y), until `done`.
    bool cruise(bool right, const std::function<bool()>& done, double floor = 1e9, int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (!jet()) return false;
            react();
            if (!jet()) return false;
            if (done()) return true;
            if (watch_fuel_ && !fuel_to_go_home()) {
                short_of_fuel_ = true;
                return false;
            }
            const double x = jet()->x;
            double alt = std::min(floor, right ? safe_over(x - 150, x + kLookAhead) : safe_over(x - kLookAhead, x + 150));
            // There at the zone's height (a hit jet sinks, and needs the room).
            // A height asked for (a stand-off run at a ship) stands.
            if (high_transit && floor >= 1e9)
                alt = std::min(alt, near_the_airfield(right) && !outbound_ ? zone_band() : transit_y_);
            // Down from the transit height gently: a steep dive overshoots
            // into the relief it levels out over.
            const double steepest = high_transit ? -12.0 : -40.0;
            const double climb = std::clamp((jet()->y - alt) * 1.0 + sink_trim(), steepest, 40.0);
            steer(right ? std::fmod(360 + climb, 360) : 180 - climb);
            run(1);
        }
        return false;
    }
    // The way from the jet to a room x flying right or left, round the
    // room's side when that is the way.
    double way_to(double x, bool right) {
        const double w = g().room_width();
        return std::fmod((right ? x - jet()->x : jet()->x - x) + 2 * w, w);
    }
    // A run's start kept on this side of the room's edge: the sights (and
    // the bombs' aim) reckon in room x, which does not wrap.
    double inside(double x) {
        return one_stretch_a_sortie ? std::clamp(x, 150.0, g().room_width() - 150) : x;
    }
    // How far ahead a room x lies flying right or left, round the room's
    // side; below 0 when it lies behind.
    double ahead_of(double x, bool right) {
        const double d = way_to(x, right);
        return d > g().room_width() / 2 ? d - g().room_width() : d;
    }
    // Cruises on until the jet has come to a room x, wrapping round the side.
    bool cruise_to(double x, bool right, double floor = 1e9) {
        const double w = g().room_width();
        const double need = way_to(x, right);
        double gone = 0, last = jet()->x;
        return cruise(right, [&] {
            double dx = jet()->x - last;
            if (dx > w / 2) dx -= w;
            if (dx < -w / 2) dx += w;
            last = jet()->x;
            gone += right ? dx : -dx;
            return gone >= need;
        }, floor, 6000);
    }
    // Half a loop up onto the other heading.
    bool turn_round(bool to_right) {
        if (!fly(90, [&] { return std::abs(jet()->direction() - 90) < 5; })) return false;
        if (to_right) return fly(0, [&] { return jet()->direction() < 1 || jet()->direction() > 359; });
        return fly(180, [&] { return std::abs(jet()->direction() - 180) < 1; });
    }

    // From anywhere in flight: round to the west of the landing zone, in
    // level at its height, and down the runway to a stop. Empty when the jet
    // stands parked again with one landing more, else the step that failed.
    // With `back` a jet heading east turns round and flies home the way it
    // came, not on round the room's side: after an attack the way on lies
    // over the enemy's guns.
    std::string land(bool back = false) {
        if (!zone()) return "no landing zone";
        const auto z = zone()->bbox();
        transit_speed(true);
        // Flying one stretch a sortie, home is the short way round: the
        // guns on the way back are down or not yet met.
        if (one_stretch_a_sortie && jet()) back = way_to(z.left, false) < way_to(z.left, true);
        const double run_in = z.left - kRunIn;
        bool right = !facing_left(jet()->direction());
        if (back && right && !fuel_for_the_way_back()) back = false;
        if (back && right && way_to(z.left, true) >= kRunIn + kTurnRoom) {
            if (!turn_round(false)) return "lost on the turn for home";
            right = false;
        }
        if (short_of_fuel_the_way_ahead(right, run_in)) {
            if (!(right ? turn_round(false) : turn_for_the_run_in())) return "lost on the turn for home";
            right = !right;
        }
        // Already in the run-in, heading for the zone: straight in.
        const bool lined_up = right && way_to(z.left, true) < kRunIn + kTurnRoom;
        if (!lined_up) {
            if (right) {
                if (!cruise_to(run_in, true)) return "lost on the way round to the run-in";
            } else {
                // Just past the turn already: round at once.
                const bool past = way_to(run_in - kTurnRoom, false) >
                                  g().room_width() - (one_stretch_a_sortie ? kRunIn : kTurnRoom);
                if (!past && !cruise_to(run_in - kTurnRoom, false)) return "lost on the way out to the turn";
                if (!turn_for_the_run_in()) return "lost on the turn for the run-in";
            }
        }
        if (auto r = meet_missiles_before_landing(run_in); !r.empty()) return r;
        if (!jet()) return "lost meeting a missile";
        const double landings = number_tikup;
        transit_speed(false);
        if (!jet()) return "lost on the run-in";
        // Out of the turn well over or under the zone's band: level at it
        // first, since the zone takes only a jet within a few degrees of level.
        if (high_transit && std::abs(jet()->y - zone_band()) > 40 && way_to(z.left, true) > 500 &&
            !hold_height(zone_band(), true, [&] {
                return std::abs(jet()->y - zone_band()) < 8 || way_to(z.left, true) < 250;
            }))
            return "lost levelling for the run-in";
        if (!finals(zone_band())) return "lost on the run-in";
        let_go_of_stick();
        for (int i = 0; i < 900 && jet() && approx_eq(number_tikup, landings); ++i) run(1);
        if (!jet()) return "lost on the runway";
        if (approx_eq(number_tikup, landings)) return "no touchdown";
        return jet()->up_t == kParked ? "" : "not parked";
    }

    // The half loop onto the run-in heading east. A jet come round from high
    // (a run at the ships is flown over their guns' reach) turns down, not
    // up: a loop up would leave it too high to come down to the zone's band
    // along the run-in, and on past the zone it flies into the guns beyond.
    // A missile to be met first takes the jet round and down to the band on
    // the meeting's own way.
    bool turn_for_the_run_in() {
        if (!jet() || !zone() || zone_band() - jet()->y < kHighOverTheZone) return turn_round(true);
        if (meet_missiles && missile_on_the_way()) return turn_round(true);
        const double x = jet()->x;
        if (ceiling(x - 2 * kLoopAcross, x + 150) - jet()->y < kLoopAcross + 2 * kClearance) return turn_round(true);
        if (!fly(270, [&] { return std::abs(jet()->direction() - 270) < 5; })) return false;
        return fly(0, [&] { return jet()->direction() < 3 || jet()->direction() > 357; });
    }
    // How high over the zone's band a jet turns for the run-in downwards,
    // and how far a half loop takes it up or down.
    static constexpr double kHighOverTheZone = 700, kLoopAcross = 400;

    // Whether the fuel left takes a jet heading east home the way it came:
    // a half loop, west past the zone to the turn, a half loop and in along
    // the run-in. Far out past a target near the room's east end the way on
    // round the room's side is the one its tank still reaches.
    bool fuel_for_the_way_back() {
        if (!zone() || !jet() || exists("creat_anime") || exists("manage_level")) return true;
        const auto z = zone()->bbox();
        const double back = way_to(z.left - kRunIn - kTurnRoom, false) + 2 * kHalfLoop + kTurnRoom + kRunIn;
        const double on = way_to(z.left - kRunIn, true) + kRunIn;
        return on >= back || sokht > fuel_for(back);
    }

    // A surface-to-air missile on the jet's tail as it comes in strikes it
    // on the runway, where no flare can be thrown (and homing missiles do
    // the same to a jet one hit from its end): it is met in the air first,
    // round and back along the run-in into it with the flares in time, then
    // round again for the run-in once it is gone. With `meet_missiles`;
    // without it the jet lands as ever and leaves the missiles to the flares
    // from behind.
    bool meet_missiles = false;
    std::string meet_missiles_before_landing(double run_in) {
        if (!meet_missiles) return {};
        // Only with the fuel for the way back in: a jet that runs dry over
        // the run-in is lost as surely.
        auto fuel_to_meet = [&] { return sokht > fuel_home_from(jet()->x, false) * 1.1 + 6; };
        for (int pass = 0; pass < 3 && jet() && missile_on_the_way() && fuel_to_meet(); ++pass) {
            if (head_on_missiles && lethal_missile_ahead()) {
                if (auto r = meet_head_on(run_in, fuel_to_meet); !r.empty()) return r;
                continue;
            }
            if (!turn_round(false)) return "lost on the turn to meet a missile";
            const double band = zone_band() - kOverTheZone;
            cruise(false, [&] { return !missile_on_the_way() || !fuel_to_meet(); }, band, kMeetingMissile);
            if (!jet()) return "lost meeting a missile";
            if (!turn_round(true)) return "lost on the turn for the run-in";
            if (way_to(zone()->bbox().left, true) >= kRunIn + kTurnRoom && !cruise_to(run_in, true, band))
                return "lost on the way back to the run-in";
        }
        return {};
    }
    // A missile chases the jet in room x, never round the room's side: one
    // that lies ahead of the jet on the run-in (east of it) comes down the
    // runway at it head-on, and one that lands first has it on the runway.
    // With `head_on_missiles` it is met head-on over the zone (too high for
    // the zone to take the jet), with the flares and a step off its line;
    // once it is gone the jet turns back, out past the turn and round into
    // the run-in again. Without it the jet turns away from it, west, as from
    // a missile behind: cheaper where the far side of the room is out of
    // the sites' reach, but where the missile's site lies round that side
    // the turn away runs the tank dry or into the next missile.
    bool head_on_missiles = false;
    bool lethal_missile_ahead() {
        if (!jet()) return false;
        const bool last_hit = jet()->joon <= 25;
        for (Instance* m : g().all(Kind::find("character_ract_obj")))
            if ((last_hit || m->is(Kind::find("zed_have_obj"))) && m->x > jet()->x) return true;
        return false;
    }
    std::string meet_head_on(double run_in, const std::function<bool()>& fuel_left) {
        const double band = zone_band() - kOverTheZone;
        cruise(true, [&] { return !lethal_missile_ahead() || !fuel_left(); }, band, kMeetingMissile);
        if (!jet()) return "lost meeting a missile head-on";
        if (!turn_round(false)) return "lost on the turn back from a missile";
        if (!cruise_to(run_in - kTurnRoom, false, band)) return "lost on the way back to the turn";
        if (!turn_round(true)) return "lost on the turn for the run-in";
        return {};
    }
    // Met over the zone's band, and for so many frames at most a pass.
    static constexpr double kOverTheZone = 100;
    static constexpr int kMeetingMissile = 600;
    // A missile nearer than that is on the jet before a half loop is done:
    // it is left to the flares from behind, as ever.
    static constexpr double kMeetFrom = 2500;
    bool missile_on_the_way() {
        if (!jet()) return false;
        const bool last_hit = jet()->joon <= 25;
        for (Instance* m : g().all(Kind::find("character_ract_obj")))
            if ((last_hit || m->is(Kind::find("zed_have_obj"))) && g().box_distance(*m, *jet()) > kMeetFrom) return true;
        return false;
    }

    // The whole circuit: take off with the button, climb out over the
    // relief, round and back into the zone, and stop on the runway.
    std::string circuit() {
        survey();
        if (!take_off()) return "no take-off";
        // The climb-out is the way out past the zone to the turn.
        return land();
    }

    // ---- the weapons ----------------------------------------------------------------

    // A jet's attacks on the counted targets on the ground, one sortie after
    // another until the won screen opens: guided missiles from afar at a
    // ship; a dive with rockets and the gun on a vehicle; else bombing runs,
    // out and round west of the targets, then east over each in turn at one
    // height clear of the relief along the way, a bomb on each while the
    // rack holds any. Each sortie ends with a landing (which rearms) flown
    // home the way it came. Targets in the air are not attacked.
    std::string win_by_attacks(int sorties = 8) {
        std::vector<std::string> log;
        for (int s = 0; s < sorties && !exists("win_obj1"); ++s) {
            const std::string r = attack_sortie();
            log.push_back("sortie " + std::to_string(s + 1) + ": " + (r.empty() ? "ok" : r) + ", left " +
                          std::to_string(int(no_anim)));
            if (!r.empty()) return ::testing::PrintToString(log);
        }
        return exists("win_obj1") ? "" : ::testing::PrintToString(log);
    }
    // The take-off, tapped again while the jet still stands on the runway
    // after a landing (the button answers only once the rearming is done).
    bool launch() {
        if (!take_off()) return false;
        for (int tries = 0; tries < 4 && jet() && jet()->up_t != kAirborne; ++tries) {
            run(30);
            tap(TakeoffButton::kX, TakeoffButton::kY);
            for (int i = 0; i < 400 && jet() && jet()->up_t != kAirborne; ++i) run(1);
        }
        return jet() && jet()->up_t == kAirborne;
    }
    std::string attack_sortie() {
        survey();
        if (!(one_stretch_a_sortie ? launch() : take_off())) return "no take-off";
        std::vector<std::int64_t> ids;
        for (std::int64_t id : counted_targets())
            if (on_the_ground(*g().find_id(id)) && !goal(*g().find_id(id))) ids.push_back(id);
        if (ids.empty() && goal_left()) return into_the_goal();
        if (ids.empty()) return counted_targets().empty() ? land() : "a counted target off the ground";
        run_right_ = true;
        if (one_stretch_a_sortie) ids = nearest_stretch(ids);
        const bool right = run_right_;
        transit_speed(true);
        if (const auto ships = ships_among(ids); !ships.empty() && armed_for_ships()) return ship_sortie(ships);
        if (strike_defences) {
            // The guns that guard the targets first, and the vehicles with
            // them: rockets and the gun in one dive after another, west to
            // east. A bombing run flown over live guns is a jet lost.
            std::vector<std::int64_t> strikes;
            const double west = g().find_id(ids.front())->x - kStretch / 2,
                         east = g().find_id(ids.back())->x + kStretch / 2;
            for (Instance* i : g().all(Kind::all()))
                if ((defends(*i) && on_the_ground(*i) && i->x > west && i->x < east) ||
                    (std::count(ids.begin(), ids.end(), i->id()) && (mover(*i) || rockets_only(*i))))
                    strikes.push_back(i->id());
            if (!strikes.empty() && number_racket1.number() > 0) return strike_sortie(strikes, right);
        }
        for (std::int64_t id : ids)
            if (mover(*g().find_id(id)) || rockets_only(*g().find_id(id))) return dive_sortie(id);
        const double west = g().find_id(ids.front())->bbox().left, east = g().find_id(ids.back())->bbox().right;
        // High enough over the targets that the soldiers' rifles round
        // them fall short, low enough that they stay on the screen.
        double top = Game::kFar;
        for (std::int64_t id : ids)
            if (!fast_transit || !hovering(*g().find_id(id))) top = std::min(top, g().find_id(id)->bbox().top);
        if (top >= Game::kFar)
            for (std::int64_t id : ids) top = std::min(top, g().find_id(id)->bbox().top);
        const double height = std::min(safe_under_the_hovering(west - kRunIn, east + 200), top - kOverTargets);
        // From high the way down to the run's height takes a longer run-up.
        const double run_up = kRunIn + (high_transit ? 1500 : 0);
        if (auto r = right ? out_west_of(inside(west - run_up)) : out_to(inside(east + run_up), false); !r.empty())
            return r == kShortOfFuel ? land(true) : r;
        transit_speed(false);
        if (!hold_height(height, right, [&] { return level_at(height); })) return "lost levelling out";
        // The next target ahead, far enough to line up on, until the rack is
        // empty or none is left ahead; a mover that turns and slips past the
        // sights is left for the next pass.
        std::vector<std::int64_t> tried;
        while (number_bomb1.number() >= 1 && fuel_to_go_home() && fit_to_fight()) {
            std::int64_t next = 0;
            for (std::int64_t id : ids) {
                const Instance* t = g().find_id(id);
                if (!t || std::count(tried.begin(), tried.end(), id)) continue;
                const double ahead = ahead_of(t->x, right);
                if (ahead > 450 && (!next || ahead < ahead_of(g().find_id(next)->x, right)) &&
                    fuel_to_fight_at(t->x, ahead, right))
                    next = id;
            }
            if (!next) break;
            tried.push_back(next);
            bomb_on(*g().find_id(next), height, right);
            if (!jet()) return "lost on a bombing run at " + std::to_string(int(height));
        }
        if (!hold_height(height, right, [&] { return !exists("bomb"); })) return "lost after the last bomb";
        // All down but the goal: on into it in the same sortie (a story
        // operation is one flight).
        if (goal_left() && counted_targets().size() == 1) return into_the_goal();
        return land(true);
    }

    // With `one_stretch_a_sortie` a sortie takes on only the targets along
    // one stretch of the battlefield, the one nearest the airfield the short
    // way round: a tank lasts a sortie, not a lap of a wide room and back.
    bool one_stretch_a_sortie = false;
    bool run_right_ = true;  // the way the sortie's runs and dives go
    static constexpr double kStretch = 3000;
    std::vector<std::int64_t> nearest_stretch(const std::vector<std::int64_t>& ids) {
        if (!zone() || ids.empty()) return ids;
        const double w = g().room_width(), zx = zone()->x;
        auto round = [&](double x) { return std::min(std::fmod(x - zx + 2 * w, w), std::fmod(zx - x + 2 * w, w)); };
        const Instance* near = g().find_id(ids.front());
        for (std::int64_t id : ids)
            if (round(g().find_id(id)->x) < round(near->x)) near = g().find_id(id);
        // The stretch runs on from the nearest one away from the airfield.
        bool east = std::fmod(near->x - zx + 2 * w, w) < w / 2;
        // A stretch about half round the room, fought one dive a sortie at
        // the far end of a tank: out the short way and back, with a dive's
        // carry past it each way, is longer than a lap heading east, on
        // round the room's side and straight into the run-in with no half
        // loop to turn for home.
        if (!east && dives_at_full_throttle && 2 * (std::fmod(zx - near->x + 2 * w, w) + kDiveCarry) > w) east = true;
        // Run over it the way it lies from the airfield: out over the near
        // end, home past the far one is the longer way round.
        run_right_ = east;
        std::vector<std::int64_t> out;
        for (std::int64_t id : ids) {
            const double d = g().find_id(id)->x - near->x;
            if (east ? d >= 0 && d < kStretch : d <= 0 && d > -kStretch) out.push_back(id);
        }
        return out;
    }
    // With `fast_transit` the jet's throttle goes to the top of its track
    // on the way out and home, and back to the middle for the fight: the
    // tank burns by the tick, not by the distance, so the fastest cruise
    // goes furthest on it; the sights, the dives and the turns are flown at
    // the middle setting the hangar's speed gives.
    bool fast_transit = false;
    static constexpr double kJetTrackX = 300, kJetTrackRest = 490, kJetFull = 391, kJetFight = 455;
    void transit_speed(bool full) {
        Instance* t = g().first("contrul_fast_up");
        if (!fast_transit || !t || !jet() || jet()->up_t != kAirborne) return;
        const double knob = field_of(*t, "knob_y").value_or(kJetTrackRest);
        if ((knob < (kJetFull + kJetFight) / 2) == full) return;
        slide_throttle(full ? kJetFull : kJetFight, kJetTrackX, kJetTrackRest);
    }

    // The fuel a flight of `px` takes at the cruise speed, with a reserve.
    double fuel_for(double px) {
        const double burn = kJetTable[aircraft_index(air_select.number())].fuel_burn / 2;
        return px / std::max(1.0, speed_p.number()) * burn * 1.15 + 4;
    }
    // Whether the fuel left takes the jet home from here, either way round.
    bool fuel_to_go_home() {
        // The endless and story battles burn fuel by their own clocks.
        if (!one_stretch_a_sortie || !zone() || !jet() || exists("creat_anime") || exists("manage_level")) return true;
        // The way round, the turns and the run-in to the zone on top.
        const double home = std::min(way_to(zone()->x, true), way_to(zone()->x, false)) + 2 * kRunIn + 1500;
        return sokht > fuel_for(home);
    }
    // Whether the fuel left takes the jet on `ahead` px to a target at room
    // x and home from there: a target farther on than that is the next
    // sortie's, since a run flown at it ends with the tank dry on the way back.
    bool fuel_to_fight_at(double x, double ahead, bool right) {
        if (!fuel_to_go_home()) return false;
        if (!one_stretch_a_sortie || exists("creat_anime") || exists("manage_level")) return true;
        const double burn = kJetTable[aircraft_index(air_select.number())].fuel_burn / 2;
        const double there = std::max(0.0, ahead) / std::max(1.0, speed_p.number()) * burn;
        return sokht > (there + fuel_home_from(x, right)) * 1.05 + 2;
    }
    // The fuel the way home takes from a room x flown through heading
    // `right`, the cheaper way round: on east to the run-in and in, or west
    // past the zone to the turn and back in along the run-in; a half loop
    // first where home lies behind. At the speed the way home is flown.
    double fuel_home_from(double x, bool right) {
        const auto z = zone()->bbox();
        const double w = g().room_width(), run_in = z.left - kRunIn;
        auto way = [&](double to, bool east) { return std::fmod((east ? to - x : x - to) + 2 * w, w); };
        const double east = way(run_in, true) + kRunIn + (right ? 0 : kHalfLoop);
        const double west = way(run_in - kTurnRoom, false) + kHalfLoop + kTurnRoom + kRunIn + (right ? kHalfLoop : 0);
        const int air = aircraft_index(air_select.number());
        const double speed = fast_transit ? kSpeedTable[air][level_slot(kFullThrottleLevel) - 1] : speed_p.number();
        return std::min(east, west) / std::max(1.0, speed) * kJetTable[air].fuel_burn / 2;
    }
    // Whether the fuel left takes the jet on to a dive on a target at room
    // x and home from there. With `dives_at_full_throttle` (and the throttle
    // open) the way home is reckoned at the top of the track it is flown at
    // (the tank burns by the tick, so the faster way costs less), the cheaper
    // way round with its half loops, from here and from where the dive
    // leaves the jet, and the dive's own cost is added, some 250 frames
    // more than the level way to the target (the way down at 45 degrees,
    // the pull-out and the climb back, less the climbing the way home needs
    // anyway): a stretch at the far end of a tank is fought one dive a
    // sortie. Elsewhere the way home from here reckoned at the fight's speed
    // leaves room for the dive, and for the guns on the way.
    bool dives_at_full_throttle = false;
    bool fuel_to_dive_at(double x, double ahead, bool right) {
        if (!dives_at_full_throttle || !fast_transit || !one_stretch_a_sortie || !zone() || exists("creat_anime") ||
            exists("manage_level"))
            return fuel_to_fight_at(x, ahead, right);
        const double burn = kJetTable[aircraft_index(air_select.number())].fuel_burn / 2;
        const double from_here = fuel_home_from(jet()->x, right) * 1.05 + 2;
        const double there = std::max(0.0, ahead) / std::max(1.0, speed_p.number()) * burn + kDiveFrames * burn;
        // The pull-out and the climb carry the jet on past the target: a
        // dive heading away from home leaves that much more of the way back.
        const double home = fuel_home_from(x + (right ? kDiveCarry : -kDiveCarry), right);
        return sokht > from_here && sokht > (there + home) * 1.05 + 2;
    }
    // Measured: a dive leaves the jet some 600 to 1,200 px past its target.
    static constexpr double kDiveFrames = 250, kDiveCarry = 1000;
    // What a half loop costs in fuel, as px of level flight; the throttle
    // level of the top of the track.
    static constexpr double kHalfLoop = 400;
    static constexpr int kFullThrottleLevel = 12, kFightThrottleLevel = 6;
    // Whether the jet is fit to fight on: one more hit of flak (40) and a
    // jet sinks on its way home (under 30 it loses height every tick).
    bool fit_to_fight() { return !one_stretch_a_sortie || (jet() && jet()->joon > 45); }

    // Flying one stretch a sortie, home is the way the jet came, over the
    // ground it has fought (on round the room's side lie guns not yet met),
    // unless the fuel left would not take it round that way: then it turns
    // for the shorter way back.
    bool short_of_fuel_the_way_ahead(bool right, double run_in) {
        if (!one_stretch_a_sortie || !jet() || exists("creat_anime") || exists("manage_level")) return false;
        const double ahead = right ? way_to(run_in, true) : way_to(run_in - kTurnRoom, false);
        const double behind = right ? way_to(run_in - kTurnRoom, false) : way_to(run_in, true);
        // Only when it truly would not: the tank as it burns, the half loop
        // and the run-in on top, those at the speed of the fight (the
        // throttle comes back for the run-in).
        const int air = aircraft_index(air_select.number());
        const double burn = kJetTable[air].fuel_burn / 2;
        const double fight = fast_transit ? kSpeedTable[air][level_slot(kFightThrottleLevel) - 1] : speed_p.number();
        const double need = ahead / std::max(1.0, speed_p.number()) * burn +
                            (kTurnRoom + kRunIn + 600) / std::max(1.0, fight) * burn;
        return behind + kTurnRoom < ahead && sokht < need;
    }

    // A story operation's goal: flown into once nothing else counts.
    static bool goal(const Instance& t) { return dynamic_cast<const StoryGoal*>(&t) != nullptr; }
    bool goal_left() {
        for (std::int64_t id : counted_targets())
            if (goal(*g().find_id(id))) return true;
        return false;
    }
    // The short way to the goal high over the relief, then down level at
    // its middle height and through it: the won screen opens on the touch.
    std::string into_the_goal() {
        Instance* gl = nullptr;
        for (std::int64_t id : counted_targets())
            if (goal(*g().find_id(id))) gl = g().find_id(id);
        if (!gl) return "no goal";
        const std::int64_t id = gl->id();
        const auto b = gl->bbox();
        const double at = (b.top + b.bottom) / 2;
        const bool right = way_to(gl->x, true) < way_to(gl->x, false);
        if (facing_left(jet()->direction()) == right && !turn_round(right)) return "lost on the turn for the goal";
        if (!cruise(right, [&] { return ahead_of(g().find_id(id)->x, right) < 1200; })) return "lost on the way to the goal";
        if (!hold_height(at, right, [&] {
                const Instance* t = g().find_id(id);
                return exists("win_obj1") || !t || ahead_of(t->x, right) < -200;
            }))
            return "lost on the run into the goal";
        return exists("win_obj1") ? "" : "flew past the goal";
    }

    // ---- at sea -------------------------------------------------------------------

    // A ship: it lies in the water.
    bool afloat(const Instance& t) {
        const Instance* w = g().nearest(t, Kind::find("water_obj"));
        return w && g().box_distance(t, *w) <= 0;
    }
    std::vector<std::int64_t> ships_among(const std::vector<std::int64_t>& ids) {
        std::vector<std::int64_t> out;
        for (std::int64_t id : ids)
            if (afloat(*g().find_id(id))) out.push_back(id);
        return out;
    }
    // A warship's guns shoot farther than a bomb can be aimed from, and the
    // larger ship shrugs bombs off: it is fought with what flies on to it
    // at any range, the guided missiles, the rockets and the gun.
    bool armed_for_ships() {
        return number_hdraket.number() > 0 || number_racket1.number() > 0 || number_terbar.number() > 2;
    }
    // The guns that shoot at the jet on and round a target, each with how
    // far it reaches.
    std::vector<std::pair<const Instance*, double>> guns_round(const Instance& t) {
        std::vector<std::pair<const Instance*, double>> out;
        const bool story = exists("manage_level");
        for (Instance* i : g().all(Kind::all())) {
            const auto* gun = dynamic_cast<const Turret*>(i);
            if (!gun || gun->row().aim != TurretRow::Aim::Jet || g().box_distance(*i, t) > kGunsAlongside) continue;
            out.emplace_back(i, story && gun->row().story_range > 0 ? gun->row().story_range : gun->row().range.hi);
        }
        return out;
    }
    // How deep the jet is inside the reach of those guns (below 0: out of
    // it by that much).
    double into_guns(const Instance& t) {
        double deepest = -Game::kFar;
        for (const auto& [gun, reach] : guns_round(t)) deepest = std::max(deepest, reach - g().box_distance(*gun, *jet()));
        return deepest;
    }
    // A ship still fighting: a sinking one takes nothing more.
    static bool fighting(const Instance* t) {
        const auto* s = dynamic_cast<const Target*>(t);
        return s && s->joon >= 2;
    }
    // The guns this near a target are its own (or guard it). The runs at
    // the ships are flown this high over the top of their guns' reach,
    // and dived from where the ship lies this steeply below (steeper where
    // the room's edge comes first, down to the steepest); the pull-out comes
    // this far outside the guns' reach (the half loop up closes a few dozen px).
    static constexpr double kGunsAlongside = 400, kOverTheReach = 300, kShipDive = 50, kSteepestDive = 72,
                            kShipPullOut = 110, kEdge = 150;
    static constexpr int kShipPasses = 6;
    // The height of the runs at a set of ships: over every gun's reach, so
    // the jet flies over their decks unharmed between the dives.
    double over_the_guns(const std::vector<std::int64_t>& ships) {
        double h = 1e9;
        for (std::int64_t id : ships) {
            const Instance* s = g().find_id(id);
            h = std::min(h, safe_over(s->x - 1500, s->x + 1500));
            for (const auto& [gun, reach] : guns_round(*s)) h = std::min(h, gun->bbox().top - reach - kOverTheReach);
        }
        return std::max(150.0, h);
    }
    // Where the dive at a ship starts, how far short of it: the ship lies
    // kShipDive below the jet there, or as steep as the room's edge on the
    // side the run comes from asks (what the jet fires does not follow it
    // round the edge). Below 0 when the edge leaves no room for a dive.
    double dive_from(const Instance& ship, bool right, double height) {
        const double below = ship.y - height;
        const double room = right ? ship.x - kEdge : g().room_width() - kEdge - ship.x;
        const double d = std::min(below / std::tan(kShipDive * M_PI / 180), room);
        return d < below / std::tan(kSteepestDive * M_PI / 180) ? -1 : d;
    }
    // Dives at the ships of a stretch from high over their guns, the
    // outermost on the side the jet comes to first: the nose on the ship
    // along its line of sight, the guided missile off as soon as its button
    // is back, rockets and the gun while the sights sit on the ship, the
    // pull-out half a loop up short of the guns' reach; out, round and in
    // again while it has anything a ship takes, then home the short way.
    std::string ship_sortie(std::vector<std::int64_t> ships) {
        std::sort(ships.begin(), ships.end(), [&](auto a, auto b) { return g().find_id(a)->x < g().find_id(b)->x; });
        const double height = over_the_guns(ships);
        // Heading east the westernmost ship comes first, heading west the easternmost.
        auto start_of = [&](bool r) -> std::optional<double> {
            const Instance* s = g().find_id(r ? ships.front() : ships.back());
            const double d = dive_from(*s, r, height);
            if (d < 0) return std::nullopt;
            return r ? s->x - d - kShipRunUp : s->x + d + kShipRunUp;
        };
        auto way_to_start = [&](bool r) {
            const auto x = start_of(r);
            return x ? std::min(way_to(*x, true), way_to(*x, false)) : Game::kFar;
        };
        const bool right = way_to_start(true) < way_to_start(false);
        const auto start = start_of(right);
        if (!start) return "no room to dive at the ships";
        if (!right) std::reverse(ships.begin(), ships.end());
        if (auto r = out_to(*start, right, height); !r.empty()) return r == kShortOfFuel ? land(true) : r;
        transit_speed(false);
        for (int pass = 0; pass < kShipPasses && armed_for_ships() && fuel_to_go_home() && fit_to_fight(); ++pass) {
            std::int64_t next = 0;
            for (std::int64_t id : ships)
                if (!next && fighting(g().find_id(id))) next = id;
            if (!next) break;
            const Instance* s = g().find_id(next);
            const double sx = s->x, d = dive_from(*s, right, height);
            if (d < 0) break;
            if (auto r = ship_pass(next, right, height, d); !r.empty()) return r;
            // Heading away now: out past the dive's start and round for the next pass.
            const bool more = std::any_of(ships.begin(), ships.end(), [&](auto i) { return fighting(g().find_id(i)); });
            if (!more || !armed_for_ships() || !fuel_to_go_home()) break;
            if (!cruise(!right, [&] { return way_to(sx, right) > d + kShipRunUp; }, height))
                return "lost on the way out from the ship";
            if (!turn_round(right)) return "lost on the turn for the ship";
        }
        // The last missiles and rockets on their way.
        const bool away = !facing_left(jet()->direction());
        if (!cruise(away, [&] { return !exists("racket_hdaet_obj") && !exists("racket_obj"); }, height, 300))
            return "lost after the missiles";
        return land(true);
    }
    // Level at the runs' height this far before the dive.
    static constexpr double kShipRunUp = 500;
    // One pass at a ship heading `right`: level at `height` until the ship
    // lies `dive` ahead, then the dive, and the half loop up that turns the
    // jet away; empty when the jet is out of it heading the other way.
    std::string ship_pass(std::int64_t id, bool right, double height, double dive) {
        auto mirror = [&](double h) { return right ? h : std::fmod(540 - h, 360); };
        if (!hold_height(height, right, [&] {
                const Instance* v = g().find_id(id);
                return !fighting(v) || ahead_of(v->x, right) < dive || into_guns(*v) > -kShipPullOut;
            }, 4000))
            return "lost on the run at the ship";
        int since = 100;
        const bool ok = fly(mirror(360 - kShipDive), [&] {
            Instance* v = g().find_id(id);
            if (!fighting(v) || into_guns(*v) > -kShipPullOut || ahead_of(v->x, right) < 0) return true;
            const auto b = v->bbox();
            const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
            const double h = heading_to(cx, cy);
            steer(mirror(std::clamp(mirror(h), 360 - kSteepestDive - 5, 359.0)));
            const double off = off_heading(h), d = std::hypot(cx - jet()->x, cy - jet()->y);
            // On it within most of the half of the ship the jet sees: its
            // deck, foreshortened, and its side.
            const double down = std::asin(std::clamp((cy - jet()->y) / d, 0.0, 1.0));
            const double seen = (b.right - b.left) * std::sin(down) + (b.bottom - b.top) * std::cos(down);
            const double aim = std::atan(0.8 * seen / 2 / d) * 180 / M_PI;
            ++since;
            auto* guided = g().first_as<WeaponButton>("contrul_raket_hdaet");
            if (guided && guided->image_alpha > 0 && number_hdraket.number() > 0 && d < kMissileReach &&
                since > WeaponButton::kLaunchDelay + 2) {
                tap_weapon("contrul_raket_hdaet");
                since = 0;
            } else if (number_racket1.number() > 0 && off < aim && since > WeaponButton::kLaunchDelay + 4) {
                rocket();
                since = 0;
            }
            hold_gun(off < aim && number_terbar.number() > 2);
            return false;
        }, 600);
        hold_gun(false);
        if (!ok) return "lost in the run at the ship";
        if (!turn_round(!right)) return "lost on the turn short of the ship";
        return {};
    }
    // A guided missile finds its target this far off.
    static constexpr double kMissileReach = 1900;


    // To a room x heading east, the short way (the fuel lasts a sortie, not
    // a lap of the room): straight round and east when it lies east, so
    // the way out does not pass over the targets (and their guns) first.
    std::string out_west_of(double start_x, double floor = 1e9) {
        const Outbound leg(*this);
        if (way_to(start_x, true) < way_to(start_x, false)) {
            if (!turn_round(true)) return "lost on the turn";
            if (!cruise_to(start_x, true, floor)) return short_of_fuel_ ? kShortOfFuel : "lost on the way out";
        } else {
            if (!cruise_to(start_x, false, floor)) return short_of_fuel_ ? kShortOfFuel : "lost on the way out";
            if (!turn_round(true)) return "lost on the turn";
        }
        return {};
    }
    // To a room x the short way, then heading `right`: the runs of a
    // stretch that lies west of the airfield are flown west.
    std::string out_to(double start_x, bool right, double floor = 1e9) {
        const Outbound leg(*this);
        const bool go_right = way_to(start_x, true) < way_to(start_x, false);
        if (facing_left(jet()->direction()) == go_right && !turn_round(go_right)) return "lost on the turn";
        if (!cruise_to(start_x, go_right, floor)) return short_of_fuel_ ? kShortOfFuel : "lost on the way out";
        if (go_right != right && !turn_round(right)) return "lost on the turn";
        return {};
    }
    // On the way out the jet turns for home once the fuel left would only
    // just take it back.
    static constexpr const char* kShortOfFuel = "short of fuel";
    bool watch_fuel_ = false, short_of_fuel_ = false;
    // On the way out the fuel is watched, and the jet keeps its transit
    // height over the airfield: down at the zone's height it would fly into
    // the zone and land.
    bool outbound_ = false;
    struct Outbound {
        Pilot& p;
        explicit Outbound(Pilot& pilot) : p(pilot) {
            p.short_of_fuel_ = false;
            p.watch_fuel_ = p.one_stretch_a_sortie;
            p.outbound_ = true;
        }
        ~Outbound() { p.watch_fuel_ = p.outbound_ = false; }
    };

    // A flare timed to the missile closing in: the pair leaves the jet a
    // launch delay after the tap, and a missile turns to a flare only within
    // 400 px of it. So the tap goes when the missile will be inside that
    // reach, and still short of the jet, once the flares are out; a pair
    // the missile has left behind does not hold the next one back.
    void flare_in_time() {
        double gap = 0, closing = 0;
        Instance* m = closing_missile(&gap, &closing);
        if (!m || closing <= 0) return;
        // Met head-on, the missile is met sooner: the jet needs the time to
        // step off its line once the flares are out.
        // Only against a missile whose hit brings the jet down (a
        // surface-to-air missile takes 150 hit points, the others 25): a
        // turn off the run costs the sortie its aim and its fuel. A missile
        // just off its rail is slow, and is flared and outflown as ever.
        const bool lethal = m->is(Kind::find("zed_have_obj")) || jet()->joon <= 25;
        const bool head_on = lethal && off_heading(heading_to(m->x, m->y)) < 90 && m->speed() > kFastMissile;
        for (Instance* f : g().all(Kind::find("palse_obj")))
            if (g().box_distance(*f, *m) < (head_on ? 700 : 380)) {
                // The missile is after a flare already, or will be.
                if (head_on) step_off_its_line(m->id());
                return;
            }
        if (number_flar <= 0 || !exists("control_flarchlr1")) return;
        const double then = gap - (WeaponButton::kLaunchDelay + 3) * closing;
        if (then < (head_on ? kHeadOnFlare : 340) && then > 20) flare();
    }
    static constexpr double kHeadOnFlare = 560, kFastMissile = 20;
    // A missile met head-on flies at the flares through the jet that threw
    // them, since they fall behind it on the missile's own line: the jet
    // turns off that line, away from it, until the missile has gone by or
    // into a flare. Flown from the reflex, for as many frames as it takes.
    void step_off_its_line(std::int64_t missile) {
        for (int i = 0; i < 30; ++i) {
            Instance* m = g().find_id(missile);
            Instance* f = g().first(Kind::find("palse_obj"));
            if (!m || !f || !jet()) return;
            const double fx = f->x - m->x, fy = f->y - m->y, jx = jet()->x - m->x, jy = jet()->y - m->y;
            const double len2 = fx * fx + fy * fy;
            const double along = len2 > 0 ? (jx * fx + jy * fy) / len2 : 0;
            if (along <= 0 || along >= 1) return;  // not between the missile and its flare
            // The side of the line the jet is on (up when it is on it).
            double nx = jx - along * fx, ny = jy - along * fy;
            const double off = std::hypot(nx, ny);
            if (off > kOffTheLine) return;
            if (off < 1) nx = 0, ny = -1;
            // Never down into the relief under it: up past the line instead.
            const double x = jet()->x;
            if (ny > 0 && ceiling(x - 100, x + 100) - jet()->y < 250) nx = -nx, ny = -ny;
            steer(std::fmod(std::atan2(-ny, nx) * 180 / M_PI + 360, 360));
            run(1);
        }
    }
    // Clear of the missile's line by this much, it misses the jet.
    static constexpr double kOffTheLine = 140;

    // A mover, a vehicle on the ground: dived on with rockets and the gun,
    // since it drives out from under a bomb.
    bool mover(const Instance& t) { return t.is(Kind::find("abrams_obj1")); }
    // A target a bomb does not touch (a parked helicopter takes rockets
    // only): dived on with rockets like a mover.
    static bool rockets_only(const Instance& t) {
        const auto& c = t.type().collides;
        auto meets = [&](const char* name) {
            const int type = TypeRegistry::get().find(name);
            return std::find(c.begin(), c.end(), type) != c.end();
        };
        return meets("racket_obj") && !meets("bomb");
    }
    // A mount whose gun shoots at the jet: it counts for nothing, but a run
    // over it costs the jet.
    static bool defends(const Instance& t) {
        const auto* m = dynamic_cast<const GunMount*>(&t);
        const auto* gun = m ? dynamic_cast<const Turret*>(m->turret()) : nullptr;
        return gun && gun->row().aim == TurretRow::Aim::Jet;
    }
    // With `strike_defences` the jet dives on the guns before it bombs;
    // with `stand_off_guards` too it fires on a gun mount from beyond its
    // reach and pulls out at once (a gun it misses is left for later).
    bool strike_defences = false, stand_off_guards = false;
    // Dives on targets west to east in one sortie while the rockets last,
    // each from high over its guns, then home high the way it came.
    std::string strike_sortie(std::vector<std::int64_t> ids, bool right = true) {
        std::sort(ids.begin(), ids.end(), [&](auto a, auto b) {
            return right ? g().find_id(a)->x < g().find_id(b)->x : g().find_id(a)->x > g().find_id(b)->x;
        });
        auto over_of = [&](const Instance& t) { return std::max(150.0, t.bbox().top - 880); };
        const Instance* first = g().find_id(ids.front());
        if (guards_first) put_the_guards_first(ids);
        const std::string out = right ? out_west_of(inside(first->x - 1800), over_of(*first))
                                      : out_to(inside(first->x + 1800), false, over_of(*first));
        if (!out.empty()) return out == kShortOfFuel ? land(true) : out;
        transit_speed(false);
        for (std::int64_t id : ids) {
            const Instance* t = g().find_id(id);
            if (!t || number_racket1.number() <= 0 || !fit_to_fight()) continue;
            if (!fuel_to_dive_at(t->x, ahead_of(t->x, right), right)) continue;
            // Too close to dive on from here: the next sortie's.
            if (ahead_of(t->x, right) < 900) continue;
            const double over = over_of(*t), pull_out = ground_ceiling(t->x - 600, t->x + 600) - 190;
            if (auto r = dive_on(id, over, pull_out, right); !r.empty()) return r;
        }
        return land(true);
    }

    // With `guards_first` the guns of a stretch go down before what they
    // guard: a dive on a vehicle under a flak mount's reach is a pull-out
    // into its fire. The run still goes one way, so what the guards have
    // left behind the jet is the next sortie's, flown with the guns down.
    bool guards_first = false;
    void put_the_guards_first(std::vector<std::int64_t>& ids) {
        std::stable_partition(ids.begin(), ids.end(), [&](std::int64_t id) { return defends(*g().find_id(id)); });
    }

    // One dive on a target from `over` (room y), heading east: the nose held
    // on it with the lead of its motion, rockets when it sits in the sights,
    // the gun once it is close; pulled out at `pull_out`, then back up.
    std::string dive_on(std::int64_t id, double over, double pull_out, bool right = true) {
        // Heading west the dive is the mirror of the dive heading east.
        auto ahead = [&](const Instance& v) { return ahead_of(v.x, right); };
        auto mirror = [&](double h) { return right ? h : std::fmod(540 - h, 360); };
        if (!hold_height(over, right, [&] {
                Instance* v = g().find_id(id);
                return !v || (ahead(*v) < 700 && ahead(*v) > 0);
            }, 4000))
            return "lost on the approach";
        int since = 100;
        // A gun that shoots at the jet falls to one rocket: it is fired at
        // from beyond the gun's reach, aimed finer for the longer way (the
        // rocket flies on to it at any range), and the jet pulls out as soon
        // as the rocket is away instead of diving on into its fire.
        const bool guard = stand_off_guards && g().find_id(id) && defends(*g().find_id(id));
        bool away = false;
        const bool ok = fly(mirror(315), [&] {
            Instance* v = g().find_id(id);
            if (!v || jet()->y > pull_out || ahead(*v) < 40) return true;
            if (away && since > WeaponButton::kLaunchDelay + 2) return true;
            const auto b = v->bbox();
            const double d = std::hypot(v->x - jet()->x, v->y - jet()->y);
            const double lead = rocket_lead(*v, d);
            const double h = heading_to(v->x + lead, (b.top + b.bottom) / 2);
            steer(mirror(std::clamp(mirror(h), 270.0, 345.0)));
            const double off = off_heading(h);
            ++since;
            const double reach = guard ? kRocketStandOff : 700;
            const double aim = guard ? std::min(2.5, std::atan(kRocketMiss / d) * 180 / M_PI) : 2.5;
            if (number_racket1.number() > 0 && off < aim && d < reach && since > WeaponButton::kLaunchDelay + 4) {
                rocket();
                since = 0;
                away = guard;
            }
            hold_gun(off < 3 && d < 600 && number_terbar.number() > 2);
            return false;
        }, 600);
        hold_gun(false);
        if (!ok) return "lost in the dive";
        // Out of the guns' reach in the fewest frames: careful, steeply
        // (straight up unless a way back over its shoulder leaves them sooner).
        const double climbed = one_stretch_a_sortie ? over + 40 : pull_out - 150;
        const double climb_out = mirror(climb_out_from_the_guns(right, climbed, one_stretch_a_sortie ? 85 : 45));
        if (!fly(turning_up(jet()->direction(), climb_out, right), [&] {
                steer(turning_up(jet()->direction(), climb_out, right));
                return jet()->y < climbed;
            }))
            return "lost pulling out";
        if (!hold_height(over, right, [&] { return std::abs(jet()->y - over) < 20; })) return "lost in the climb";
        return {};
    }
    // How far a vehicle drives on before a rocket fired at it now gets
    // there: the tap takes a frame and the launch its delay, the jet closing
    // meanwhile, then the rocket leaves at the jet's speed and gathers speed
    // a step a frame up to its top. Reckoned from the rocket's top speed
    // alone, the lead fell short of a vehicle driving away by a body length
    // at the end of a long dive, into the ground in front of it.
    double rocket_lead(const Instance& v, double d) {
        const double jet_speed = jet() ? std::max(1.0, jet()->speed()) : 8;
        const int wait = WeaponButton::kLaunchDelay + 1;
        double left = std::max(0.0, d - jet_speed * wait), speed = std::max(1.0, speed_p.number());
        int frames = wait;
        for (; left > 0 && frames < 200; ++frames) {
            left -= speed;
            speed = std::min(Rocket::kTopSpeed, speed + 1);
        }
        return v.hspeed() * frames;
    }
    // Out of a dive the jet climbs away on the heading that spends the
    // fewest frames inside the reach of the guns round it: each heading
    // from half up ahead to back over its shoulder is flown in the
    // reckoning (the nose turning at the stick's rate, at the jet's speed)
    // until the jet is up at `climbed` (room y), and its frames within a
    // gun's reach counted; a heading that meets the relief on the way is
    // not taken. Straight up a gun the dive has passed over stays in reach
    // all the climb, where the way back over the dive's line leaves it.
    // `usual` (degrees, heading east) stands unless another clearly spends
    // fewer frames under the guns. Headings are reckoned heading east and
    // mirrored heading west.
    double climb_out_from_the_guns(bool right, double climbed, double usual) {
        struct Gun {
            double x, y, reach;
        };
        std::vector<Gun> guns;
        const bool story = exists("manage_level");
        for (Instance* i : g().all(Kind::all())) {
            const auto* gun = dynamic_cast<const Turret*>(i);
            if (!gun || gun->row().aim != TurretRow::Aim::Jet || std::fabs(i->x - jet()->x) > kGunsConsidered) continue;
            guns.push_back({i->x, i->y, story && gun->row().story_range > 0 ? gun->row().story_range : gun->row().range.hi});
        }
        if (guns.empty()) return usual;
        auto frames_in_reach = [&](double east_heading) {
            const double heading = right ? east_heading : 180 - east_heading;
            double x = jet()->x, y = jet()->y, dir = jet()->direction();
            const double speed = std::max(1.0, jet()->speed());
            int in_reach = 0;
            for (int f = 0; f < kClimbOutFrames && y >= climbed; ++f) {
                dir = angle_rotate(dir, turning_up(dir, heading, right), SteeringStick::kJetTurn);
                x += speed * std::cos(dir * M_PI / 180);
                y -= speed * std::sin(dir * M_PI / 180);
                if (y > ceiling(x - 60, x + 60) - kClimbOutClearance) return kClimbOutFrames * 10;
                for (const Gun& gn : guns)
                    if (std::hypot(gn.x - x, gn.y - y) < gn.reach + kReachMargin) {
                        ++in_reach;
                        break;
                    }
            }
            return in_reach;
        };
        double best = usual;
        int least = frames_in_reach(usual);
        for (double h : kClimbOuts)
            if (const int n = frames_in_reach(h); n + kClearlyFewer <= least) best = h, least = n;
        return best;
    }
    // The stick's heading on the way round to `heading` with the nose going
    // up (counter-clockwise heading east, clockwise heading west): a quarter
    // turn ahead of the nose while more than the stick turns the short way
    // is left, so the jet never swings the other way, down into the ground.
    static double turning_up(double dir, double heading, bool right) {
        const double sense = right ? 1 : -1;
        const double left = std::fmod(sense * (heading - dir) + 720, 360);
        if (left > 150 && left < 330) return std::fmod(dir + sense * 90 + 360, 360);
        return heading;
    }
    static constexpr double kClimbOuts[] = {45, 60, 85, 110, 135};
    static constexpr double kGunsConsidered = 2500, kClimbOutClearance = 50, kReachMargin = 40;
    static constexpr int kClimbOutFrames = 200, kClearlyFewer = 4;
    // Beyond the flak mounts' reach (750 px), and how far off a rocket
    // may pass the gun's middle and still strike it.
    static constexpr double kRocketStandOff = 980, kRocketMiss = 22;
    // Dives from high over a mover's guns (their reach is some 800 px), and
    // pulls out clear of the relief round it.
    std::string dive_sortie(std::int64_t id) {
        const Instance* t = g().find_id(id);
        const double ground = ground_ceiling(t->x - 600, t->x + 600);
        const double over = std::max(150.0, t->bbox().top - 880), pull_out = ground - 190;
        if (auto r = out_west_of(t->x - 1800, over); !r.empty()) return r;
        transit_speed(false);
        if (auto r = dive_on(id, over, pull_out); !r.empty()) return r;
        return land(true);
    }

    // ---- the throttle track ---------------------------------------------------------

    static constexpr int kThrottleFinger = 2;

    // The throttle knob of the track at `track_x` slid from where it stands
    // (`rest` before the game has said) to `gy`, 10 px a frame.
    void slide_throttle(double gy, double track_x, double rest) {
        auto* t = g().first("contrul_fast_up");
        double y = t ? field_of(*t, "knob_y").value_or(rest) : rest;
        finger(RawInput::Type::Down, kThrottleFinger, track_x, y);
        run(1);
        const double step = gy < y ? -10 : 10;
        for (y += step; step < 0 ? y > gy : y < gy; y += step) {
            finger(RawInput::Type::Move, kThrottleFinger, track_x, y);
            run(1);
        }
        finger(RawInput::Type::Move, kThrottleFinger, track_x, gy);
        run(1);
        finger(RawInput::Type::Up, kThrottleFinger, track_x, gy);
        run(1);
    }
    std::vector<Instance::Box> obstacles_;
};

}  // namespace sortie::test
