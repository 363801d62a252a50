#include "platform/sdl/scaled_blend.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SORTIE_AVX2 1
#endif

namespace sortie::sdl {

namespace {

// A pixel's four channels, a 16-bit lane each (blue lowest, opacity highest),
// so one multiply weighs all four.
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

#if defined(SORTIE_AVX2)
// Four pixels at a time where the processor has the wider registers.
const bool kAvx2 = __builtin_cpu_supports("avx2");
#endif

std::uint64_t spread(std::uint32_t p) {
    std::uint64_t q = p;
    q = (q | (q << 16)) & 0x0000FFFF0000FFFFull;
    return (q | (q << 8)) & kLanes;
}

std::uint32_t gather(std::uint64_t q) {
    q = (q | (q >> 8)) & 0x0000FFFF0000FFFFull;
    return static_cast<std::uint32_t>(q | (q >> 16));
}

// Between a and b by f of 256, rounded, lane by lane (no lane passes
// 255 * 256 + 128).
std::uint64_t mix(std::uint64_t a, std::uint64_t b, unsigned f) {
    return ((a * (256 - f) + b * f + 0x0080008000800080ull) >> 8) & kLanes;
}

// x / 255 rounded, lane by lane, for lanes up to 255 * 255.
std::uint64_t lanes_div255(std::uint64_t x) {
    const std::uint64_t t = x + 0x0080008000800080ull;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

unsigned div255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// One texel's worth of colour (16-bit lanes), tinted and faded by `mod`,
// blended over `out`.
void blend_pixel(std::uint64_t c, const std::uint8_t (&mod)[4], bool tinted, PixelBlend how, std::uint32_t& out) {
    if (how == PixelBlend::Premultiplied) {
        const unsigned keep = 255 - static_cast<unsigned>(c >> 48);
        std::uint32_t sum = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned v = static_cast<unsigned>((c >> (16 * k)) & 255) + div255(((out >> (8 * k)) & 255) * keep);
            sum |= std::min(v, 255u) << (8 * k);
        }
        out = sum;
        return;
    }
    const bool add = how == PixelBlend::Add;
    const unsigned sa = div255(static_cast<unsigned>(c >> 48) * mod[3]);
    if (sa == 0) return;
    if (tinted) {
        const unsigned b = div255(static_cast<unsigned>(c & 255) * mod[2]);
        const unsigned g = div255(static_cast<unsigned>((c >> 16) & 255) * mod[1]);
        const unsigned r = div255(static_cast<unsigned>((c >> 32) & 255) * mod[0]);
        c = b | (std::uint64_t{g} << 16) | (std::uint64_t{r} << 32);
    }
    const std::uint32_t was = out;
    if (add) {
        std::uint32_t sum = was & 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            const unsigned v = ((was >> (8 * k)) & 255) + div255(static_cast<unsigned>((c >> (16 * k)) & 255) * sa);
            sum |= std::min(v, 255u) << (8 * k);
        }
        out = sum;
        return;
    }
    const std::uint64_t blended = lanes_div255((c & 0x000000FF00FF00FFull) * sa + spread(was) * (255 - sa));
    const unsigned alpha = sa + div255(static_cast<unsigned>(was >> 24) * (255 - sa));
    out = (gather(blended) & 0x00FFFFFFu) | (std::uint32_t{alpha} << 24);
}

// Where a pixel centre falls in the picture, in 256ths of a texel, measured
// from the first texel's centre.
int texel_at(int pixel, int part_at, int part_len, int cut_at, int cut_len) {
    const double t = cut_at + (pixel + 0.5 - part_at) * cut_len / part_len - 0.5;
    return static_cast<int>(std::floor(t * 256.0));
}


// One row of texel columns [lo, hi], each between its texel in `top` and in
// `bottom` by fy of 256, as 16-bit lanes (column[c] for texel column c).
#if defined(SORTIE_AVX2)
// The same, four at a time.
__attribute__((target("avx2"))) int down_avx2(const std::uint32_t* top, const std::uint32_t* bottom, int lo, int hi,
                                              unsigned fy, std::uint64_t* column) {
    int c = lo;
    const __m256i round = _mm256_set1_epi16(128);
    const __m256i wb = _mm256_set1_epi16(static_cast<short>(fy)), wa = _mm256_set1_epi16(static_cast<short>(256 - fy));
    for (; c + 3 <= hi; c += 4) {
        const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + c)));
        const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + c)));
        const __m256i m =
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, wa), _mm256_mullo_epi16(b, wb)), round);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(column + c), _mm256_srli_epi16(m, 8));
    }
    return c;
}
#endif

