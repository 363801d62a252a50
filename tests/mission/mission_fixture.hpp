// A whole mission as the game ships it, headless: every type and global the
// game registers, the real pictures, sounds and room files, a fresh save
// folder, and a player's two thumbs on the real controls. Every touch the
// test makes is kept as an input script in the game binary's --input form,
// so a flight flown once can be replayed blind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/register.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "combat/bombs.hpp"
#include "combat/damage.hpp"
#include "engine/assets.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/input_script.hpp"
#include "engine/object_type.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_support.hpp"
#include "flight/player_jet.hpp"
#include "flight/steering_stick.hpp"
#include "flight/takeoff_button.hpp"
#include "flight/weapon_buttons.hpp"
#include "results/result_buttons.hpp"
#include "results/results_common.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class MissionFixture : public GameFixture {
protected:
    static constexpr const char* kRoom = "level1_room";
    // The left thumb steers, the right one taps.
    static constexpr int kStickFinger = 1, kTapFinger = 0;
    // Over the rock at each end of the room (its top is at y 1593), low
    // enough that the ground and the targets stay in view.
    static constexpr double kHigh = 1540;
    // West of the structures, where the bombing runs turn round.
    static constexpr double kTurnX = 6300;
    // The landing zone's height band, flown level into the runway.
    static constexpr double kFinals = 1520;

    void SetUp() override {
        GameFixture::SetUp();
        register_all_types();
        load_game();
    }

    // The game's own data: every picture and sound, every room file.
    void load_game() {
        const auto root = find_data_root(nullptr);
        std::string err;
        ASSERT_TRUE(g().assets().load(root, &err)) << err;
        ASSERT_TRUE(g().rooms().load(root / "rooms", &err)) << err;
    }

    // A new game with its own seed and an empty save folder.
    void new_game(std::uint64_t seed) {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_.path() / "save", ec);
        make_game(seed);
        load_game();
        script_.clear();
        stick_down_ = false;
        gun_held_ = false;
        flare_tapped_ = -100;
    }

    void start_mission() {
        start(kRoom);
        ASSERT_EQ(g().room_name(), kRoom);
        ASSERT_NE(jet(), nullptr);
    }

    PlayerJet* jet() { return g().first_as<PlayerJet>("obj_airplane"); }
    SteeringStick* stick() { return g().first_as<SteeringStick>("obj_analog_stick"); }
    bool exists(const char* kind) { return g().exists(Kind::find(kind)); }
    int count(const char* kind) { return g().count(Kind::find(kind)); }

    // ---- fingers ----------------------------------------------------------------

    // Every touch goes through here: it reaches the game in the next frame,
    // and the script keeps it under that frame's number.
    void finger(RawInput::Type t, int f, double gx, double gy) {
        ScriptEvent e;
        e.frame = g().frame() + 1;
        e.raw.type = t;
        e.raw.finger = f;
        e.raw.gx = gx, e.raw.gy = gy;
        script_.push_back(e);
        touch(t, f, gx, gy);
    }

    // Down in one frame and up in the next: the engine's tap.
    void tap(double gx, double gy) {
        finger(RawInput::Type::Down, kTapFinger, gx, gy);
        run(1);
        finger(RawInput::Type::Up, kTapFinger, gx, gy);
        run(1);
    }
    // A finger held on a point for some frames, then lifted: what the result
    // buttons, the gift and the resume button answer to.
    void press(double gx, double gy, int frames = 1) {
        finger(RawInput::Type::Down, kTapFinger, gx, gy);
        run(frames);
        finger(RawInput::Type::Up, kTapFinger, gx, gy);
        run(1);
    }
    void tap_button(const char* name) {
        auto* b = g().first_as<WeaponButton>(name);
        ASSERT_NE(b, nullptr) << name;
        tap(b->circle_x(), b->circle_y());
    }
    // A result button, at its place in the row over the open panel.
    void press_result_button(std::string_view type) {
        for (const auto& r : kResultButtons)
            if (r.type == type) return press(r.x, result_row_y(g()));
        FAIL() << "no result button " << type;
    }

    // The steering thumb on the stick's ring toward a heading.
    void steer(double heading) {
        const double r = stick()->knob_radius() * 0.9;
        const double gx = std::round(SteeringStick::kCentreX + r * std::cos(heading * M_PI / 180));
        const double gy = std::round(SteeringStick::kCentreY - r * std::sin(heading * M_PI / 180));
        if (stick_down_ && gx == stick_gx_ && gy == stick_gy_) return;
        finger(stick_down_ ? RawInput::Type::Move : RawInput::Type::Down, kStickFinger, gx, gy);
        stick_down_ = true;
        stick_gx_ = gx, stick_gy_ = gy;
    }
    void let_go_of_stick() {
        if (stick_down_) finger(RawInput::Type::Up, kStickFinger, stick_gx_, stick_gy_);
        stick_down_ = false;
    }

    // ---- flying -------------------------------------------------------------------

    // Holds the stick toward `heading` until `done`; false if the jet is lost
    // or the time runs out.
    bool fly(double heading, const std::function<bool()>& done, int limit = 3000) {
        steer(heading);
        for (int i = 0; i < limit; ++i) {
            if (!jet()) return false;
            const std::int64_t before = g().frame();
            react();
            if (!jet()) return false;
            // Back on the heading after a reflex that flew frames of its own.
            if (g().frame() != before) steer(heading);
            if (done()) return true;
            run(1);
        }
        return false;
    }
    // What the player does by reflex on every frame of the flying helpers,
    // whatever else he is doing (a flare against a missile on his tail).
    std::function<void()> reflex;
    void react() {
        if (!reflex || reacting_) return;
        reacting_ = true;
        reflex();
        reacting_ = false;
    }
    bool reacting_ = false;

    // Flies right or left, pointing the nose up or down in proportion to how
    // far the jet is off `altitude` (room y), until `done`.
    bool hold_height(double altitude, bool right, const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (!jet()) return false;
            react();
            if (!jet()) return false;
            if (done()) return true;
            const double climb = std::clamp((jet()->y - altitude) * 1.0 + sink_trim(), -40.0, 40.0);
            steer(right ? std::fmod(360 + climb, 360) : 180 - climb);
            run(1);
        }
        return false;
    }
    // A hit jet sinks by upjo at every flight tick (every second frame) on
    // top of its flight: the nose held up by this much (degrees) cancels it.
    // Only while it is badly hit (30 hit points or less): upjo outlives the
    // repair of a landing, and then no longer moves the jet.
    double sink_rate() { return jet()->joon <= kSinksAt ? jet()->upjo / 2 : 0; }
    static constexpr double kSinksAt = 30;
    double sink_trim() {
        const double s = std::max(1.0, speed_p.number());
        return std::asin(std::min(1.0, sink_rate() / s)) * 180 / M_PI;
    }
    bool level_at(double altitude) {
        return std::abs(jet()->y - altitude) < 2 && std::abs(jet()->vspeed() + sink_rate()) < 0.3;
    }
    // Flies on left until the stick's wrap at the room's side brings the jet round.
    bool wrap_left(double altitude) {
        double last = jet()->x;
        return hold_height(altitude, false, [&] {
            const bool wrapped = jet()->x > last + 1000;
            last = jet()->x;
            return wrapped;
        });
    }

    // The take-off through the real button, up to flight phase 1.
    bool take_off() {
        run(40);  // the button shows after 30 frames, the input guard opens after 10
        // A room that starts its jet in the air leaves nothing to take off.
        if (approx_eq(tekup, 1) && jet() && jet()->up_t == kParked) return true;
        tap(TakeoffButton::kX, TakeoffButton::kY);
        for (int i = 0; i < 400 && !approx_eq(tekup, 1); ++i) run(1);
        return approx_eq(tekup, 1) && jet() && jet()->up_t == kAirborne;
    }

    // Heading left at kHigh: on past `turn_x`, then half a loop up onto a
    // heading to the right, level at kHigh again. A run from the west comes
    // well after the wrap at the room's side, so the camera has caught up and
    // the targets are on the screen.
    bool turn_east(double turn_x, double altitude = kHigh) {
        if (!hold_height(altitude, false, [&] { return jet()->x < turn_x; })) return false;
        if (!fly(90, [&] { return std::abs(jet()->direction() - 90) < 5; })) return false;
        if (!fly(0, [&] { return jet()->direction() < 1 || jet()->direction() > 359; })) return false;
        return hold_height(altitude, true, [&] { return level_at(altitude); });
    }

    // Heading right at kHigh: on round the room's side, over the rock at the
    // west end, then down to the landing zone's height and level into it; the
    // runway does the rest. True once the jet stands parked again.
    bool land_from_the_west(double altitude = kHigh) {
        double last = jet()->x;
        bool wrapped = false;
        if (!hold_height(altitude, true, [&] {
                wrapped = wrapped || jet()->x < last - 1000;
                last = jet()->x;
                return wrapped && jet()->x > 700;
            }))
            return false;
        const double landings = number_tikup;
        if (!finals()) return false;
        let_go_of_stick();
        for (int i = 0; i < 600 && approx_eq(number_tikup, landings); ++i) run(1);
        return jet() && jet()->up_t == kParked && number_tikup > landings;
    }

    // Level into the landing zone's band until the runway takes the jet. The
    // zone takes a jet whose nose is within a few degrees of level, but a
    // badly hit jet sinks and holds its height only nose up: it comes in
    // over the band and is flown level from there, sinking into the zone.
    bool finals(double band = kFinals) {
        for (int i = 0; i < 3000; ++i) {
            if (!jet()) return false;
            react();
            if (!jet()) return false;
            if (!approx_eq(tekup, 1)) return true;
            const bool sinking = sink_rate() > 0.15;
            const double over = sinking ? band - 30 : band;
            // A jet that never took off here is taken by the zone only descending.
            const double most = jet()->up_t == kAirborne || jet()->y > over + 40 ? 40.0 : -4.0;
            if (sinking && jet()->y > over && jet()->y < band + 15) steer(0);
            else steer(std::fmod(360 + std::clamp((jet()->y - over) * 1.0, -40.0, most), 360));
            run(1);
        }
        return false;
    }

    // One sortie as the whole-mission tests fly it: take off, out to the left
    // and round the room's side, on past the targets and back over them from
    // the west with a bomb on each, fly on until the last bomb is down, then
    // land. Empty when it went well, else the step that failed.
    std::string sortie(std::initializer_list<const char*> targets) {
        if (!take_off()) return "no take-off";
        if (!wrap_left(kHigh)) return "lost on the way out";
        if (!turn_east(kTurnX)) return "lost on the turn";
        for (const char* target : targets) {
            Instance* t = g().first(Kind::find(target));
            if (!t) return std::string("no ") + target;
            if (!bomb_on(*t, kHigh, true)) return std::string("lost on the run at ") + target;
        }
        if (!hold_height(kHigh, true, [&] { return !exists("bomb"); })) return "lost after the last bomb";
        if (!land_from_the_west()) return "no landing";
        return {};
    }

    // ---- aiming -------------------------------------------------------------------

    // Where a bomb tapped for now would come down on a target's top: it
    // leaves the jet after the tap and the launch delay, takes the jet's
    // motion as the bomb's row says, and falls under the row's gravity.
    double bomb_impact_x(const Instance& target, int* frames = nullptr) {
        const ObjectType* t = TypeRegistry::get().type(TypeRegistry::get().find("bomb"));
        const BombRow& row = t->data<BombRow>();
        const PlayerJet& j = *jet();
        const int lead = 1 + WeaponButton::kLaunchDelay;  // the tap's frames, then the delay
        double x = j.x + j.hspeed() * lead, y = j.y + j.vspeed() * lead + 6;
        const double hs = (facing_left(j.direction()) ? -1 : 1) * (speed_p.number() - row.speed_less);
        double vs = row.vertical ? j.vspeed() : 0;
        const double top = target.bbox().top + 10;
        int i = 0;
        for (; i < 400 && y < top; ++i) {
            vs += row.gravity;
            y += vs;
            x += hs;
        }
        if (frames) *frames = lead + i;
        return x;
    }
    // Flies level at `altitude` and taps the bomb button when the bomb would
    // come down on the target's middle; on until the bomb has left the jet.
    bool bomb_on(const Instance& target, double altitude, bool right) {
        // The target is looked up by its id on every frame: it may go down
        // to something else while the jet lines up.
        const std::int64_t id = target.id();
        double miss = 0;
        const bool aimed = hold_height(altitude, right, [&] {
            const Instance* t = g().find_id(id);
            if (!t) return true;
            if (!level_at(altitude)) return false;
            // A moving target is met where it will be when the bomb comes down.
            int fall = 0;
            const double impact = bomb_impact_x(*t, &fall);
            miss = impact - (t->x + t->hspeed() * fall);
            return right ? miss >= 0 : miss <= 0;
        });
        const Instance* t = g().find_id(id);
        if (!t) return jet() != nullptr;  // gone already: nothing to bomb
        if (!aimed || std::abs(miss) > 2 * speed_p.number()) return false;  // too late to aim
        // A player bombs what is on the screen: the whole target is in view.
        EXPECT_TRUE(in_view(*t)) << "bombing a target off the screen, from y " << jet()->y;
        tap_button("control_bomb1_obj");
        // Taps within the launch delay make one launch: this one goes first.
        hold_height(altitude, right, [] { return false; }, WeaponButton::kLaunchDelay);
        return jet() != nullptr;
    }

    // ---- fighting -----------------------------------------------------------------

    // The gun fires a round a frame while the tapping thumb rests on it.
    void hold_gun(bool on) {
        if (on == gun_held_) return;
        auto* b = g().first_as<WeaponButton>("contrul_terbar1");
        if (!b) return;
        finger(on ? RawInput::Type::Down : RawInput::Type::Up, kTapFinger, b->circle_x(), b->circle_y());
        gun_held_ = on;
    }
    // A tap of a weapon button, the gun's thumb lifted for it and put back after.
    void tap_weapon(const char* name) {
        const bool gun = gun_held_;
        hold_gun(false);
        if (gun) run(1);
        tap_button(name);
        hold_gun(gun);
    }
    // A flare from its button. Taps within the launch delay make one launch
    // and put it off, so a player taps once and waits for the pair.
    void flare() {
        if (g().frame() < flare_tapped_ + 2 + WeaponButton::kLaunchDelay + 2) return;
        flare_tapped_ = g().frame();
        tap_weapon("control_flarchlr1");
    }
    std::int64_t flare_tapped_ = -100;
    void rocket() { tap_weapon("control_raket_obj1"); }

    // The compass heading (0 east, 90 up) from the jet to a point of the room.
    double heading_to(double x, double y) {
        const double h = std::atan2(jet()->y - y, x - jet()->x) * 180 / M_PI;
        return std::fmod(h + 360, 360);
    }
    // How far the jet's nose is off a heading, 0 to 180 degrees.
    double off_heading(double heading) {
        const double d = std::fmod(std::abs(jet()->direction() - heading), 360);
        return d > 180 ? 360 - d : d;
    }
    // The enemy missile nearest the jet (by the gap between boxes), or none.
    Instance* nearest_enemy_missile(double* gap = nullptr) {
        Instance* best = nullptr;
        double best_gap = Game::kFar;
        for (Instance* m : g().all(Kind::find("character_ract_obj"))) {
            const double d = g().box_distance(*m, *jet());
            if (d < best_gap) best = m, best_gap = d;
        }
        if (gap) *gap = best_gap;
        return best;
    }

    // What a player does against a missile closing in: a flare from the
    // button once it is this close or twenty frames away at the pace it
    // closes, the next pair once the first has burnt out.
    void flare_when_a_missile_closes(double within = 260) {
        double gap = 0, closing = 0;
        Instance* m = closing_missile(&gap, &closing);
        if (!m || exists("palse_obj") || number_flar <= 0 || !exists("control_flarchlr1")) return;
        if (gap < within || (closing > 0 && gap < 20 * closing)) flare();
    }
    // The nearest enemy missile, its gap and the pace it closes (px a frame
    // since it was last looked at, 0 for one not seen before): called once
    // a frame by whichever reflex watches the missiles.
    Instance* closing_missile(double* gap, double* closing) {
        Instance* m = nearest_enemy_missile(gap);
        const double frames = std::max<double>(1, g().frame() - last_seen_);
        *closing = m && m->id() == last_missile_ ? (last_gap_ - *gap) / frames : 0;
        last_missile_ = m ? m->id() : 0;
        last_gap_ = *gap;
        last_seen_ = g().frame();
        return m;
    }
    std::int64_t last_missile_ = 0;
    double last_gap_ = 0;
    std::int64_t last_seen_ = 0;

    // ---- what the screen shows ----------------------------------------------------

    // Whether an instance's whole box lies inside the world view.
    bool in_view(const Instance& i) {
        const View& v = g().view(0);
        const auto b = i.bbox();
        return b.left >= v.x && b.right <= v.x + v.w && b.top >= v.y && b.bottom <= v.y + v.h;
    }

    // Where a picture was drawn on the GUI layer in the last frame.
    std::optional<std::pair<double, double>> gui_sprite(const char* sprite) {
        const int s = g().sprite_index(sprite);
        for (const auto& c : g().last_frame().gui)
            if (auto* sc = std::get_if<SpriteCmd>(&c); sc && sc->sprite == s) return std::pair{sc->x, sc->y};
        return std::nullopt;
    }
    std::optional<std::string> gui_text_at(double x, double y) {
        for (const auto& c : g().last_frame().gui)
            if (auto* t = std::get_if<TextCmd>(&c); t && approx_eq(t->x, x) && approx_eq(t->y, y)) return t->text;
        return std::nullopt;
    }

    // ---- save files ---------------------------------------------------------------


    // ---- the script ---------------------------------------------------------------

    // The touches so far as the game binary's --input file reads them.
    std::string script_text() const {
        std::ostringstream out;
        for (const auto& e : script_) {
            const auto t = e.raw.type;
            const char* word = t == RawInput::Type::Down ? "down" : t == RawInput::Type::Up ? "up" : "move";
            out << e.frame << ' ' << word << ' ' << e.raw.finger << ' ' << e.raw.gx << ' ' << e.raw.gy << '\n';
        }
        return out.str();
    }
    // Runs the game to `last_frame` with a script as its only input, read
    // and delivered the way the game binary's --input option does it.
    void replay(const std::string& script, std::int64_t last_frame) {
        std::string err;
        auto events = parse_input_script(script, &err);
        ASSERT_TRUE(events.has_value()) << err;
        g().services().input = std::make_unique<ScriptInput>(std::move(*events));
        while (g().frame() < last_frame) run(1);
    }

    std::vector<ScriptEvent> script_;
    bool stick_down_ = false;
    bool gun_held_ = false;
    double stick_gx_ = 0, stick_gy_ = 0;
};

}  // namespace sortie::test
