#pragma once
// Easing curves: reshape a tween's time fraction t (0..1) before the value is interpolated.
#include <utility>
#include <vector>

namespace eng {

// Numbered as level data stores them; never renumber.
enum class Ease {
    Unset = 0,  // the facility's default: OutQuad
    Linear = 1,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,  // 29..31
    Flash = 32,
    InFlash,
    OutFlash,
    InOutFlash,  // 35
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = 36;

// f(0) = 0 and f(1) = 1 for every curve. Elastic and back overshoot in between.
// The flash curves run `flashes` times back to 0 and up again on the way and always end at 1:
// Flash over linear time, InFlash speeding up, OutFlash slowing down, InOutFlash both.
// With 0 flashes (the default) they are the plain Linear, InQuad, OutQuad and InOutQuad curves.
// A number outside 0..35 reads as the default.
[[nodiscard]] float evaluateEase(Ease ease, float t, float flashes = 0.0f);

// Level-data name of a curve ("OutQuad"); "Unset" for unknown numbers.
[[nodiscard]] const char* easeName(Ease ease);

// Forward declaration of the level-data enum table (defined with the reflection helpers);
// declared here so that every file reading an Ease field sees the names, whatever it includes.
template <class E> struct EnumNames;
template <> struct EnumNames<Ease> {
    static const std::vector<std::pair<const char*, int>>* get();
};

}  // namespace eng
