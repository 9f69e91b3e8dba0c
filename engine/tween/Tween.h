#pragma once
// Property tweens: a value of a transform (or any value reached through a getter and a setter)
// moved from where it is when the tween first starts to an end value, over a duration, eased.
//
// A tween starts playing when it is made and counts game time from then on. One made between
// frames is advanced by the next frame's time; one made or restarted during a frame (in a hook, a
// delayed call or a completion step) begins with the next frame, since the clock already reads this
// frame's end: so a chain of legs, each started when the last ends, keeps to the sum of their lengths.
// Its start value is read when its delay is over, once: restart() goes back to that value.
// It is discarded when it finishes, unless setAutoKill(false) keeps it for restart().
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"

namespace eng {

class Component;
class GameObject;
class Transform;
class Tweens;

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
// Fast: each Euler angle takes the shortest way (never more than 180 degrees).
// FastBeyond360: the end angles are taken as written, so 360 turns a full circle.
enum class RotateMode { Fast = 0, FastBeyond360 = 1 };

template <class E> struct EnumNames;
template <> struct EnumNames<LoopType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
template <> struct EnumNames<RotateMode> {
    static const std::vector<std::pair<const char*, int>>* get();
};

// Generation-checked handle of one tween, bound to the pool that made it. Every operation on a tween that has been discarded
// (killed, finished without being kept, target gone) does nothing; valid() then reads false.
class TweenRef {
public:
    TweenRef() = default;

    [[nodiscard]] bool valid() const;
    explicit operator bool() const { return valid(); }
    // Running or waiting out its delay; false when paused, finished or discarded.
    [[nodiscard]] bool isPlaying() const;
    // Finished and kept.
    [[nodiscard]] bool isComplete() const;

    // Puts the property back to the start value captured when the tween first started (if it
    // has started at all) and plays again from there, delay included.
    TweenRef& restart();
    // Jumps to the end value (of the last loop; of the current one when looping for ever) and
    // runs the completion step. Nothing happens to a tween that has already finished.
    TweenRef& complete();
    // Stops where it is and discards the tween; the completion step runs only with complete=true
    // (after jumping to the end).
    void kill(bool complete = false);
    TweenRef& pause();
    // Resumes a paused tween; a finished one stays finished (use restart()).
    TweenRef& play();
    TweenRef& playForward() { return play(); }

    // Settings; delay, relative and the end value count from the next (re)start.
    TweenRef& setDelay(float seconds);
    TweenRef& setDuration(float seconds);
    // `flashes` is the number of flashes of the flash curves (0: none), ignored by the others.
    TweenRef& setEase(Ease ease, float flashes = 0.0f);
    // loops: number of plays, -1 for ever (0 and 1 both play once).
    TweenRef& setLoops(int loops, LoopType type = LoopType::Restart);
    TweenRef& setAutoKill(bool autoKill);
    TweenRef& onComplete(std::function<void()> step);
    // true: advances by real time, so it runs while the time scale is 0.
    TweenRef& setUpdate(bool realTime);
    // true: the end value is an offset from the start value.
    TweenRef& setRelative(bool relative = true);
    // true: positions and plain values are rounded to whole units.
    TweenRef& setSnapping(bool snapping = true);
    // Seed of a shake's random directions (shakes are seeded in the order they are made).
    TweenRef& setSeed(uint32_t seed);

    [[nodiscard]] float duration() const;
    [[nodiscard]] float delay() const;
    // Seconds played since the delay ended, all loops included.
    [[nodiscard]] float elapsed() const;
    [[nodiscard]] int completedLoops() const;

    bool operator==(const TweenRef& other) const = default;

private:
    friend class Tween;
    friend class Tweens;
    TweenRef(Tweens& tweens, uint32_t index, uint32_t generation) : tweens_(&tweens), index_(index), generation_(generation) {}
    class Tween* get() const;

