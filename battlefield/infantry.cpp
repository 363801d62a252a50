#include "battlefield/infantry.hpp"

#include <cmath>

#include "battlefield/battlefield_globals.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "engine/object_type.hpp"
#include "engine/particles.hpp"
#include "engine/value.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

bool is_named(const Instance& i, std::string_view name) { return i.is(Kind::find(name)); }

struct SoldierRanges {
    Range v;     // the missile range
    double v2;   // the burst and battle-cry range
    double rac;  // shoulder missiles alive at most
};
// clang-format off
constexpr SoldierRanges kByDifficulty[3] = {
    {{200, 350}, 230, 2},
    {{300, 450}, 290, 3},
    {{450, 600}, 320, 4},
};
// clang-format on

constexpr std::string_view kCry = "soljer_cry_sound";
constexpr std::string_view kWalk = "soldier_walk_sp";
constexpr std::string_view kFire = "soldier_fire_sp";

void small_red(Game& g, ParticleWorld::Effect e, double x, double y) {
    g.particles().effect(e, x, y, 0, colors::red, false);
}

}  // namespace

void Soldier::fields(FieldVisitor& vis) {
    Target::fields(vis);
    vis("rr", rr)("temp", temp)("f", f)("ter", ter)("fals", fals)("enabel", enabel)("v", v)("v2", v2)("rac", rac);
}

void Soldier::on_create() {
    Game& g = game();
    joon = 100;
    const SoldierRanges& r = kByDifficulty[difficulty_index()];
    v = g.random().real(r.v.lo, r.v.hi);
    v2 = r.v2;
    rac = r.rac;
    depth = ground_depth(g) + 2;
    image_speed = 0.3;
    lastx_ = x, lasty_ = y;
    timer_set(kScanTimer, 10);
}

void Soldier::on_end_step() {
    Game& g = game();
    if (image_angle > 40) image_angle = 0;
    if (!paused()) {
        image_speed = 0.3;
        if (joon < 10 - kEpsilon) {
            destroy();
            return;
        }
        if (fals == 0) {
            if (approx_eq(hspeed(), 0) && approx_eq(vspeed(), 0)) set_vspeed(-10);
            gravity = place_free(x, y + 5) ? 0.8 : 0;
            if (rr == 1) {
                temp = 1;
                set_hspeed(0.75 * hspeed() + g.random().real(0.3, 0.5));
            } else if (rr == 0) {
                temp = 0;
                set_hspeed(0.75 * hspeed() - g.random().real(0.3, 0.5));
            } else if (rr == 3) {
                gravity = 3;
                set_hspeed(0);
                set_vspeed(0);
            }
        } else if (!thrown_) {
            thrown_ = true;
            image_angle = g.random().real(0, 360);
            set_hspeed(g.random().real(-5, 5));
            set_vspeed(-5);
            timer_set(kThrowTimer, 10);
        }
    } else {
        image_speed = 0;
        set_hspeed(0);
        set_vspeed(0);
    }
    set_sprite(firing ? kFire : kWalk);
    if (fals == 1) {
        motion_set(g.random().real(70, 140), g.random().real(5, 15));
        depth = g.random().real(5, 60);
        fals = 2;
    } else if (fals == 2) {
        gravity = g.random().real(0.5, 1);
    }
    // A walker held at a step in the ground climbs over it.
    if (!paused() && fals == 0 && speed() > kEpsilon && approx_eq(x, lastx_) && approx_eq(y, lasty_)) {
        const double sign = vspeed() > 0 ? 1 : (vspeed() < 0 ? -1 : 0);
        if (!place_free(x, y + sign)) y -= 2;
        if (std::fabs(hspeed()) > kEpsilon && approx_eq(x, lastx_)) x += 1;
    }
    lastx_ = x, lasty_ = y;
}