void down(const std::uint32_t* top, const std::uint32_t* bottom, int lo, int hi, unsigned fy, std::uint64_t* column) {
    int c = lo;
#if defined(SORTIE_AVX2)
    if (kAvx2) c = down_avx2(top, bottom, lo, hi, fy, column);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
    const __m128i wb = _mm_set1_epi16(static_cast<short>(fy)), wa = _mm_set1_epi16(static_cast<short>(256 - fy));
    for (; c + 1 <= hi; c += 2) {
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c)), zero);
        const __m128i m = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), round);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(column + c), _mm_srli_epi16(m, 8));
    }
#endif
    for (; c <= hi; ++c) column[c] = mix(spread(top[c]), spread(bottom[c]), fy);
}

// One row of pixels across: each between its two texel columns, tinted and
// faded by `mod`, blended over `out`.
#if defined(SORTIE_AVX2)
// The same, four at a time.
__attribute__((target("avx2"))) int across_avx2(const std::uint64_t* column, const int* first, const int* second,
                                                const unsigned* weight, int n, const std::uint8_t (&mod)[4],
                                                bool tinted, bool add, bool ready, std::uint32_t* out) {
    int i = 0;
    const __m256i round = _mm256_set1_epi16(128), full = _mm256_set1_epi16(255), w256 = _mm256_set1_epi16(256);
    const __m256i fade = _mm256_set1_epi16(mod[3]);
    const __m256i tint = _mm256_setr_epi16(mod[2], mod[1], mod[0], 255, mod[2], mod[1], mod[0], 255, mod[2], mod[1],
                                           mod[0], 255, mod[2], mod[1], mod[0], 255);
    const __m256i opaque = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i colour = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    auto lanes255 = [&](__m256i x) __attribute__((target("avx2"))) {
        x = _mm256_add_epi16(x, round);
        return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    };
    for (; i + 3 < n; i += 4) {
        const __m256i a = _mm256_set_epi64x(
            static_cast<long long>(column[first[i + 3]]), static_cast<long long>(column[first[i + 2]]),
            static_cast<long long>(column[first[i + 1]]), static_cast<long long>(column[first[i]]));
        const __m256i b = _mm256_set_epi64x(
            static_cast<long long>(column[second[i + 3]]), static_cast<long long>(column[second[i + 2]]),
            static_cast<long long>(column[second[i + 1]]), static_cast<long long>(column[second[i]]));
        const __m256i wb = _mm256_set_epi64x(
            static_cast<long long>(weight[i + 3] * 0x0001000100010001ull),
            static_cast<long long>(weight[i + 2] * 0x0001000100010001ull),
            static_cast<long long>(weight[i + 1] * 0x0001000100010001ull),
            static_cast<long long>(weight[i] * 0x0001000100010001ull));
        const __m256i wa = _mm256_sub_epi16(w256, wb);
        __m256i c = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, wa), _mm256_mullo_epi16(b, wb)), round), 8);
        __m256i sa = lanes255(_mm256_mullo_epi16(c, fade));
        sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sa, 0xFF), 0xFF);
        if (tinted) c = lanes255(_mm256_mullo_epi16(c, tint));
        const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)));
        __m256i m;
        if (ready) {
            // Colour already times opacity: what is there keeps the rest.
            const __m256i keep = _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF));
            m = _mm256_adds_epu16(c, lanes255(_mm256_mullo_epi16(d, keep)));
        } else if (add) {
            // Light adds to what is there, its opacity left as it was.
            m = _mm256_adds_epu16(d, lanes255(_mm256_mullo_epi16(_mm256_and_si256(c, colour), sa)));
        } else {
            c = _mm256_or_si256(_mm256_and_si256(c, colour), opaque);
            m = lanes255(
                _mm256_add_epi16(_mm256_mullo_epi16(c, sa), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, sa))));
        }
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(m, m), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
    }
    return i;
}
#endif

