#pragma once
// Owner of every tween: a pool of records reused from one tween to the next, advanced once a frame.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng {

class GameObject;
class Time;
class Tween;
class TweenRef;

class Tweens {
public:
    // Game-time tweens advance by the frame's time of `time`, real-time ones by its unscaled time.
    explicit Tweens(const Time& time);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Called by the frame function: game-time tweens advance by Time::deltaTime(), real-time ones
    // by Time::unscaledDeltaTime(). Tweens run in the order they were made, so of two tweens on
    // one property the newer one writes last. Completion steps run after the final value is
    // written and may make, restart or kill tweens.
    void update();
    // Discards every tween (a new session, a test); handles to them read invalid.
    void clear();
    // Kills every tween of `target`'s transform; returns how many.
    int kill(const GameObject& target, bool complete = false);
    // Tweens not yet discarded (playing, paused, waiting or finished and kept).
    [[nodiscard]] size_t liveCount() const;
    [[nodiscard]] size_t playingCount() const;
    // Grows the pool ahead of time.
    void reserve(size_t records);

    // Frame times summed in floats fall a hair short of a loop's end; this much of a loop counts as there.
    static constexpr double kLoopSlack = 1e-4;

private:
    friend class Tween;
    friend class TweenRef;
    TweenRef create();
    Tween* find(uint32_t index, uint32_t generation);
    // Writes the end of loop number `loop`, then runs the completion step.
    void finish(uint32_t index, int loop);
    static void discard(Tween& tween);
    void advance(uint32_t index, float dt);
    // A tween resumed during the update pass waits for the next frame.
    void holdForThisPass(Tween& tween);
    // A tween (re)started while a frame is under way, before or during its update pass, waits for
    // the next frame: the clock already reads this frame's end, so this frame's time is not its own.
    void holdForThisFrame(Tween& tween);

    struct Pool;
    const Time& time_;
    std::unique_ptr<Pool> pool_;  // the records need Tween.h, which needs this header
};

}  // namespace eng
