// The enemy fighters: the class mig23_obj, its faster member mig23_obj1 and
// the story missions' mig21_obj2, which chase the player's jet (the story
// fighter the nearer of the wingman and the jet), fire missiles and gun
// bursts along their aim line, climb away from the ground, drop flares and
// bombs; and the bomb bomb1 they drop.
#pragma once

#include "combat/damage.hpp"
#include "engine/object_type.hpp"

namespace sortie {

struct FighterRow {
    enum class Kind { Standard, Fast, Story };
    Kind kind;
    double roll_top;            // the attack roll is uniform in [0, roll_top)
    double missile_at_most;     // a launch while the roll is at most this
    double gun_from;            // a burst from this roll, with missiles left
    double gun_from_dry;        // without
    bool leaves_area;           // removed for leaving the flight area
    double bomb_chance;         // in 150 per flight tick
    double trail_chance;        // one particle in this many ticks
    double chase_from;          // 0: farther than its standoff distance
    double cap_out, cap_escape, cap_chase;
    double escape_frames;       // the ground-escape timer 5
    double coins, points;
};

class Fighter : public Target {
public:
    static constexpr int kGateTimer = 0, kTargetTimer = 1, kAttackTimer = 2, kEscapeTimer = 5, kFlightTimer = 8,
                         kFlareA = 9, kFlareB = 10, kRefillTimer = 11;
    static constexpr int kCap = 5;
    double pp = 0;
    int fl = 0, forght = 0, t = 0;
    double missle = 0, ter = 0, flar = 5, animation = 0;
    double tx = 0, ty = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
    const FighterRow& row() const { return type().data<FighterRow>(); }

private:
    void flight_tick();
    void story_flight_tick();
    void attack_check();
    void target_update();
    bool story_target();
    void flare_cycle(int n);
    void gun_burst(const Instance& at);
    void damage_stages(bool sinks_above_60);
    double random_x();
};

class EnemyBomb : public OthersWeapon {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;

private:
    SoundHandle whistle_ = 0;
};

void register_enemy_jet_types();

}  // namespace sortie
