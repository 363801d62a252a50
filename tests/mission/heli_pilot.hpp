// The pilot of the helicopter missions: the throttle track and the stick
// through a player's thumbs, lift-off from a pad, rocket dives on the
// counted targets, home to the pad to be rearmed, and the last set-down
// that wins. It reads the room as the jet's pilot does (pilot.hpp).
#pragma once

#include "flight/heli_pad.hpp"
#include "flight/player_helicopter.hpp"
#include "pilot.hpp"

namespace sortie::test {

class HeliPilot : public Pilot {
protected:
    static constexpr double kTrackX = 852, kTrackRest = 245;
    static constexpr double kCruise = 115, kIdle = 155;  // throttle levels 12 and 8

    PlayerHelicopter* heli() { return g().first_as<PlayerHelicopter>("hilecopter_obj"); }

    // The Cobra chosen in the hangar, its loadout written by the level card.
    void choose_the_cobra() {
        g().store().save(kSelectedAircraft, {{"Damage_su_f5", 9}, {"Targets", "Buildings"}});
        g().store().save(kMissionLoadout, {{"Damage0", 9}, {"Damage1", 8}, {"Damage2", 0}, {"Damage3", 8},
                                           {"Damage4", 200}, {"Damage5", 4}, {"Damage6", 0}, {"joon", 90},
                                           {"Targets", "Buildings"}});
    }