    Tweens* tweens_ = nullptr;  // the pool that made it
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 never names a tween
};

// One tween record, owned by Tweens and reached through a TweenRef. The static functions make tweens.
class Tween {
public:
    static TweenRef localMove(Transform& target, glm::vec3 end, float duration, bool snapping = false);
    static TweenRef move(Transform& target, glm::vec3 end, float duration, bool snapping = false);  // world position
    static TweenRef localMoveX(Transform& target, float end, float duration, bool snapping = false);
    static TweenRef localMoveY(Transform& target, float end, float duration, bool snapping = false);
    static TweenRef localScale(Transform& target, glm::vec3 end, float duration);
    static TweenRef localScaleX(Transform& target, float end, float duration);
    static TweenRef localRotate(Transform& target, glm::vec3 eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
    // Interpolates orientations (the shortest way round).
    static TweenRef localRotateQuaternion(Transform& target, const glm::quat& end, float duration);
    // Shakes the local position around where it was at the start: `vibrato` direction changes a
    // second, each about opposite the last, off by up to `randomness` degrees; the z of `strength`
    // shakes depth. Each loop ends back at the start position, so complete() leaves it there;
    // kill() leaves it wherever the shake had moved it. Linear unless an easing curve is set.
    static TweenRef shakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato = 10,
                                  float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // The same in the plane: x and y shake by `strength`, depth stays.
    static TweenRef shakePosition(Transform& target, float duration, float strength, int vibrato = 10,
                                  float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // Any value behind a getter and a setter (sprite alpha and colour, UI anchored position), in
    // the pool of `owner`'s context. The tween ends quietly once `owner` is destroyed; an owner
    // already gone makes no tween (the handle reads invalid).
    static TweenRef floatTo(Handle<Component> owner, std::function<float()> get, std::function<void(float)> set,
                            float end, float duration);
    // A value with no owner: the getter and setter stay valid for as long as the tween may run.
    static TweenRef floatTo(Tweens& tweens, std::function<float()> get, std::function<void(float)> set, float end,
                            float duration);
    static TweenRef colorTo(Handle<Component> owner, std::function<glm::vec4()> get,
                            std::function<void(glm::vec4)> set, glm::vec4 end, float duration);
    static TweenRef vec2To(Handle<Component> owner, std::function<glm::vec2()> get,
                           std::function<void(glm::vec2)> set, glm::vec2 end, float duration);

private:
    friend class Tweens;
    friend class TweenRef;

    enum class Kind : uint8_t {
        LocalPosition, Position, LocalPositionX, LocalPositionY, LocalScale, LocalScaleX,
        LocalEuler, LocalQuaternion, Shake, Float, Color, Vec2
    };
    enum class State : uint8_t { Free, Playing, Paused, Finished, Dead };

    // How one kind reads and writes its property, as four numbers (Tween.cpp has one per kind).
    struct Access;
    const Access& access() const;

    static TweenRef make(Tweens& tweens, Kind kind, Transform* target, float duration);
    // A value tween: in the pool of `owner`'s context, or in `tweens` when given.
    static TweenRef makeValue(Kind kind, Tweens* tweens, const Handle<Component>& owner, float duration);
    Transform* transform() const;
    bool targetAlive() const;
    // Shaping: `t` runs 0..1 through loop number `loop`; easing reshapes it here only.
    void update(float t, int loop);
    void captureStart();
    void applyStart();
    void write(glm::vec4 value);
    glm::vec3 shakeOffset(float t, int loop) const;
    glm::vec3 shakePoint(uint32_t index, int k, int points) const;

    // Bookkeeping.
    uint32_t generation_ = 1;
    State state_ = State::Free;
    Kind kind_ = Kind::LocalPosition;
    bool guarded_ = true;  // ends when the target goes
    Handle<GameObject> object_;
    Handle<Component> owner_;

    // Time keeping.
    float duration_ = 0, delay_ = 0;
    double delayElapsed_ = 0, elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false, autoKill_ = true, relative_ = false, snapping_ = false;
    bool captured_ = false;  // start value read (once, at the first start)
    bool running_ = false;   // delay over since the last (re)start
    uint64_t waitPass_ = 0;  // the update pass it sits out: made or restarted during that frame
    Ease ease_ = Ease::Unset;
    float flashes_ = 0;
    std::function<void()> onComplete_;

    // Shaping.
    glm::vec4 end_{0}, from_{0}, to_{0};
    glm::quat endQ_{1, 0, 0, 0}, fromQ_{1, 0, 0, 0}, toQ_{1, 0, 0, 0};
    RotateMode rotateMode_ = RotateMode::Fast;
    glm::vec3 strength_{0};
    int vibrato_ = 10;
    float randomness_ = 90;
    bool fadeOut_ = true;
    uint32_t seed_ = 0;
    std::function<float()> getFloat_;
    std::function<void(float)> setFloat_;
    std::function<glm::vec2()> getVec2_;
    std::function<void(glm::vec2)> setVec2_;
    std::function<glm::vec4()> getColor_;
    std::function<void(glm::vec4)> setColor_;
};

}  // namespace eng
