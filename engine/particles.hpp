// Particle systems and the one-shot effects built on them. Pure simulation:
// the world steps once per frame and records ParticleCmds; the core draws
// each system at its depth among the instances, and a backend plays them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/block_recycler.hpp"
#include "engine/draw.hpp"

namespace sortie {

// Every random draw goes through this so that a seed and an input script
// replay the same particles: the core binds it to the game's one Random.
// It returns a real in [lo, hi).
using ParticleRandom = std::function<double(double lo, double hi)>;

// Angles are degrees counter-clockwise, 0 = right, 90 = up (the screen's y
// grows downward). Sizes are the ParticleCmd scale: 1 is 64 px across.
// Every "min, max" pair is drawn once at birth; "incr" is added every frame;
// "wiggle" is a wobble of that amplitude around the value, never accumulated.
struct ParticleKind {
    ParticleShape shape = ParticleShape::Disk;
    double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
    double xscale = 1, yscale = 1;
    double life_min = 100, life_max = 100;  // frames
    double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;  // px per frame
    double dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
    double grav_amount = 0, grav_dir = 270;  // px per frame per frame, toward grav_dir
    double orient_min = 0, orient_max = 0, orient_incr = 0, orient_wiggle = 0;
    bool orient_relative = false;  // the angle is added to the direction of motion
    // At birth, half-life and death; in between they blend linearly.
    Color colour1 = colors::white, colour2 = colors::white, colour3 = colors::white;
    // Opacity may go above 1 between the points; what is drawn is capped at 1.
    double alpha1 = 1, alpha2 = 1, alpha3 = 1;
    bool additive = false;
    // Particles of another kind born where one dies, or at its place every
    // frame of its life. A negative count -k means one with chance 1/k.
    int death_kind = -1, death_count = 0;
    int step_kind = -1, step_count = 0;
};

enum class EmitterShape : std::uint8_t { Rectangle, Ellipse, Diamond, Line };
// Linear: spread evenly; Gaussian: crowded at the centre; InvGaussian: at the rim.
enum class EmitterDistribution : std::uint8_t { Linear, Gaussian, InvGaussian };

class ParticleWorld {
public:
    // A system never holds more than this; the oldest give way, so a heavy
    // battle costs a bounded amount per frame.
    static constexpr int kMaxParticlesPerSystem = 4000;
    // The two systems that hold the one-shot effects, in front of and behind
    // every instance. They always exist. The core draws the one behind just
    // behind the deepest instance of the frame, whatever its depth here, so
    // a room's background layers never cover it.
    static constexpr int kEffectsAbove = 0;
    static constexpr int kEffectsBelow = 1;
    static constexpr double kEffectsAboveDepth = -100000;
    static constexpr double kEffectsBelowDepth = 100000;

    explicit ParticleWorld(ParticleRandom rnd);
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;
    ParticleWorld(ParticleWorld&&) = default;
    ParticleWorld& operator=(ParticleWorld&&) = default;

    // Systems. Unknown ids are ignored, so a late call on a freed system
    // is harmless.
    int create_system(double depth);
    // Its particles and emitters go with it; the effect systems are only emptied.
    void destroy_system(int sys);
    bool system_exists(int sys) const;
    void set_depth(int sys, double depth);
    void clear_system(int sys);  // every particle; the emitters stay
    int particle_count(int sys) const;

    // Kinds. A kind's particles read it live, so a change through kind()
    // shows on the particles already flying; freeing it removes them.
    int create_kind(const ParticleKind& k);
    ParticleKind* kind(int id);
    void destroy_kind(int id);

    // Emitters belong to a system. A new emitter has an empty region at
    // (0, 0) and streams nothing; stream with number 0 stops it.
    int create_emitter(int sys);
    void destroy_emitter(int sys, int em);
    void set_region(int sys, int em, double x1, double x2, double y1, double y2,
                    EmitterShape shape = EmitterShape::Rectangle,
                    EmitterDistribution dist = EmitterDistribution::Linear);
    // Every frame from the next step on: number particles, or for -k one
    // with chance 1/k.
    void stream(int sys, int em, int kind, int number);
    // Now, once.
    void burst(int sys, int em, int kind, int number);
    // Now, at a point; a colour tints the kind's colours (multiplied).
    void create_particles(int sys, double x, double y, int kind, int number,
                          std::optional<Color> colour = std::nullopt);

    // One-shot effects. Size 0, 1 and 2 are small, medium and large; a real
    // size scales in proportion. Rain and snow cover a view-sized band
    // around the point (pass the view's centre), and their size sets how
    // many drops fall rather than how big they are.
    enum class Effect { Explosion, Ring, Ellipse, Firework, Smoke, SmokeUp, Star, Spark, Flare, Cloud, Rain, Snow };
    void effect(Effect e, double x, double y, double size, Color c, bool above);
    void clear_effects();
    // Room end: every system, kind and emitter the game made is freed and
    // the effects are cleared.
    void clear_all();

    // One frame of every system: particles age, move and die (leaving their
    // death kind), then the emitters stream.
    void step();

    // Every system with its depth, further back first (a larger depth is
    // drawn earlier); equal depths keep their creation order.
    // Kept in the world and refilled at each call.
    const std::vector<std::pair<int, double>>& systems_by_depth() const;
    // Oldest particle first, so the newest is drawn on top.
    void draw(int sys, DrawList& out) const;

private:
    struct Particle {
        const ParticleKind* kind = nullptr;
        double x = 0, y = 0;
        double size = 0, speed = 0, dir = 0, orient = 0;
        double life = 0;
        double phase = 0;  // where this particle's wobble starts
        double scale = 1;  // one-shot effects grow their recipe by their size
        int age = 0;
        Color tint = colors::white;
    };
    struct Emitter {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        EmitterShape shape = EmitterShape::Rectangle;
        EmitterDistribution dist = EmitterDistribution::Linear;
        int kind = -1;
        int number = 0;
    };
    struct System {
        double depth = 0;
        std::deque<Particle, BlockRecycler<Particle>> particles;
        std::map<int, Emitter, std::less<int>, BlockRecycler<std::pair<const int, Emitter>>> emitters;
        int next_emitter = 0;
    };

    const ParticleKind* find_kind(int id) const;
    System* find_system(int sys);
    const System* find_system(int sys) const;
    int count_for(int number);
    Particle make_particle(const ParticleKind* k, double x, double y, double scale, Color tint);
    void emit(System& s, const Emitter& e, const ParticleKind* k, int count);
    double region_coord(EmitterDistribution dist);
    static void trim(System& s);
    // The kinds the one-shot effects are made of; their ids come before any
    // kind the game creates.
    static const ParticleKind* builtin_kind(int id);
    static int builtin_kind_count();

    ParticleRandom rnd_;
    std::vector<Particle> born_;  // a step's new particles, kept from frame to frame
    std::map<int, System, std::less<int>, BlockRecycler<std::pair<const int, System>>> systems_;
    mutable std::vector<std::pair<int, double>> by_depth_;
    // Node-based: particles keep pointers.
    std::unordered_map<int, ParticleKind, std::hash<int>, std::equal_to<int>,
                       BlockRecycler<std::pair<const int, ParticleKind>>>
        kinds_;
    int next_system_ = 2;
    int next_kind_;
};

}  // namespace sortie
