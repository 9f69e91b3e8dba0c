#include "engine/render/PixelRows.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TRICKDOOR_AVX2_ROWS 1
#endif

namespace eng::pixelrows {

namespace {

uint32_t channel(uint32_t p, int shift) { return p >> shift & 0xff; }

uint32_t blendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = shift == 24 ? 255 : channel(s, shift);
        out |= ((sc * a >> 8) + (channel(d, shift) * (255 - a) >> 8)) << shift;
    }
    return out;
}

uint32_t blendTintedOne(uint32_t s, uint32_t d, Tint t) {
    const uint32_t a = (s >> 24) * t.a / 255;
    const uint32_t r = channel(s, 16) * t.r / 255 * a / 255, g = channel(s, 8) * t.g / 255 * a / 255;
    const uint32_t b = channel(s, 0) * t.b / 255 * a / 255;
    const uint32_t keep = 255 - a;
    return (a + channel(d, 24) * keep / 255) << 24 | (r + channel(d, 16) * keep / 255) << 16 |
           (g + channel(d, 8) * keep / 255) << 8 | (b + channel(d, 0) * keep / 255);
}

#if defined(__SSE2__)
// Two pixels a register, a channel a 16-bit lane: B G R A B G R A.
inline __m128i alphaOfEach(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff); }
inline __m128i alphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
// x / 255 for x up to 255 * 255, exact.
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
#endif

#if defined(TRICKDOOR_AVX2_ROWS)
// The same with eight pixels a step, where the processor has AVX2 (asked at each row).
#define AVX2 __attribute__((target("avx2")))
AVX2 inline __m256i alphaOfEach8(__m256i px16) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xff), 0xff); }
AVX2 inline __m256i alphaLanes8() { return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0); }
AVX2 inline __m256i div255x8(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
AVX2 inline __m256i select8(__m256i mask, __m256i yes, __m256i no) { return _mm256_blendv_epi8(no, yes, mask); }
AVX2 inline __m256i blendHalf8(__m256i s16, __m256i d16) {
    const __m256i ff = _mm256_set1_epi16(255);
    const __m256i a = alphaOfEach8(s16);
    const __m256i x = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(s16, _mm256_and_si256(alphaLanes8(), ff)), a), 8);
    const __m256i y = _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(ff, a)), 8);
    return _mm256_add_epi16(x, y);
}
AVX2 int blendAvx2(const uint32_t* from, uint32_t* to, int n) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a32, zero), full = _mm256_cmpeq_epi32(a32, opaque);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        auto* at = reinterpret_cast<__m256i*>(to + i);
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(at);
        // Unpacking and packing both work within each 128-bit half, so the pixels keep their places.
        const __m256i mixed = _mm256_packus_epi16(blendHalf8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                                  blendHalf8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
        _mm256_storeu_si256(at, select8(clear, d, select8(full, s, mixed)));
    }
    return i;
}
AVX2 inline __m256i tintedHalf8(__m256i s16, __m256i d16, __m256i mod) {
    const __m256i tinted = div255x8(_mm256_mullo_epi16(s16, mod));
    const __m256i a = alphaOfEach8(tinted);
    const __m256i premultiplied = select8(alphaLanes8(), tinted, div255x8(_mm256_mullo_epi16(tinted, a)));
    return _mm256_add_epi16(premultiplied, div255x8(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}
AVX2 int blendTintedAvx2(const uint32_t* from, uint32_t* to, int n, Tint t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mod = _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), zero)) == -1) continue;
        auto* at = reinterpret_cast<__m256i*>(to + i);
        const __m256i d = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, _mm256_packus_epi16(tintedHalf8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod),
                                                    tintedHalf8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod)));
    }
    return i;
}
#undef AVX2
bool hasAvx2() { return __builtin_cpu_supports("avx2"); }
#endif

}  // namespace

void copy(const uint32_t* from, uint32_t* to, int n) {
    if (n > 0) std::memcpy(to, from, size_t(n) * sizeof(uint32_t));
}

void fill(uint32_t* to, int n, uint32_t pixel) {
    if (n > 0) std::fill_n(to, n, pixel);
}

void blend(const uint32_t* from, uint32_t* to, int n) {
    int i = 0;
#if defined(TRICKDOOR_AVX2_ROWS)
    if (hasAvx2()) i = blendAvx2(from, to, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255), opaque = _mm_set1_epi32(255);
    const __m128i alphaSource = _mm_and_si128(alphaLanes(), ff);
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = alphaOfEach(s16);
        const __m128i x = _mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaSource), a), 8);
        const __m128i y = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(ff, a)), 8);
        return _mm_add_epi16(x, y);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a32, zero), full = _mm_cmpeq_epi32(a32, opaque);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        auto* at = reinterpret_cast<__m128i*>(to + i);
        if (_mm_movemask_epi8(full) == 0xffff) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                               half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(at, select(clear, d, select(full, s, mixed)));
    }