    // The throttle knob slid from where it is to `gy`, 10 px a frame.
    void throttle(double gy) { slide_throttle(gy, kTrackX, kTrackRest); }
    // Steers toward `heading` until `done`; false when the helicopter is
    // lost (where and how is kept for the failure's message) or the time
    // runs out.
    bool fly_heli(const std::function<double()>& heading, const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (!heli()) {
                std::ostringstream note;
                note << hits_ << " the helicopter was lost at frame " << g().frame() << " at " << last_heli_x_ << ", "
                     << last_heli_y_ << " with " << last_heli_joon_ << " left, near";
                for (Instance* n : g().all(Kind::all()))
                    if (std::fabs(n->x - last_heli_x_) < 150 && std::fabs(n->y - last_heli_y_) < 150)
                        note << ' ' << n->type().name;
                heli_lost_ = note.str();
                return false;
            }
            if (std::getenv("HELI_TRACE") && heli()->joon < prev_joon_ - 1.5) {
                std::ostringstream n;
                n << " {" << g().frame() << ": -" << prev_joon_ - heli()->joon << " near";
                for (Instance* k : g().all(Kind::all()))
                    if (std::fabs(k->x - heli()->x) < 80 && std::fabs(k->y - heli()->y) < 80) n << ' ' << k->type().name;
                hits_ += n.str() + "}";
            }
            prev_joon_ = heli()->joon;
            if (heli()->joon < last_heli_joon_ - 4 || heli()->joon > last_heli_joon_ + 4) {
                std::ostringstream n;
                n << " [" << g().frame() << ": " << int(heli()->joon) << " at " << int(heli()->x) << "," << int(heli()->y) << "]";
                hits_ += n.str();
                last_heli_joon_ = heli()->joon;
            }
            last_heli_x_ = heli()->x, last_heli_y_ = heli()->y;
            if (done()) return true;
            const double dodge = rocket_dodge();
            steer(std::fmod((dodge >= 0 ? dodge : heading()) + 360, 360));
            run(1);
        }
        return false;
    }
    // The riflemen's rockets aim at the helicopter for their first few
    // frames and then fly straight on: one that will pass close by is
    // stepped off, square to its line on the side nearer the helicopter's
    // heading (the short turn, held the same way until it is by). Below 0:
    // none to dodge.
    double rocket_dodge() {
        for (Instance* r : g().all(Kind::find("character_ract_obj1"))) {
            const double vx = r->hspeed() - heli()->hspeed(), vy = r->vspeed() - heli()->vspeed();
            const double v2 = vx * vx + vy * vy;
            if (v2 < 1) continue;
            const double rx = heli()->x - r->x, ry = heli()->y - r->y;
            const double t = (rx * vx + ry * vy) / v2;
            if (t <= 0 || t > kDodgeAhead) continue;
            const double mx = rx - vx * t, my = ry - vy * t;
            if (mx * mx + my * my > kDodgeMiss * kDodgeMiss) continue;
            const double line = geom::point_direction(0, 0, r->hspeed(), r->vspeed());
            const double a = std::fmod(line + 90, 360), b = std::fmod(line + 270, 360);
            auto off = [&](double h) { return std::fabs(std::fmod(heli()->direction() - h + 540, 360) - 180); };
            return off(a) <= off(b) ? a : b;
        }
        return -1;
    }
    static constexpr double kDodgeAhead = 40, kDodgeMiss = 110;
    std::string heli_lost_, hits_;
    // Where the helicopter is and how it flies, for a failure's message.
    std::string heli_state() {
        if (!heli()) return "";
        std::ostringstream out;
        out << "at " << heli()->x << ", " << heli()->y << " heading " << heli()->direction() << " frame "
            << g().frame() << " lifted " << up_hil;
        return out.str();
    }
    double last_heli_x_ = 0, last_heli_y_ = 0, last_heli_joon_ = 0, prev_joon_ = 0;
    // How far the helicopter's nose is off level flight one way: 359.5 is
    // as level heading east as 0.5.
    double off_level(bool right) {
        return std::fabs(std::fmod(heli()->direction() - (right ? 0 : 180) + 540, 360) - 180);
    }
    bool facing_right() { return off_level(true) < 90; }
    // Round over the top onto the other heading, then level at `altitude`:
    // a turn the other way dives some 400 px and comes out too close and
    // too low over the relief.
    bool turn_over_the_top(bool now_right, double altitude) {
        const double over = now_right ? 120 : 60;
        if (!fly_heli([&] { return over; },
                      [&] { return std::fabs(std::fmod(heli()->direction() - over + 540, 360) - 180) < 10; }))
            return false;
        return fly_heli(at_height(altitude, !now_right), [&] { return off_level(!now_right) < 10; });
    }
    // Level flight at a height, nose up or down by how far off it is.
    std::function<double()> at_height(double altitude, bool right) {
        return [this, altitude, right] {
            const double climb = std::clamp((heli()->y - altitude) * 0.3, -30.0, 30.0);
            return right ? climb : 180 - climb;
        };
    }
    bool lift_off() {
        throttle(kCruise);
        for (int i = 0; i < 300 && !approx_eq(up_hil, 1); ++i) run(1);
        return approx_eq(up_hil, 1);
    }
    // Home to a pad low over the relief, the throttle cut over it, down
    // level. The run in starts far enough out to come down level after the
    // turn (which climbs); one that comes in too high, too fast or not
    // level flies on past, out and round again.
    bool land_on_pad(std::int64_t pad_id) {
        const Instance* pad = g().find_id(pad_id);
        if (!pad || !heli()) return false;
        // Over the spot where the helicopter stood on its own pad, high
        // enough that the idle throttle lets it down gently.
        const double px = pad->x + rest_dx_, rest_y = pad->y + rest_dy_, set_down = rest_y - kSetDownFrom;
        const double w = g().room_width();
        const double run_in = std::min(set_down - 20, safe_over(std::min(heli()->x, px - kSettle) - 300,
                                                                std::max(heli()->x, px + kSettle) + 300));
        double low = reachable(set_down), over = reachable(run_in);
        // Home from afar high over the valley, out of the riflemen's reach
        // (they fire at a helicopter a few hundred px from them), and down
        // to the run in's height over the last stretch.
        const double transit = reachable(std::max(150.0, over - kTransitOver));
        if (facing_right() == (heli()->x < px) && std::fabs(heli()->x - px) > kSettle &&
            !fly_heli(at_height(transit, heli()->x < px), [&] { return std::fabs(heli()->x - px) < kSettle; }, 6000))
            return false;
        for (int attempt = 0; attempt < 5; ++attempt) {
            low = reachable(set_down), over = reachable(run_in);
            const bool right = heli()->x < px;
            auto passed = [&] { return right ? heli()->x > px + kOverPad : heli()->x < px - kOverPad; };
            if (facing_right() != right) {
                // Out to where the run in starts, short of the room's sides.
                if (!fly_heli(at_height(over, !right), [&] {
                        return std::fabs(heli()->x - px) > kSettle || heli()->x < kSideWall ||
                               heli()->x > w - kSideWall;
                    }))
                    return false;
                if (!turn_over_the_top(!right, over)) return false;
            }
            if (!fly_heli(at_height(over, right), [&] {
                    const double d = std::fabs(heli()->x - px);
                    return passed() || d < 250 || (d < 700 && std::fabs(heli()->y - over) < 15);
                }))
                return false;
            bool above = false;
            if (!fly_heli(at_height(low, right), [&] {
                    // Labouring, it holds its height only nose high, and
                    // sinks on each turn: anywhere under the set-down height
                    // and over the pad will do.
                    const bool labours = heli()->joon < kLaboursBelow;
                    const bool height = labours ? heli()->y > set_down - 6 && heli()->y < rest_y
                                                : std::fabs(heli()->y - low) < 6;
                    above = height && std::fabs(heli()->x - px) < kOverPad &&
                            off_level(right) < (labours ? kLabouringNose : 5);
                    return above || passed();
                }))
                return false;
            if (!above) continue;
            steer(right ? 0 : 180);
            throttle(kIdle);
            for (int i = 0; i < 400 && heli() && !approx_eq(up_hil, 0); ++i) run(1);
            return heli() && approx_eq(up_hil, 0);
        }
        return false;
    }
    // A helicopter under 40 hit points labours: the rotor only holds it up,
    // nose high, and it climbs no more. It comes home at the height it has,
    // and sets down from there.
    double reachable(double altitude) {
        return heli() && heli()->joon < kLaboursBelow ? std::max(altitude, heli()->y) : altitude;
    }
    // How far out a run in to a pad starts, and how close to the room's
    // sides (the rock walls that close a valley) the helicopter goes.
    static constexpr double kSettle = 1500, kSideWall = 500, kOverPad = 90, kLabouringNose = 30;
    static constexpr double kTransitOver = 300;
    // Whether the way out from the helicopter away from the counted targets
    // (the enemy's side of the valley) is to the right, where the valley
    // leaves `room` for it before its side.
    bool away_from_the_targets(double room) {
        double sum = 0;
        const auto ts = counted_targets();
        for (std::int64_t id : ts) sum += g().find_id(id)->x;
        const bool away = ts.empty() ? heli()->x < g().room_width() / 2 : sum / ts.size() < heli()->x;
        const double space = away ? g().room_width() - heli()->x : heli()->x;
        return space < room + kSideWall ? !away : away;
    }
    // One rocket dive on a ground target from the side it is approached on:
    // out to the side high over it, round, the nose on it and rockets while
    // it sits there, then up and away.
    bool heli_dive(std::int64_t target_id, bool right) {
        Instance* t = g().find_id(target_id);
        if (!t) return true;
        const auto b = t->bbox();
        // The rockets fall a little on the way: aim at the ground just beyond it.
        const double tx = t->x + (right ? 15 : -15), ty = b.bottom;
        // Away to the side, far enough to turn round and dive, and short of
        // the rock spires that close a valley at the room's sides.
        const double start_x = std::clamp(right ? tx - 800 : tx + 800, 700.0, g().room_width() - 800);
        const double high = std::min(ty - 500, safe_over(std::min(start_x, heli()->x), std::max(start_x, heli()->x)));
        const double pull_out = ty - 200;
        const bool out = right ? heli()->x > start_x : heli()->x < start_x;
        if (out && facing_right() == right && !turn_over_the_top(right, high)) return false;
        if (!fly_heli(at_height(high, !right), [&] { return right ? heli()->x <= start_x : heli()->x >= start_x; }))
            return false;
        if (facing_right() != right && !turn_over_the_top(!right, high)) return false;
        auto bearing = [&] { return geom::point_direction(heli()->x, heli()->y, tx, ty); };
        auto below = [&] { return right ? 360 - bearing() : bearing() - 180; };
        if (!fly_heli(at_height(high, right), [&] { return below() >= 40; })) return false;
        int since_tap = 100;
        const bool dived = fly_heli(bearing, [&] {
            const double d = geom::point_distance(heli()->x, heli()->y, tx, ty);
            double off = std::fabs(std::fmod(heli()->direction() - bearing() + 540, 360) - 180);
            if (d < 420 && off < 4 && since_tap > 7 && number_racket1.number() > 0) {
                tap_button("control_raket_obj1");
                since_tap = 0;
            }
            since_tap += 1;
            // Hit hard in the dive: out of it, and home.
            return d < 300 || heli()->y > pull_out || heli()->joon < home_below();
        });
        if (!dived) return false;
        return fly_heli([&] { return right ? 50.0 : 130.0; }, [&] { return heli()->y < high; });
    }
    // The pad nearest the helicopter: the one it started on.
    Instance* nearest_pad() {
        Instance* home = nullptr;
        for (Instance* p : g().all(Kind::find("frod_hil")))
            if (!home || std::fabs(p->x - heli()->x) < std::fabs(home->x - heli()->x)) home = p;
        return home;
    }
    // The helicopter's mission: lift off, rocket dives on the counted targets
    // from alternate sides, home to the pad it started on to be rearmed when
    // the rockets are out, and down on it once none is left: the won screen.
    std::string win_by_heli(int sorties = 6) {
        survey();
        note_rest();
        sorties_flown_ = 0;
        Instance* home = nearest_pad();
        if (!home) return "no pad";
        const std::int64_t pad = home->id();
        if (!lift_off()) return "no lift-off";
        sorties_flown_ = 1;
        bool right = true;
        for (int sortie = 0; sortie < sorties && no_anim > 0; ++sortie) {
            // Home before the damage makes it sink (below 40 it labours down),
            // or once nothing left standing is for the weapons still loaded.
            for (int pass = 0; pass < 12 && no_anim > 0 && heli()->joon >= home_below(); ++pass) {
                std::int64_t target = next_target();
                if (!target) break;
                // A gun mount that guards it goes first: one rocket ends it.
                if (const std::int64_t m = guard_of(*g().find_id(target))) target = m;
                const bool ok = mover(*g().find_id(target)) ? gun_run(target) : heli_dive(target, right);
                if (!ok)
                    return "lost in an attack, sortie " + std::to_string(sortie + 1) + " pass " + std::to_string(pass + 1);
                right = !right;
            }
            if (no_anim <= 0) break;
            if (!land_on_pad(pad)) return "no landing on the pad to rearm, sortie " + std::to_string(sortie + 1);
            // A weapon out: the carrier walks out with the whole loadout.
            for (int i = 0; i < 400 && weapon_out(); ++i) run(1);
            if (weapon_out()) return "the carrier brought nothing";
            if (!lift_off()) return "no lift-off after rearming";
            ++sorties_flown_;
        }
        if (no_anim > 0) return std::to_string(int(no_anim)) + " counted targets still stand";
        if (exists("win_obj1")) return "won before the last landing";
        if (!land_on_pad(pad)) return "no last landing";
        run(5);
        return exists("win_obj1") ? "" : "the last landing opened no won screen";
    }
    // The helicopter turns for home below this many hit points: 70 of the
    // hundred or more it is mended to on its pad, or, for one mended to less,
    // seven tenths of those but never under the 40 at which it labours down,
    // with a margin of a couple of the vehicles' rounds (some 7 each) over
    // them.
    static constexpr double kHomeBelow = 70, kHomeShare = 0.7, kLaboursBelow = 40, kVolley = 10;
    double home_below() {
        return std::min(kHomeBelow, std::max(kLaboursBelow + kVolley, joonn.number() * kHomeShare));
    }
    // Lift-offs from the pad in the last win_by_heli.
    int sorties_flown_ = 0;
    // What the weapons still loaded are for: the refinery tanks and sheds
    // burn from the rockets' blasts, the vehicles take the gun's rounds (they
    // aim themselves) and the guided missiles.
    bool can_attack(const Instance& t) {
        if (mover(t)) return number_terbar.number() > 2 || number_hdraket.number() > 0;
        return number_racket1.number() > 0;
    }
    // A weapon run dry, of those the pads' loadout holds: one it holds none
    // of (a kit with no guided missile) is never brought.
    bool weapon_out() {
        const auto* pad = g().first_as<HeliPad>("frod_hil");
        const bool rockets = !pad || pad->full_rockets > 0, gun = !pad || pad->full_gun > 2,
                   guided = !pad || pad->full_guided > 0;
        return (rockets && number_racket1.number() <= 0) || (gun && number_terbar.number() <= 2) ||
               (guided && number_hdraket.number() <= 0);
    }
    // The counted target nearest along the valley that the weapons loaded can attack.
    std::int64_t next_target() {
        std::int64_t best = 0;
        double d = Game::kFar;
        for (std::int64_t id : counted_targets()) {
            const Instance* t = g().find_id(id);
            if (!can_attack(*t)) continue;
            if (double e = std::fabs(t->x - heli()->x); e < d) d = e, best = id;
        }
        return best;
    }
    // The helicopter-level gun mount nearest a target, within its guns'
    // reach of it, while rockets are left for it.
    std::int64_t guard_of(const Instance& t) {
        if (number_racket1.number() <= 0) return 0;
        std::int64_t best = 0;
        double d = kGuardReach;
        for (Instance* m : g().all(Kind::find("pae_zed_hilicopter")))
            if (double e = std::fabs(m->x - t.x); e < d) d = e, best = m->id();
        return best;
    }
    static constexpr double kGuardReach = 1300;
    // How high over a vehicle the gun runs go: within the rounds' reach
    // (they look 1000 px for a vehicle), out of the mounts' (800).
    static constexpr double kGunOver = 560;
    // The guided missiles look 2000 px for a vehicle: they are fired from
    // beyond the reach of every gun and rifle, turning away short of it.
    static constexpr double kMissileFrom = 1850, kMissileTo = 1250;
    // A vehicle: guided missiles from afar first, then level runs over it
    // back and forth, the gun held while it is near, until it burns, the
    // gun and the missiles are out or the damage sends the helicopter home.
    bool gun_run(std::int64_t id) {
        const double w = g().room_width();
        auto near_side = [&] { return heli()->x < kSideWall || heli()->x > w - kSideWall; };
        for (int pass = 0; pass < 6; ++pass) {
            Instance* t = g().find_id(id);
            if (!t || !can_attack(*t) || heli()->joon < home_below()) return true;
            const double tx = t->x;
            const bool missiles = number_hdraket.number() > 0;
            const double h = missiles ? std::min(t->bbox().top - 450, safe_over(tx - 2200, tx + 2200))
                                      : std::min(t->bbox().top - kGunOver, safe_over(tx - 1200, tx + 1200));
            bool right = heli()->x < tx;
            // Out to where a run starts, when too close for one.
            if (std::fabs(heli()->x - tx) < (missiles ? kMissileFrom : 900)) {
                const bool away = !right;
                const double far = missiles ? kMissileFrom + 150 : 1000;
                if (facing_right() != away && !turn_over_the_top(facing_right(), h)) return false;
                if (!fly_heli(at_height(h, away), [&] { return std::fabs(heli()->x - tx) > far || near_side(); }))
                    return false;
                right = heli()->x < tx;
            }
            if (facing_right() != right && !turn_over_the_top(facing_right(), h)) return false;
            int since = 100;
            const bool flown = fly_heli(at_height(h, right), [&] {
                Instance* v = g().find_id(id);
                if (!v || heli()->joon < home_below()) return true;
                const double ahead = right ? v->x - heli()->x : heli()->x - v->x;
                ++since;
                if (missiles) {
                    if (ahead < kMissileFrom && number_hdraket.number() > 0 && since > 30 &&
                        std::fabs(heli()->y - h) < 40) {
                        tap_weapon("contrul_raket_hdaet");
                        since = 0;
                    }
                    return ahead < kMissileTo || number_hdraket.number() <= 0 || near_side();
                }
                hold_gun(std::fabs(ahead) < 650 && number_terbar.number() > 2);
                return ahead < -450 || near_side() || number_terbar.number() <= 2;
            });
            hold_gun(false);
            if (!flown) return false;
            // The missiles on their way while it turns away.
            if (missiles && g().find_id(id)) {
                if (!turn_over_the_top(facing_right(), h)) return false;
                if (!fly_heli(at_height(h, !right), [&] { return !exists("racket_hdaet_obj1") || near_side(); }))
                    return false;
            }
        }
        return true;
    }

