// The sprite effects of a mission: explosion pictures, hit sparks, the
// shrinking flash, fires, wrecks, smoke sources, exhaust and trail puffs and
// the night light. A weapon, an aircraft or a target makes one at a point
// (by kind name, or through the few helpers below) and it runs by itself;
// none of them takes hit points and none stops for the pause flag.
#pragma once

#include "engine/instance.hpp"
#include "engine/object_type.hpp"

namespace sortie {

class Game;

// The explosion pictures: drawn once through, then gone. The kinds set no
// end of their own; ending with the picture keeps a long battle from piling
// them up.
struct ExplosionRow {
    enum class Mirror { None, X, Both };  // Both: one signed size on both axes and a random angle (air bursts)
    enum class Sound { None, NotInSplash, Always };
    double scale_min, scale_max;
    Mirror mirror;
    double depth;  // against the ground
    Sound sound;
    int priority;  // voice priority of the explosion sound
    bool debris;   // a part_ex debris burst with chance 1/5
};

class ExplosionSprite : public Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }

private:
    const ExplosionRow& row() const { return type().data<ExplosionRow>(); }
};

// The four hit sparks: a short flash where a round strikes.
struct SparkRow {
    int life;
    double scale_min, scale_max;
};

class HitSpark : public Instance {
public:
    void on_create() override;
    void on_timer(int /*n*/) override { destroy(); }
};

// A flash that shrinks by 0.1 a frame until it is gone.
class ShrinkingFlash : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

// A burning fire: flares up, flickers at a changing pace, then fades out.
class Fire : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int /*n*/) override { fading = true; }
    void fields(FieldVisitor& v) override { v("fading", fading); }
    bool fading = false;
};

// Removes itself at once: creators that make one only while none exists
// make a fresh one on every try.
class FleetingFire : public Instance {
public:
    void on_create() override { destroy(); }
};

// A wreck or scorch mark left where a vehicle was destroyed.
class Wreck : public Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
};

// A short-lived source of black rising smoke.
class SmokeSource : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int /*n*/) override { destroy(); }
};

// A puff of the jet's exhaust: drifts back from the jet, fades and shrinks.
class ExhaustPuff : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) override { v("size", size); }
    double size = 1;
};

// The trail puffs: start at a size, shrink by a step every frame.
struct TrailRow {
    int life;           // frames; 0: until it has shrunk away
    double scale;       // size at creation
    double shrink;      // per frame
    int shrink_from;    // the frame of its life the shrinking starts
    int hold_image;     // the animation stops on this image; below 0: it loops
    bool fade;          // the opacity follows the size
};

class TrailPuff : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) override { v("size", size); }
    double size = 1;

private:
    int age_ = 0;
    const TrailRow& row() const { return type().data<TrailRow>(); }
};

// A small cloud puff flung in a random direction.
class CloudPuff : public Instance {
public:
    void on_create() override;
    void on_timer(int /*n*/) override { destroy(); }
};

// The light flash of a night scene: a warm point light for 20 frames.
class NightFlash : public Instance {
public:
    void on_create() override;
    void on_timer(int /*n*/) override { destroy(); }
    void on_draw() override;
};

// One of the four hit sparks, picked at random, at a point.
Instance* hit_spark(Game& g, double x, double y);

void register_effect_types();

}  // namespace sortie