void across(const std::uint64_t* column, const int* first, const int* second, const unsigned* weight, int n,
            const std::uint8_t (&mod)[4], bool tinted, PixelBlend how, std::uint32_t* out) {
    int i = 0;
    const bool add = how == PixelBlend::Add, ready = how == PixelBlend::Premultiplied;
#if defined(SORTIE_AVX2)
    if (kAvx2) i = across_avx2(column, first, second, weight, n, mod, tinted, add, ready, out);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    const __m128i w256 = _mm_set1_epi16(256);
    const __m128i fade = _mm_set1_epi16(mod[3]);
    // Blue, green, red, opacity (the opacity lane multiplied apart).
    const __m128i tint = _mm_setr_epi16(mod[2], mod[1], mod[0], 255, mod[2], mod[1], mod[0], 255);
    const __m128i opaque = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i colour = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    auto lanes255 = [&](__m128i x) {
        x = _mm_add_epi16(x, round);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 1 < n; i += 2) {
        const __m128i a = _mm_set_epi64x(static_cast<long long>(column[first[i + 1]]),
                                         static_cast<long long>(column[first[i]]));
        const __m128i b = _mm_set_epi64x(static_cast<long long>(column[second[i + 1]]),
                                         static_cast<long long>(column[second[i]]));
        const __m128i wb = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(weight[i])),
                                              _mm_set1_epi16(static_cast<short>(weight[i + 1])));
        const __m128i wa = _mm_sub_epi16(w256, wb);
        __m128i c = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), round), 8);
        // The opacity: the texel's times the fade, in every lane of its pixel.
        __m128i sa = lanes255(_mm_mullo_epi16(c, fade));
        sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sa, 0xFF), 0xFF);
        if (tinted) c = lanes255(_mm_mullo_epi16(c, tint));
        // Colour lanes: colour x opacity; the opacity lane: 255 x opacity,
        // so it comes out as opacity + what was there x (1 - opacity).
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), zero);
        __m128i m;
        if (ready) {
            const __m128i keep = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF));
            m = _mm_adds_epu16(c, lanes255(_mm_mullo_epi16(d, keep)));
        } else if (add) {
            m = _mm_adds_epu16(d, lanes255(_mm_mullo_epi16(_mm_and_si128(c, colour), sa)));
        } else {
            c = _mm_or_si128(_mm_and_si128(c, colour), opaque);
            m = lanes255(_mm_add_epi16(_mm_mullo_epi16(c, sa), _mm_mullo_epi16(d, _mm_sub_epi16(full, sa))));
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(m, zero));
    }
#endif
    for (; i < n; ++i) blend_pixel(mix(column[first[i]], column[second[i]], weight[i]), mod, tinted, how, out[i]);
}

}  // namespace

void blend_scaled(ConstPixelView src, PixelRect cut, PixelRect part, PixelRect clip, const std::uint8_t (&mod)[4],
                  PixelView dst, PixelBlend how) {
    if (!src.px || !dst.px || src.w <= 0 || src.h <= 0 || cut.w <= 0 || cut.h <= 0 || part.w <= 0 ||
        part.h <= 0 || mod[3] == 0)
        return;
    const int x0 = std::max({part.x, clip.x, 0}), x1 = std::min({part.x + part.w, clip.x + clip.w, dst.w});
    const int y0 = std::max({part.y, clip.y, 0}), y1 = std::min({part.y + part.h, clip.y + clip.h, dst.h});
    if (x1 <= x0 || y1 <= y0) return;
    // Each column's two texels and the weight of the second; scratch kept
    // between calls, so a frame allocates nothing.
    struct Scratch {
        std::vector<int> first, second;
        std::vector<unsigned> weight;
        std::vector<std::uint64_t> column;
    };
    thread_local Scratch scratch;
    const int n = x1 - x0;
    scratch.first.resize(static_cast<std::size_t>(n));
    scratch.second.resize(static_cast<std::size_t>(n));
    scratch.weight.resize(static_cast<std::size_t>(n));
    // Plain pointers: the loops below would otherwise look the scratch up
    // again at every use.
    int* const first = scratch.first.data();
    int* const second = scratch.second.data();
    unsigned* const weight = scratch.weight.data();
    int lo = src.w, hi = -1;
    for (int i = 0; i < n; ++i) {
        const int u = texel_at(x0 + i, part.x, part.w, cut.x, cut.w);
        const int a = u >> 8;
        first[i] = std::clamp(a, 0, src.w - 1);
        second[i] = std::clamp(a + 1, 0, src.w - 1);
        weight[i] = static_cast<unsigned>(u & 255);
        lo = std::min(lo, first[i]);
        hi = std::max(hi, second[i]);
    }
    scratch.column.resize(static_cast<std::size_t>(hi - lo + 1));
    std::uint64_t* const column = scratch.column.data() - lo;  // indexed by texel column
    const bool tinted = mod[0] != 255 || mod[1] != 255 || mod[2] != 255;
    for (int y = y0; y < y1; ++y) {
        const int v = texel_at(y, part.y, part.h, cut.y, cut.h);
        const int r0 = std::clamp(v >> 8, 0, src.h - 1), r1 = std::clamp((v >> 8) + 1, 0, src.h - 1);
        const unsigned fy = static_cast<unsigned>(v & 255);
        const std::uint32_t* top = src.px + static_cast<std::ptrdiff_t>(r0) * src.pitch;
        const std::uint32_t* bottom = src.px + static_cast<std::ptrdiff_t>(r1) * src.pitch;
        // Down the rows first, once a texel column, then across.
        down(top, bottom, lo, hi, fy, column);
        across(column, first, second, weight, n, mod, tinted, how, dst.px + static_cast<std::ptrdiff_t>(y) * dst.pitch + x0);
    }
}

