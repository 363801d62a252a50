/*
 * Builds pictures by asking a formula how opaque each pixel is. alpha_surface walks the pixels and
 * hands their centres, measured from the middle, to a callback: coverage for particles, a plain
 * falloff for lights. Noise and distance helpers feed coverage, whose sizes are in pixels of a
 * 64-wide picture, so its radii stay below 32. Nothing is kept between calls and the noise seeds
 * are fixed, so a shape always yields the same pixels.
 */
#include "platform/sdl/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sortie::sdl {
namespace {

constexpr double kPi = std::numbers::pi;

// A fixed lattice noise so smoke and explosions look the same every run.
double lattice(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

double value_noise(double x, double y, int seed) {
    // floor, not a bare cast: a cast rounds toward zero and would put -0.5 and 0.5 in the same
    // cell.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // The smoothed weights have zero slope at 0 and 1, so no creases show along cell borders.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(x0, y0, seed), b = lattice(x0 + 1, y0, seed);
    const double c = lattice(x0, y0 + 1, seed), d = lattice(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double fractal(double x, double y, int seed) {
    double sum = 0, amp = 0.5, f = 1;
    for (int o = 0; o < 4; ++o, amp *= 0.5, f *= 2) sum += amp * value_noise(x * f, y * f, seed + o);
    // The four amplitudes add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that brings
    // the result back to 0..1.
    return sum / 0.9375;
}

// A soft edge one pixel wide, so shapes do not shimmer when turned.
double edge(double inside_by) { return std::clamp(inside_by + 0.5, 0.0, 1.0); }

// The two ends must differ, or the projection divides zero by zero. Clamping t makes points past
// an end measure to that end.
double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

bool in_star(double x, double y, int points, double outer, double inner) {
    // Point-in-polygon over the star's outline, counting crossings.
    bool in = false;
    const int n = points * 2;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        auto vx = [&](int k) { return (k % 2 ? inner : outer) * std::cos(-kPi / 2 + k * kPi / points); };
        auto vy = [&](int k) { return (k % 2 ? inner : outer) * std::sin(-kPi / 2 + k * kPi / points); };
        const double xi = vx(i), yi = vy(i), xj = vx(j), yj = vy(j);
        // The first test also guards the division: it holds only when yi and yj differ.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Coverage 0..1 of the shape at pixel centre (x, y), measured from the middle.
double coverage(ParticleShape shape, double x, double y) {
    const double r = std::hypot(x, y);
    const double ang = std::atan2(y, x);
    switch (shape) {
    case ParticleShape::Pixel:
        // Pixel centres lie at halves, so -0.5 and 0.5 pass and the middle 2 x 2 block is filled.
        return std::abs(x) < 1 && std::abs(y) < 1 ? 1 : 0;
    case ParticleShape::Disk:
        return edge(30 - r);
    case ParticleShape::Square:
        return 1;
    case ParticleShape::Line:
        return edge(2 - std::abs(y)) * edge(31 - std::abs(x));
    case ParticleShape::Star: {
        double sum = 0;  // 2x2 supersampling keeps the points clean
        for (double oy : {-0.25, 0.25})
            for (double ox : {-0.25, 0.25}) sum += in_star(x + ox, y + oy, 5, 30, 12) ? 0.25 : 0;
        return sum;
    }
    case ParticleShape::Circle:
        return edge(1.5 - std::abs(r - 28));
    case ParticleShape::Ring:
        return std::exp(-std::pow((r - 22) / 5.0, 2));
    case ParticleShape::Sphere:
        // The r < 31 test keeps the base positive; a negative one raised to 0.8 is not a number.
        return r < 31 ? std::pow(1 - r / 31, 0.8) * edge(31 - r) : 0;
    case ParticleShape::Flare: {
        const double glow = std::exp(-r / 7);
        const double rays = std::max(std::exp(-std::abs(y) / 1.2), std::exp(-std::abs(x) / 1.2)) * std::max(0.0, 1 - r / 31);
        return std::min(1.0, glow + rays * 0.8);
    }
    case ParticleShape::Spark: {
        const double arm = std::max(std::exp(-std::abs(y) * (1 + std::abs(x) / 4)), std::exp(-std::abs(x) * (1 + std::abs(y) / 4)));
        return std::min(1.0, arm * std::max(0.0, 1 - r / 31) + std::exp(-r / 3));
    }
    // The rim's noise is sampled along a circle rather than by angle, so the outline, 20 to 30
    // pixels out, meets itself without a seam at plus and minus pi.
    case ParticleShape::Explosion: {
        // A ragged fireball: the rim pushed in and out by noise.
        const double rim = 20 + 10 * fractal(std::cos(ang) * 2 + 4, std::sin(ang) * 2 + 4, 7);
        const double body = edge(rim - r);
        return body * (0.6 + 0.4 * fractal(x / 9 + 10, y / 9 + 10, 3));
    }
    case ParticleShape::Cloud: {
        const double puffs[4][3] = {{-12, 4, 14}, {10, 6, 13}, {0, -6, 16}, {-2, 10, 12}};
        double a = 0;
        // Taking the strongest puff instead of a sum keeps overlaps from building up. A puff alone
        // gives 1 at its centre and 0.3 on its rim.
        for (const auto& p : puffs) a = std::max(a, edge(p[2] - std::hypot(x - p[0], y - p[1])) * 0.6 +
                                                        0.4 * std::max(0.0, 1 - std::hypot(x - p[0], y - p[1]) / p[2]));
        return std::min(1.0, a);
    }
    case ParticleShape::Smoke: {
        const double falloff = std::max(0.0, 1 - r / 30);
        // The noise factor can reach 1.35, hence the clamp.
        return std::clamp(falloff * falloff * (0.45 + 0.9 * fractal(x / 10 + 3, y / 10 + 3, 11)), 0.0, 1.0);
    }
    case ParticleShape::Snow: {
        double d = 1e9;  // six arms with a pair of twigs each
        for (int k = 0; k < 6; ++k) {
            const double ca = std::cos(k * kPi / 3), sa = std::sin(k * kPi / 3);
            d = std::min(d, segment_distance(x, y, 0, 0, ca * 28, sa * 28));
            for (double s : {-1.0, 1.0}) {
                const double ta = k * kPi / 3 + s * kPi / 4;
                d = std::min(d, segment_distance(x, y, ca * 16, sa * 16, ca * 16 + std::cos(ta) * 9, sa * 16 + std::sin(ta) * 9));
            }
        }
        return edge(1.6 - d);
    }
    }
    return 0;
}

SDL_Surface* alpha_surface(int size, auto&& alpha_at) {
    // RGBA32 names a byte order, so the four byte writes below hold on either endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < size; ++x) {
            const double a = std::clamp(alpha_at(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0), 0.0, 1.0);
            // Clear pixels are white too, so smoothed scaling does not drag dark colour into the
            // edges.
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace

SDL_Surface* make_particle_surface(ParticleShape shape) {
    return alpha_surface(kParticleSize, [shape](double x, double y) { return coverage(shape, x, y); });
}

SDL_Surface* make_light_surface() {
    return alpha_surface(kLightSize, [](double x, double y) {
        // Capped at 1 because the squared falloff would rise again in the corners, beyond the rim.
        // Halfway out the light is 0.25, stored as 64.
        const double d = std::min(1.0, std::hypot(x, y) / (kLightSize / 2.0));
        return (1 - d) * (1 - d);
    });
}

}  // namespace sortie::sdl
