#pragma once
// Owner of every tween: a pool of records reused from one tween to the next, advanced once a frame.
#include <cstddef>
#include <cstdint>

namespace eng {

class GameObject;
class Tween;
class TweenRef;

class Tweens {
public:
    // Called by the frame function: game-time tweens advance by Time::deltaTime(), real-time ones
    // by Time::unscaledDeltaTime(). Tweens run in the order they were made, so of two tweens on
    // one property the newer one writes last. Completion steps run after the final value is
    // written and may make, restart or kill tweens.
    static void update();
    // Discards every tween (a new session, a test); handles to them read invalid.
    static void clear();
    // Kills every tween of `target`'s transform; returns how many.
    static int kill(const GameObject& target, bool complete = false);
    // Tweens not yet discarded (playing, paused, waiting or finished and kept).
    [[nodiscard]] static size_t liveCount();
    [[nodiscard]] static size_t playingCount();
    // Grows the pool ahead of time.
    static void reserve(size_t records);

    // Frame times summed in floats fall a hair short of a loop's end; this much of a loop counts as there.
    static constexpr double kLoopSlack = 1e-4;

private:
    friend class Tween;
    friend class TweenRef;
    static TweenRef create();
    static Tween* find(uint32_t index, uint32_t generation);
    // Writes the end of loop number `loop`, then runs the completion step.
    static void finish(uint32_t index, int loop);
    static void discard(Tween& tween);
    static void advance(uint32_t index, float dt);
    // A tween resumed during the update pass waits for the next frame.
    static void holdForThisPass(Tween& tween);
    // A tween (re)started while a frame is under way, before or during its update pass, waits for
    // the next frame: the clock already reads this frame's end, so this frame's time is not its own.
    static void holdForThisFrame(Tween& tween);
};

}  // namespace eng
