/*
 * Turns a time fraction into an eased fraction with one formula per curve, and maps curve numbers
 * to their level-data names. The in-out curves join two half-size copies at t = 0.5, and the flash
 * curves feed an already shaped time into a triangle wave. Both ends are settled before any
 * formula runs, so the formulas only have to hold strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// kBack makes the back curves overshoot by about 10 percent. The in-out form halves the height of
// each part, so it needs the larger constant to overshoot about as far.
constexpr float kBackInOut = kBack * 1.525f;
// One swing takes 0.3 of the time here, as the sine is fed 10t; the in-out constant with 20t gives
// 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four arcs of the same parabola that meet at height 1, with low points at 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second arc applies: t becomes about -0.045 and the result is about
// 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inOutPower(float t, float p) {
    // With p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875: the second half is the first one
    // turned around.
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, p) : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, p);
}

// Triangle wave over (2n+1) half-flashes of the shaped time: 0 -> 1 -> 0 ... -> 1.
float flash(float shaped, float flashes) {
    // Rounded to a whole count, and negatives read as 0, because the wave ends at 1 only for an
    // odd number of half-flashes.
    const int n = std::max(0, int(std::lround(flashes)));
    if (n == 0) return shaped;
    // One flash makes three halves: shaped 1/3 gives 1, 2/3 gives 0 and 1 gives 1 again.
    const float s = shaped * float(2 * n + 1);
    const float m = std::fmod(s, 2.0f);
    return 1.0f - std::abs(m - 1.0f);
}

}  // namespace

float evaluateEase(Ease ease, float t, float flashes) {
    // Needed for exact ends, not just for range: the InExpo formula would give 2^-10 at 0, not 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return inOutPower(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return inOutPower(t, 3);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return inOutPower(t, 4);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return inOutPower(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f + 1.0f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
        // The in form is the out form with time and value both reversed.
        case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash: return flash(t, flashes);
        // Speeding up the time fed to the wave makes the later flashes shorter; the wave's height
        // stays the same.
        case Ease::InFlash: return flash(t * t, flashes);
        case Ease::OutFlash: return flash(1.0f - (1.0f - t) * (1.0f - t), flashes);
        case Ease::InOutFlash: return flash(inOutPower(t, 2), flashes);
    }
    // Reached only by numbers outside the enum. The recursion goes one level deep, as the default
    // has a case of its own.
    return evaluateEase(kDefaultEase, t);
}

namespace {
// Built on first use: level files may be read while other files' statics are still being set up.
const std::vector<std::pair<const char*, int>>& easeNames() {
    // The entry at position i must carry number i, because easeName() uses the number as an index.
    static const std::vector<std::pair<const char*, int>> names{
    {"Unset", 0},         {"Linear", 1},       {"InSine", 2},        {"OutSine", 3},      {"InOutSine", 4},
    {"InQuad", 5},        {"OutQuad", 6},      {"InOutQuad", 7},     {"InCubic", 8},      {"OutCubic", 9},
    {"InOutCubic", 10},   {"InQuart", 11},     {"OutQuart", 12},     {"InOutQuart", 13},  {"InQuint", 14},
    {"OutQuint", 15},     {"InOutQuint", 16},  {"InExpo", 17},       {"OutExpo", 18},     {"InOutExpo", 19},
    {"InCirc", 20},       {"OutCirc", 21},     {"InOutCirc", 22},    {"InElastic", 23},   {"OutElastic", 24},
    {"InOutElastic", 25}, {"InBack", 26},      {"OutBack", 27},      {"InOutBack", 28},   {"InBounce", 29},
    {"OutBounce", 30},    {"InOutBounce", 31}, {"Flash", 32},        {"InFlash", 33},     {"OutFlash", 34},
    {"InOutFlash", 35},
    };
    return names;
}
}  // namespace

const std::vector<std::pair<const char*, int>>* EnumNames<Ease>::get() { return &easeNames(); }

const char* easeName(Ease ease) {
    const int i = int(ease);
    // The range check comes first, since level data may hold any number.
    return i >= 0 && i < kEaseCount ? easeNames()[size_t(i)].first : "Unset";
}

}  // namespace eng
