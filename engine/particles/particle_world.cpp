/*
 * Keeps particles in numbered systems, moves them a frame at a time and turns them into draw
 * commands. Systems, kinds and emitters are reached by id, and calls naming an unknown id do
 * nothing or report that nothing was found. step() ages and moves what exists, then adds children
 * and streamed particles; systems_by_depth() and draw() only read the result for painting. Each
 * particle holds a bare pointer to its kind, so a kind may be erased only once no particle uses
 * it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles.hpp"

namespace sortie {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Radians of wobble per frame: a full swing in about eight frames, quick
// enough to read as a flicker, slow enough not to look like noise.
constexpr double kWobbleRate = 0.8;

// Gives a value from -1 to 1. The random phase of each particle keeps neighbours from pulsing in
// unison.
double wobble(double phase, int age) { return std::sin(phase + age * kWobbleRate); }

Color mix(Color a, Color b, double t) {
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        // The 0.5 rounds to nearest, since the cast truncates: 10 to 20 at t = 0.25 is 12.5, plus
        // 0.5 gives 13. The bytes are promoted to int first, so a falling channel (y < x) works
        // too.
        return static_cast<std::uint8_t>(x + (y - x) * t + 0.5);
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

Color multiply(Color a, Color b) {
    // Treats 255 as one, with 127 added to round to nearest. White therefore leaves the other
    // colour exactly as it was, which is why it serves as "no tint".
    auto ch = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// Birth -> half-life -> death.
template <class T, class Lerp>
T over_life(T a, T b, T c, double t, Lerp lerp) {
    // Each half of the life is stretched to a full 0 to 1: t = 0.25 is halfway from a to b, t =
    // 0.75 halfway from b to c. At t = 0.5 the second branch starts at exactly b, so there is no
    // jump.
    return t < 0.5 ? lerp(a, b, t * 2) : lerp(b, c, t * 2 - 1);
}

}  // namespace

// Ids of created kinds start after the built-in ones. find_kind() relies on this split to tell
// from the number alone where to look.
ParticleWorld::ParticleWorld(ParticleRandom rnd) : rnd_(std::move(rnd)), next_kind_(builtin_kind_count()) {
    systems_[kEffectsAbove].depth = kEffectsAboveDepth;
    systems_[kEffectsBelow].depth = kEffectsBelowDepth;
}

// Rebuilds the two effect systems at once, as the constructor does. The id counters carry on, so
// an id handed out before the clear does not come to name something new.
void ParticleWorld::clear_all() {
    systems_.clear();
    kinds_.clear();
    systems_[kEffectsAbove].depth = kEffectsAboveDepth;
    systems_[kEffectsBelow].depth = kEffectsBelowDepth;
}

// ---- systems ----

int ParticleWorld::create_system(double depth) {
    int id = next_system_++;
    systems_[id].depth = depth;
    return id;
}

void ParticleWorld::destroy_system(int sys) {
    // The effect systems stay: effect() must always have somewhere to go.
    if (sys == kEffectsAbove || sys == kEffectsBelow) {
        clear_system(sys);
        return;
    }
    systems_.erase(sys);
}

bool ParticleWorld::system_exists(int sys) const { return systems_.contains(sys); }

void ParticleWorld::set_depth(int sys, double depth) {
    if (System* s = find_system(sys)) s->depth = depth;
}

void ParticleWorld::clear_system(int sys) {
    if (System* s = find_system(sys)) s->particles.clear();
}

int ParticleWorld::particle_count(int sys) const {
    const System* s = find_system(sys);
    return s ? static_cast<int>(s->particles.size()) : 0;
}

ParticleWorld::System* ParticleWorld::find_system(int sys) {
    auto it = systems_.find(sys);
    return it == systems_.end() ? nullptr : &it->second;
}

const ParticleWorld::System* ParticleWorld::find_system(int sys) const {
    auto it = systems_.find(sys);
    return it == systems_.end() ? nullptr : &it->second;
}

// ---- kinds ----

int ParticleWorld::create_kind(const ParticleKind& k) {
    int id = next_kind_++;
    kinds_.emplace(id, k);
    return id;
}

// Searches created kinds only. A built-in id gives nullptr, so the shared built-in kinds cannot be
// changed through this pointer.
ParticleKind* ParticleWorld::kind(int id) {
    auto it = kinds_.find(id);
    return it == kinds_.end() ? nullptr : &it->second;
}

void ParticleWorld::destroy_kind(int id) {
    auto it = kinds_.find(id);
    if (it == kinds_.end()) return;
    // Particles are matched by the address of the kind, emitters by its id. The particles have to
    // go before the entry is erased below, or step() and draw() would follow a dangling pointer.
    // Emitters that streamed the kind keep their region and shape but fall back to default
    // streaming values.
    const ParticleKind* k = &it->second;
    for (auto& [sid, s] : systems_) {
        std::erase_if(s.particles, [k](const Particle& p) { return p.kind == k; });
        for (auto& [eid, e] : s.emitters)
            if (e.kind == id) e = Emitter{e.x1, e.x2, e.y1, e.y2, e.shape, e.dist};
    }
    kinds_.erase(it);
}

const ParticleKind* ParticleWorld::find_kind(int id) const {
    if (id < 0) return nullptr;
    if (id < builtin_kind_count()) return builtin_kind(id);
    auto it = kinds_.find(id);
    return it == kinds_.end() ? nullptr : &it->second;
}

// ---- emitters ----

int ParticleWorld::create_emitter(int sys) {
    System* s = find_system(sys);
    if (!s) return -1;
    int id = s->next_emitter++;
    s->emitters[id] = Emitter{};
    return id;
}

void ParticleWorld::destroy_emitter(int sys, int em) {
    if (System* s = find_system(sys)) s->emitters.erase(em);
}

void ParticleWorld::set_region(int sys, int em, double x1, double x2, double y1, double y2, EmitterShape shape,
                               EmitterDistribution dist) {
    System* s = find_system(sys);
    if (!s) return;
    auto it = s->emitters.find(em);
    if (it == s->emitters.end()) return;
    Emitter& e = it->second;
    e.x1 = x1, e.x2 = x2, e.y1 = y1, e.y2 = y2;
    e.shape = shape;
    e.dist = dist;
}

// Only records what to emit; step() does the emitting each frame. A number of 0 stops the stream,
// and a negative one makes it occasional, as count_for() explains. The kind is looked up at each
// step, not checked here.
void ParticleWorld::stream(int sys, int em, int kind, int number) {
    System* s = find_system(sys);
    if (!s) return;
    auto it = s->emitters.find(em);
    if (it == s->emitters.end()) return;
    it->second.kind = kind;
    it->second.number = number;
}

void ParticleWorld::burst(int sys, int em, int kind, int number) {
    System* s = find_system(sys);
    const ParticleKind* k = find_kind(kind);
    if (!s || !k) return;
    auto it = s->emitters.find(em);
    if (it == s->emitters.end()) return;
    // Emits at once, without touching what the emitter streams. emit() can overshoot the particle
    // limit, so trim() has to follow.
    emit(*s, it->second, k, count_for(number));
    trim(*s);
}

void ParticleWorld::create_particles(int sys, double x, double y, int kind, int number, std::optional<Color> colour) {
    System* s = find_system(sys);
    const ParticleKind* k = find_kind(kind);
    if (!s || !k) return;
    const Color tint = colour.value_or(colors::white);
    for (int n = count_for(number); n > 0; --n) s->particles.push_back(make_particle(k, x, y, 1, tint));
    trim(*s);
}

// ---- simulation ----

int ParticleWorld::count_for(int number) {
    // A negative number is a chance of one particle: -4 draws between 0 and 4 and yields one when
    // the draw is below 1, about one call in four if the draws are even.
    if (number >= 0) return number;
    return rnd_(0, -number) < 1 ? 1 : 0;
}

ParticleWorld::Particle ParticleWorld::make_particle(const ParticleKind* k, double x, double y, double scale,
                                                    Color tint) {
    Particle p;
    p.kind = k;
    p.x = x;
    p.y = y;
    // The order of these draws matters: swapping two of them gives different particles from the
    // same random sequence.
    p.life = rnd_(k->life_min, k->life_max);
    p.size = rnd_(k->size_min, k->size_max);
    p.speed = rnd_(k->speed_min, k->speed_max);
    p.dir = rnd_(k->dir_min, k->dir_max);
    p.orient = rnd_(k->orient_min, k->orient_max);
    p.phase = rnd_(0, 2 * std::numbers::pi);
    p.scale = scale;
    p.tint = tint;
    return p;
}

// Gives a position from -1 to 1 along one axis. The mean of three draws crowds towards 0; the
// inverse form flips that towards the ends, so 0.2 becomes 0.8 and -0.2 becomes -0.8.
double ParticleWorld::region_coord(EmitterDistribution dist) {
    switch (dist) {
        case EmitterDistribution::Linear: return rnd_(-1, 1);
        case EmitterDistribution::Gaussian: return (rnd_(-1, 1) + rnd_(-1, 1) + rnd_(-1, 1)) / 3;
        case EmitterDistribution::InvGaussian: {
            double g = (rnd_(-1, 1) + rnd_(-1, 1) + rnd_(-1, 1)) / 3;
            return g >= 0 ? 1 - g : -1 - g;
        }
    }
    return 0;
}

void ParticleWorld::emit(System& s, const Emitter& e, const ParticleKind* k, int count) {
    // Positions are worked out around the centre as fractions of the half width and half height.
    // Corners given in reverse order only make a half extent negative, which still covers the same
    // region.
    const double cx = (e.x1 + e.x2) / 2, cy = (e.y1 + e.y2) / 2;
    const double hw = (e.x2 - e.x1) / 2, hh = (e.y2 - e.y1) / 2;
    for (; count > 0; --count) {
        double u = 0, v = 0;  // in the unit square, or the shape inscribed in it
        if (e.shape == EmitterShape::Line) {
            // One shared value for both axes keeps the point on the diagonal from (x1, y1) to (x2,
            // y2).
            u = v = region_coord(e.dist);
        } else {
            double a = region_coord(e.dist), b = region_coord(e.dist);
            switch (e.shape) {
                case EmitterShape::Rectangle: u = a, v = b; break;
                // Turns the square by 45 degrees and shrinks it to fit: the corner (1, 1) lands on
                // (0, 1), and (1, -1) on (1, 0).
                case EmitterShape::Diamond: u = (a - b) / 2, v = (a + b) / 2; break;
                case EmitterShape::Ellipse: {
                    // Concentric square-to-disk map: keeps an even spread even,
                    // and a crowded centre or rim where the distribution asks.
                    double r = 0, phi = 0;
                    // Dividing by the larger of the two keeps the angle within its quarter, and
                    // the corner (1, 1) lands on the rim at 45 degrees. When both are zero neither
                    // branch runs, which avoids 0 / 0 and leaves the centre.
                    if (std::fabs(a) > std::fabs(b)) {
                        r = a, phi = std::numbers::pi / 4 * (b / a);
                    } else if (b != 0) {
                        r = b, phi = std::numbers::pi / 2 - std::numbers::pi / 4 * (a / b);
                    }
                    u = r * std::cos(phi), v = r * std::sin(phi);
                    break;
                }
                case EmitterShape::Line: break;
            }
        }
        s.particles.push_back(make_particle(k, cx + u * hw, cy + v * hh, 1, colors::white));
    }
}

// New particles join at the back and step() keeps their order, so those dropped from the front are
// the ones that joined first.
void ParticleWorld::trim(System& s) {
    while (s.particles.size() > static_cast<std::size_t>(kMaxParticlesPerSystem)) s.particles.pop_front();
}

void ParticleWorld::step() {
    auto& born = born_;
    for (auto& [sid, s] : systems_) {
        // Children wait in this reused buffer until the loop over the particles is done, so they
        // are neither moved nor aged in the frame they appear.
        born.clear();
        // Children of this frame's births and deaths keep the effect's scale
        // but take their own kind's colours, as smoke left by a tinted
        // fireball is still smoke.
        auto leave = [&](int kind_id, int number, const Particle& from) {
            const ParticleKind* k = find_kind(kind_id);
            if (!k) return;
            for (int n = count_for(number); n > 0; --n)
                born.push_back(make_particle(k, from.x, from.y, from.scale, colors::white));
        };
        const ParticleKind* grav_of = nullptr;
        double gx = 0, gy = 0;
        // Survivors are shifted down over the dead in place, in their old order; keep is the next
        // free slot and never passes i.
        std::size_t keep = 0;
        for (std::size_t i = 0; i < s.particles.size(); ++i) {
            Particle& p = s.particles[i];
            const ParticleKind& k = *p.kind;
            ++p.age;
            // A dying particle does not move again, so its children appear where it was last
            // drawn.
            if (p.age >= p.life) {
                if (k.death_count != 0) leave(k.death_kind, k.death_count, p);
                continue;
            }
            // Slowing down stops at zero; a negative speed would send the particle backwards.
            p.speed = std::max(0.0, p.speed + k.speed_incr);
            p.dir += k.dir_incr;
            double c = std::cos(p.dir * kDegToRad), sn = std::sin(p.dir * kDegToRad);
            if (k.grav_amount != 0) {
                if (grav_of != &k) {  // a kind's particles mostly sit together
                    grav_of = &k;
                    gx = k.grav_amount * std::cos(k.grav_dir * kDegToRad);
                    gy = k.grav_amount * std::sin(k.grav_dir * kDegToRad);
                }
                // Gravity is added as a vector and stored back into speed and direction, so it
                // builds up over frames. Speed 3 at 0 degrees with a pull of 4 at 270 gives (3,
                // -4): speed 5 at about -53 degrees.
                const double vx = p.speed * c + gx;
                const double vy = p.speed * sn + gy;
                p.speed = std::hypot(vx, vy);
                // With no speed left there is no direction to compute and the division would fail,
                // so the old direction stays.
                if (p.speed > 0) {
                    p.dir = std::atan2(vy, vx) / kDegToRad;
                    c = vx / p.speed, sn = vy / p.speed;
                }
            }
            // Most kinds have no wobble; skipping its sine keeps a full battle cheap.
            const double w = k.dir_wiggle != 0 || k.speed_wiggle != 0 ? wobble(p.phase, p.age) : 0;
            // The wobble bends only this frame's movement. It is not written to p.dir or p.speed,
            // so it cannot add up into a drift.
            if (k.dir_wiggle != 0) {
                const double d = (p.dir + k.dir_wiggle * w) * kDegToRad;
                c = std::cos(d), sn = std::sin(d);
            }
            const double speed = std::max(0.0, p.speed + k.speed_wiggle * w) * p.scale;
            p.x += speed * c;
            // Angles run counter-clockwise while y grows down the screen, hence the minus: 90
            // degrees moves up.
            p.y -= speed * sn;
            p.size = std::max(0.0, p.size + k.size_incr);
            p.orient += k.orient_incr;
            if (k.step_count != 0) leave(k.step_kind, k.step_count, p);
            if (keep != i) s.particles[keep] = p;
            ++keep;
        }
        s.particles.resize(keep);
        s.particles.insert(s.particles.end(), born.begin(), born.end());
        for (auto& [eid, e] : s.emitters) {
            if (e.number == 0) continue;
            if (const ParticleKind* k = find_kind(e.kind)) emit(s, e, k, count_for(e.number));
        }
        // Trimming comes last, so children and streamed particles count towards the limit as well.
        trim(s);
    }
}

// ---- drawing ----

const std::vector<std::pair<int, double>>& ParticleWorld::systems_by_depth() const {
    // The returned list is a shared buffer that the next call refills, so a caller must not hold
    // on to it across calls.
    auto& out = by_depth_;
    out.clear();
    for (const auto& [id, s] : systems_) out.emplace_back(id, s.depth);
    // Deepest first, equal depths by number (the order the map keeps them).
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second > b.second || (a.second == b.second && a.first < b.first);
    });
    return out;
}

void ParticleWorld::draw(int sys, DrawList& out) const {
    const System* s = find_system(sys);
    if (!s) return;
    for (const Particle& p : s->particles) {
        const ParticleKind& k = *p.kind;
        // A life of zero counts as fully over, which avoids dividing by zero and shows the final
        // colour and alpha.
        const double t = p.life > 0 ? std::clamp(p.age / p.life, 0.0, 1.0) : 1.0;
        const double w = wobble(p.phase, p.age);
        const double size = std::max(0.0, p.size + k.size_wiggle * w) * p.scale;
        ParticleCmd cmd;
        cmd.shape = k.shape;
        cmd.x = p.x;
        cmd.y = p.y;
        cmd.xscale = size * k.xscale;
        cmd.yscale = size * k.yscale;
        // A relative orientation follows the stored direction of travel, which leaves out the
        // direction wobble.
        cmd.angle = p.orient + k.orient_wiggle * w + (k.orient_relative ? p.dir : 0);
        cmd.color = multiply(over_life(k.colour1, k.colour2, k.colour3, t, mix), p.tint);
        cmd.alpha = std::clamp(over_life(k.alpha1, k.alpha2, k.alpha3, t,
                                         [](double a, double b, double u) { return a + (b - a) * u; }),
                               0.0, 1.0);
        cmd.additive = k.additive;
        out.push_back(cmd);
    }
}

}  // namespace sortie