void Soldier::on_timer(int n) {
    Game& g = game();
    switch (n) {
        case kScanTimer: {
            Instance* jet = g.first(Kind::find("obj_airplane"));
            if (f == 0 && jet) {
                const double q = g.random().real(0, 15);
                const double d = g.box_distance(*this, *jet);
                if (d < v2) {
                    timer_set(kCryTimer, g.random().real(20, 60));
                    if (!g.sound_playing(kCry)) g.play_sound(kCry, false, 2, sound_vulom.number());
                    if (q > 10 && q < 15) firing = true, rr = 3, timer_set(kBurstTimer, 1);
                }
                if (d < v) {
                    if (q < 10) {
                        firing = true, rr = 3;
                        timer_set(kLaunchTimer, 12);
                    } else if (firing) {
                        firing = false;
                        timer_set(kLaunchTimer, 1);
                    }
                }
            }
            timer_set(kScanTimer, 10);
            break;
        }
        case kLaunchTimer:
            if (g.count(Kind::find("character_ract_obj")) < rac) spawn_built(g, x, y - 10, "character_ract_obj");
            firing = false;
            f = 1;
            rr = temp;
            timer_set(kCooldownTimer,
                      g.room_name() == "level4_room" ? g.random().real(10, 40) : g.random().real(50, 500));
            break;
        case kCooldownTimer: f = 0; break;
        case kCryTimer: g.stop_sound(kCry); break;
        case kBurstTimer:
            if (Instance* jet = g.first(Kind::find("obj_airplane")); jet && ter > 0) {
                const double ax = g.random().real(jet->x - 200, jet->x + 200);
                if (Instance* b = spawn(g, x, y, "ter1")) b->motion_set(geom::point_direction(x, y, ax, jet->y), 35);
                gun_sound(g);
                ter -= 1;
                timer_set(kBurstTimer, 3);
            }
            break;
        case kThrowTimer:
            gravity = g.random().real(0.5, 1);
            image_angle = g.random().real(0, 360);
            timer_set(kFallTimer, g.random().real(5, 15));
            break;
        case kFallTimer:
            small_red(g, ParticleWorld::Effect::Firework, x, y);
            small_red(g, ParticleWorld::Effect::Explosion, x, y);
            destroy();
            break;
        default: break;
    }
}

void Soldier::on_collision(Instance& other, int) {
    Game& g = game();
    if (is_named(other, "bomb") || is_named(other, "obj_airplane")) {
        set_hspeed(0), set_vspeed(0);
        joon -= 100;
    } else if (is_named(other, "ter_air")) {
        small_red(g, ParticleWorld::Effect::Explosion, x, y);
        destroy();
    } else if (const int side = marker_side(other); side != 0) {
        rr = side > 0 ? 1 : 0;
        set_hspeed(3 * side);
        image_xscale = side;
    } else if (is_named(other, "ex5_obj")) {
        // A soldier is thrown once, however many blasts reach him.
        if (enabel == 0) fals = 1, enabel = 1;
    } else if (is_named(other, "zed_have_obj")) {
        joon -= 100;
    } else if (is_named(other, "t2_obj")) {
        set_vspeed(vspeed() - 4);
        y -= 4;
    } else if (is_named(other, "moj_obj")) {
        joon -= 20;
        set_hspeed(0), set_vspeed(0);
    }
}

void Soldier::on_destroy() {
    Game& g = game();
    g.stop_sound(kCry);
    a_human_des += 1;
    score_anime += 3;
    small_red(g, ParticleWorld::Effect::Firework, x, y);
}

// ---- the scenery soldier -----------------------------------------------------------------

void SceneSoldier::fields(FieldVisitor& v) { v("shouting", shouting); }

void SceneSoldier::on_create() {
    depth = ground_depth(game()) + 2;
    image_speed = 0;
    set_sprite("soldier_idle_sp");
    timer_set(0, game().random().real(10, 200));
}

void SceneSoldier::on_timer(int) {
    Game& g = game();
    shouting = !shouting;
    if (shouting) {
        set_sprite("soldier_shout_sp");
        image_speed = 0.3;
        static constexpr std::string_view kVoices[] = {"soljer_voice_sound1", "soljer_voice_sound2",
                                                       "soljer_voice_sound3"};
        const auto voice = kVoices[g.random().integer(0, 2)];
        Instance* jet = g.first(Kind::find("obj_airplane"));
        if (jet && g.box_distance(*this, *jet) < 800) g.play_sound(voice, false, 1, sound_vulom.number());
        else g.stop_sound(voice);
        timer_set(0, g.random().real(10, 50));
    } else {
        set_sprite("soldier_idle_sp");
        image_speed = 0;
        image_index = 0;
        timer_set(0, g.random().real(10, 200));
    }
}

void SceneSoldier::on_collision(Instance& other, int) {
    if (!is_named(other, "ex5_obj")) return;
    small_red(game(), ParticleWorld::Effect::Firework, x, y - 5);
    small_red(game(), ParticleWorld::Effect::Firework, x + 10, y);
    destroy();
}

void register_infantry_types() {
    auto& r = TypeRegistry::get();
    for (auto name : {"bomb", "ter_air", "obj_airplane", "com_obj", "back_obj", "ex5_obj", "zed_have_obj", "t2_obj",
                      "moj_obj", "character_ract_obj", "ter1"})
        reserve_type(name);
    r.add<Soldier>("soljer_normal1").sprite("soldier_walk_sp")
        .collides({"bomb", "ter_air", "obj_airplane", "com_obj", "back_obj", "ex5_obj", "zed_have_obj", "t2_obj",
                   "moj_obj"});
    r.add<SceneSoldier>("soljer_irag_1").sprite("soldier_idle_sp").collides({"ex5_obj"});
}

}  // namespace sortie