#endif
    for (; i < n; ++i) to[i] = blendOne(from[i], to[i]);
}

void blendTinted(const uint32_t* from, uint32_t* to, int n, Tint t) {
    int i = 0;
#if defined(TRICKDOOR_AVX2_ROWS)
    if (hasAvx2()) i = blendTintedAvx2(from, to, n, t);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
    const __m128i mod = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const __m128i alpha = alphaLanes();
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i tinted = div255(_mm_mullo_epi16(s16, mod));
        const __m128i a = alphaOfEach(tinted);
        const __m128i premultiplied = select(alpha, tinted, div255(_mm_mullo_epi16(tinted, a)));
        return _mm_add_epi16(premultiplied, div255(_mm_mullo_epi16(d16, _mm_sub_epi16(ff, a))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xffff) continue;
        auto* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i d = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                              half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) to[i] = blendTintedOne(from[i], to[i], t);
}

bool rowsMatchSdl(uint32_t format) {
    // One row for each way of drawing: a copy, a plain blend, blends with modulations.
    struct Way {
        SDL_BlendMode mode;
        Tint tint;
    };
    const Way ways[] = {{SDL_BLENDMODE_NONE, {}},
                        {SDL_BLENDMODE_BLEND, {}},
                        {SDL_BLENDMODE_BLEND, {200, 120, 40, 255}},
                        {SDL_BLENDMODE_BLEND, {255, 255, 255, 128}},
                        {SDL_BLENDMODE_BLEND, {90, 200, 255, 30}}};
    constexpr int kWidth = 509;  // odd, so the rows' tails are checked too
    constexpr int kRows = int(std::size(ways));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kRows, 32, format);
    if (!target) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* picture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kRows) : nullptr;
    bool same = false;
    void* pixels = nullptr;
    int pitch = 0;
    if (picture && SDL_LockTexture(picture, nullptr, &pixels, &pitch) == 0) {
        // Every alpha, and whole runs of clear and of opaque pixels, over varied targets.
        uint32_t seed = 0x2545f491u;
        auto next = [&seed] {
            seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
            return seed;
        };
        std::vector<uint32_t> source(size_t(kWidth) * kRows), under(source.size()), expected;
        for (size_t i = 0; i < source.size(); ++i) {
            const uint32_t alpha = i % 64 < 8 ? 0 : i % 64 < 16 ? 255 : i % 256;
            source[i] = alpha << 24 | (next() & 0xffffff);
            under[i] = next();
        }
        for (int y = 0; y < kRows; ++y)
            std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch), source.data() + size_t(y) * kWidth, kWidth * 4);
        SDL_UnlockTexture(picture);
        for (int y = 0; y < kRows; ++y)
            std::memcpy(static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch), under.data() + size_t(y) * kWidth,
                        kWidth * 4);
        expected = under;
        for (int y = 0; y < kRows; ++y) {
            const Way& w = ways[y];
            const uint32_t* from = source.data() + size_t(y) * kWidth;
            uint32_t* to = expected.data() + size_t(y) * kWidth;
            if (w.mode == SDL_BLENDMODE_NONE) copy(from, to, kWidth);
            else if (w.tint.white()) blend(from, to, kWidth);
            else blendTinted(from, to, kWidth, w.tint);
            SDL_SetTextureBlendMode(picture, w.mode);
            SDL_SetTextureColorMod(picture, w.tint.r, w.tint.g, w.tint.b);
            SDL_SetTextureAlphaMod(picture, w.tint.a);
            const SDL_Rect row{0, y, kWidth, 1};
            SDL_RenderCopy(renderer, picture, &row, &row);
            SDL_RenderFlush(renderer);  // the modulation is read when the copy is drawn
        }
        const uint32_t channels = target->format->Rmask | target->format->Gmask | target->format->Bmask | target->format->Amask;
        same = true;
        for (int y = 0; y < kRows && same; ++y) {
            const auto* got = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch));
            for (int x = 0; x < kWidth && same; ++x) same = ((got[x] ^ expected[size_t(y) * kWidth + size_t(x)]) & channels) == 0;
        }
    }
    if (picture) SDL_DestroyTexture(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return same;
}

}  // namespace eng::pixelrows
