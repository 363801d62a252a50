// The particle effects: explosions, debris bursts, splashes, the smoke column
// over a burning plant and the in-flight fog. Each object owns one particle
// system with its own kinds (a burst's random factors are drawn once and
// shared by all its particles), streams them for a few frames and ends; the
// particles fly on. Systems whose emission has ended are handed to a keeper
// that frees them once their last particle has died, so bursts never pile
// up over a mission; the room's end frees whatever is left.
#pragma once

#include <vector>

#include "engine/instance.hpp"
#include "engine/particles.hpp"

namespace sortie {

class Game;

class ParticleBurst : public Instance {
public:
    void on_timer(int n) override;  // timer 0 ends the emission
    void on_room_end() override { room_ending_ = true; }
    void on_cleanup() override;
    void fields(FieldVisitor& v) override;

protected:
    int make_system(double depth);
    int add_kind(const ParticleKind& k);  // the kind's id
    // Streams `kind` every frame from a rectangle around the position.
    int stream(int kind, double x1, double x2, double y1, double y2, int number);
    // Frees the emitters and hands the system to the keeper.
    void end_emission();
    ParticleWorld& world() const;

    int system_ = -1;
    std::vector<int> kinds_;
    std::vector<int> emitters_;
    bool room_ending_ = false;
};

// racket_ex5 (5 frames) and ex2111 (as many frames as its picture has images):
// the ten-kind explosion.
class TenKindExplosion : public ParticleBurst {
public:
    void on_create() override;
    void on_step() override;
};

// part_ex: flames, sparks, streaks and smoke.
class DebrisBurst : public ParticleBurst {
public:
    void on_create() override;
};

// part_ex1: the small burst where a rocket strikes.
class RocketImpactBurst : public ParticleBurst {
public:
    void on_create() override;
};

// water_ex2: the big splash of a bomb in the water.
class BigSplash : public ParticleBurst {
public:
    void on_create() override;
};

// partic_ex_top: where an enemy missile explodes, with its bang.
class MissileBurst : public ParticleBurst {
public:
    void on_create() override;
};

// water_ex_1: spray and mist for 5 frames.
class WaterSplash : public ParticleBurst {
public:
    void on_create() override;
};

// smok_khoramshar: dark smoke streaming up for as long as the room lasts.
class SmokeColumn : public ParticleBurst {
public:
    void on_create() override;
    void on_timer(int n) override;
};

// particl_clud: banks of fog drifting through the sky of a mission. Its
// system, kind and emitter are named so that the result screens can tear
// them down.
class Fog : public Instance {
public:
    int part_fog_system = -1;
    int part_fog = -1;
    int part_fog_emit = -1;
    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_room_end() override;
    void fields(FieldVisitor& v) override;
    // Removes every fog particle and frees the kind, the emitter and the system.
    void teardown();
};

// What the retry, next and hangar buttons do to the fog: every fog object's
// particles, kind, emitter and system go.
void fog_teardown(Game& g);

// Frees finished systems once their particles have died.
class ParticleKeeper : public Instance {
public:
    void on_step() override;
    void keep(int system, std::vector<int> kinds);
    int kept() const { return static_cast<int>(kept_.size()); }

private:
    struct Kept {
        int system;
        std::vector<int> kinds;
    };
    std::vector<Kept> kept_;
};

void register_particle_types();

}  // namespace sortie