    // The gap from the helicopter to the nearest of a kind, far when none.
    double gap_to(std::string_view kind) {
        double gap = Game::kFar;
        nearest_by_gap(g(), *heli(), Kind::find(kind), &gap);
        return gap;
    }
    // The machine guns that vehicles carry against the helicopter reach
    // 1005 px at most; the guided missiles look 2000 px for a vehicle.
    static constexpr double kMgReach = 1005, kVolleyFrom = 1800;
    // The whole rack of guided missiles loosed from beyond every vehicle gun
    // at the nearest vehicles: laps toward them and away, a missile whenever
    // the button has unlocked (50 frames after a launch) and a vehicle is
    // within the missiles' reach. False when the helicopter is lost.
    bool missile_volley() {
        auto mg_near = [&] { return gap_to("ter_bar_tank1_1_obj1") < kMgReach + 150; };
        int since = 100;
        auto fire = [&] {
            if (++since > kVolleyEvery && number_hdraket.number() > 0 && gap_to("abrams_obj1") < kVolleyFrom + 50) {
                tap_weapon("contrul_raket_hdaet");
                since = 0;
            }
            return number_hdraket.number() <= 0 || !exists("abrams_obj1");
        };
        for (int lap = 0; lap < 8 && number_hdraket.number() > 0 && exists("abrams_obj1"); ++lap) {
            Instance* v = nearest_by_gap(g(), *heli(), Kind::find("abrams_obj1"));
            const bool west = v->x < heli()->x;
            const double h = std::min(v->bbox().top - 450, safe_over(v->x - 2200, v->x + 2200));
            if (facing_right() == west && !turn_over_the_top(facing_right(), h)) return false;
            if (!fly_heli(at_height(h, !west), [&] {
                    const bool out = fire();
                    return out || gap_to("abrams_obj1") < kVolleyClosest || mg_near();
                }, 6000))
                return false;
            if (number_hdraket.number() <= 0 || !exists("abrams_obj1")) break;
            if (!turn_over_the_top(!west, h)) return false;
            if (!fly_heli(at_height(h, west), [&] {
                    const bool out = fire();
                    return out || gap_to("abrams_obj1") > kVolleyFrom;
                }))
                return false;
        }
        return true;
    }
    static constexpr int kVolleyEvery = 54;
    static constexpr double kVolleyClosest = 1300;
    // A room the enemy streams columns into: a volley from the pad and home
    // to be rearmed each time the rack is empty (its guns only carry into
    // the reach of the vehicles' machine guns), the other counted targets
    // rocketed once no vehicle stands, and down on the pad once none is left.
    std::string win_the_stream(int sorties) {
        survey();
        note_rest();
        sorties_flown_ = 0;
        Instance* home = nearest_pad();
        if (!home) return "no pad";
        const std::int64_t pad = home->id();
        bool right = true;
        while (no_anim > 0) {
            if (sorties_flown_ >= sorties) return std::to_string(int(no_anim)) + " counted targets still stand";
            if (!lift_off()) return "no lift-off, sortie " + std::to_string(sorties_flown_ + 1);
            ++sorties_flown_;
            if (exists("abrams_obj1")) {
                if (!missile_volley()) return "lost in a volley, sortie " + std::to_string(sorties_flown_);
            } else {
                for (int pass = 0; pass < 6 && no_anim > 0 && heli()->joon >= home_below(); ++pass) {
                    const std::int64_t t = next_target();
                    if (!t) break;
                    if (!heli_dive(t, right)) return "lost in a dive, sortie " + std::to_string(sorties_flown_);
                    right = !right;
                }
            }
            if (!land_on_pad(pad)) return "no landing on the pad, sortie " + std::to_string(sorties_flown_);
            for (int i = 0; i < 400 && weapon_out(); ++i) run(1);
        }
        run(5);
        // The last fell to missiles still in flight after the set-down: up
        // and down once more.
        if (!exists("win_obj1")) {
            if (!lift_off() || !land_on_pad(pad)) return "no last landing";
            run(5);
        }
        return exists("win_obj1") ? "" : "the last landing opened no won screen";
    }

    // Where the helicopter stands on its pad at the start: every set-down
    // on a pad aims at the same spot of it.
    void note_rest() {
        Instance* pad = nullptr;
        double best = Game::kFar;
        for (Instance* p : g().all(Kind::find("frod_hil")))
            if (double d = std::fabs(p->x - heli()->x); d < best) best = d, pad = p;
        if (!pad) return;
        rest_dx_ = heli()->x - pad->x;
        rest_dy_ = heli()->y - pad->y;
    }
    static constexpr double kSetDownFrom = 212;
    double rest_dx_ = 120, rest_dy_ = 14;
};

}  // namespace sortie::test