void blend_turned(ConstPixelView src, const Turned& quad, PixelRect clip, const std::uint8_t (&mod)[4],
                  PixelView dst, PixelBlend how) {
    if (!src.px || !dst.px || src.w <= 0 || src.h <= 0 || quad.w <= 0 || quad.h <= 0 || mod[3] == 0) return;
    const double a = quad.degrees * 3.14159265358979323846 / 180, cs = std::cos(a), sn = std::sin(a);
    const double tx = quad.x + quad.cx, ty = quad.y + quad.cy;
    // The corners, from the turning point, and on the target.
    const double lx[2] = {-quad.cx, quad.w - quad.cx}, ly[2] = {-quad.cy, quad.h - quad.cy};
    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
    for (double px : lx)
        for (double py : ly) {
            const double sx = cs * px - sn * py + tx, sy = sn * px + cs * py + ty;
            x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
        }
    const int ix0 = std::max({static_cast<int>(std::floor(x0)), clip.x, 0});
    const int ix1 = std::min({static_cast<int>(std::ceil(x1)), clip.x + clip.w, dst.w});
    const int iy0 = std::max({static_cast<int>(std::floor(y0)), clip.y, 0});
    const int iy1 = std::min({static_cast<int>(std::ceil(y1)), clip.y + clip.h, dst.h});
    const bool tinted = mod[0] != 255 || mod[1] != 255 || mod[2] != 255;
    // Texels a pixel of the quad's own axes.
    const double ku = src.w / quad.w, kv = src.h / quad.h;
    // Along a row, the pixel centre's place on the quad's own axes moves by
    // (cs, -sn) a pixel: the pixels inside are one span, found from where
    // each axis leaves [0, size).
    // Each pixel of the span, a pixel wider at each end, is still tried
    // against the quad itself, so an edge through pixel centres falls as
    // it would pixel by pixel.
    auto span = [](double at, double step, double size, double& lo, double& hi) {
        if (std::abs(step) < 1e-9) return;  // along the edge: the pixels decide
        double a = (0 - at) / step, b = (size - at) / step;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a - 1), hi = std::min(hi, b + 1);
    };
    for (int y = iy0; y < iy1; ++y) {
        std::uint32_t* out = dst.px + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        // The place of the row's first pixel centre, and the span of x past it.
        const double dx = ix0 + 0.5 - tx, dy = y + 0.5 - ty;
        const double qx0 = cs * dx + sn * dy - lx[0], qy0 = -sn * dx + cs * dy - ly[0];
        double lo = 0, hi = ix1 - ix0;
        span(qx0, cs, quad.w, lo, hi);
        span(qy0, -sn, quad.h, lo, hi);
        const int first = std::max(0, static_cast<int>(std::floor(lo)));
        const int last = std::min(ix1 - ix0, static_cast<int>(std::ceil(hi)));
        for (int i = first; i < last; ++i) {
            const double ex = ix0 + i + 0.5 - tx;
            const double qx = cs * ex + sn * dy - lx[0], qy = -sn * ex + cs * dy - ly[0];
            if (qx < 0 || qy < 0 || qx >= quad.w || qy >= quad.h) continue;
            const int u = static_cast<int>(std::floor((qx * ku - 0.5) * 256.0));
            const int v = static_cast<int>(std::floor((qy * kv - 0.5) * 256.0));
            const int u0 = std::clamp(u >> 8, 0, src.w - 1), u1 = std::clamp((u >> 8) + 1, 0, src.w - 1);
            const int v0 = std::clamp(v >> 8, 0, src.h - 1), v1 = std::clamp((v >> 8) + 1, 0, src.h - 1);
            const std::uint32_t* top = src.px + static_cast<std::ptrdiff_t>(v0) * src.pitch;
            const std::uint32_t* bottom = src.px + static_cast<std::ptrdiff_t>(v1) * src.pitch;
            // All four see-through: nothing to blend.
            if (((top[u0] | top[u1] | bottom[u0] | bottom[u1]) >> 24) == 0) continue;
            const unsigned fu = static_cast<unsigned>(u & 255), fv = static_cast<unsigned>(v & 255);
            const std::uint64_t c = mix(mix(spread(top[u0]), spread(top[u1]), fu),
                                        mix(spread(bottom[u0]), spread(bottom[u1]), fu), fv);
            blend_pixel(c, mod, tinted, how, out[ix0 + i]);
        }
    }
}

}  // namespace sortie::sdl
