#include "engine/tween/Tween.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/scene/World.h"

namespace eng {

float tweenRandom(uint32_t seed, uint32_t index);  // Tweens.cpp

namespace {

// Brings an angle into the range above -180 up to and including 180: 350 becomes -10, -270 becomes
// 90, and -180 becomes 180.
float wrap180(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

// A duration that cannot be played reads as 0 (ends at once); an endless one stays endless.
float sanitizeDuration(float seconds) { return std::isnan(seconds) || seconds < 0 ? 0.0f : seconds; }

}  // namespace

// ---- names for level data ---------------------------------------------------------------

const std::vector<std::pair<const char*, int>>* EnumNames<LoopType>::get() {
    static const std::vector<std::pair<const char*, int>> names{{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
    return &names;
}

const std::vector<std::pair<const char*, int>>* EnumNames<RotateMode>::get() {
    static const std::vector<std::pair<const char*, int>> names{{"Fast", 0}, {"FastBeyond360", 1}};
    return &names;
}

// ---- making tweens ----------------------------------------------------------------------

TweenRef Tween::make(Tweens& tweens, Kind kind, Transform* target, float duration) {
    TweenRef ref = tweens.create();
    Tween* t = ref.get();
    t->kind_ = kind;
    t->duration_ = sanitizeDuration(duration);
    if (target) {
        t->object_ = Handle<GameObject>(&target->gameObject());
        t->guarded_ = true;
    }
    return ref;
}

TweenRef Tween::localMove(Transform& target, glm::vec3 end, float duration, bool snapping) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::LocalPosition, &target, duration);
    ref.get()->end_ = glm::vec4(end, 0);
    ref.get()->snapping_ = snapping;
    return ref;
}

TweenRef Tween::move(Transform& target, glm::vec3 end, float duration, bool snapping) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::Position, &target, duration);
    ref.get()->end_ = glm::vec4(end, 0);
    ref.get()->snapping_ = snapping;
    return ref;
}

TweenRef Tween::localMoveX(Transform& target, float end, float duration, bool snapping) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::LocalPositionX, &target, duration);
    ref.get()->end_ = glm::vec4(end, 0, 0, 0);
    ref.get()->snapping_ = snapping;
    return ref;
}

TweenRef Tween::localMoveY(Transform& target, float end, float duration, bool snapping) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::LocalPositionY, &target, duration);
    ref.get()->end_ = glm::vec4(end, 0, 0, 0);
    ref.get()->snapping_ = snapping;
    return ref;
}

TweenRef Tween::localScale(Transform& target, glm::vec3 end, float duration) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::LocalScale, &target, duration);
    ref.get()->end_ = glm::vec4(end, 0);
    return ref;
}

TweenRef Tween::localScaleX(Transform& target, float end, float duration) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::LocalScaleX, &target, duration);
    ref.get()->end_ = glm::vec4(end, 0, 0, 0);
    return ref;
}

TweenRef Tween::localRotate(Transform& target, glm::vec3 eulerEnd, float duration, RotateMode mode) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::LocalEuler, &target, duration);
    ref.get()->end_ = glm::vec4(eulerEnd, 0);
    ref.get()->rotateMode_ = mode;
    return ref;
}

TweenRef Tween::localRotateQuaternion(Transform& target, const glm::quat& end, float duration) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::LocalQuaternion, &target, duration);
    ref.get()->endQ_ = end;
    return ref;
}

TweenRef Tween::shakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut) {
    TweenRef ref = make(target.gameObject().world().engine().tweens, Kind::Shake, &target, duration);
    Tween* t = ref.get();
    t->strength_ = strength;
    t->vibrato_ = vibrato < 1 ? 1 : vibrato;
    t->randomness_ = std::clamp(randomness, 0.0f, 180.0f);
    t->snapping_ = snapping;
    t->fadeOut_ = fadeOut;
    t->ease_ = Ease::Linear;
    return ref;
}

TweenRef Tween::shakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut) {
    // One number shakes x and y alike and leaves z still.
    return shakePosition(target, duration, glm::vec3(strength, strength, 0), vibrato, randomness, snapping, fadeOut);
}

TweenRef Tween::makeValue(Kind kind, Tweens* tweens, const Handle<Component>& owner, float duration) {
    Component* o = owner.get();
    if (!tweens) {
        if (!o) return TweenRef();  // its owner is gone: nothing may be called any more
        tweens = &o->engine().tweens;
    }
    TweenRef ref = make(*tweens, kind, nullptr, duration);
    Tween* t = ref.get();
    t->guarded_ = o != nullptr;
    t->owner_ = owner;
    return ref;
}

TweenRef Tween::floatTo(Tweens& tweens, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration) {
    TweenRef ref = makeValue(Kind::Float, &tweens, Handle<Component>(), duration);
    Tween* t = ref.get();
    t->getFloat_ = std::move(get);
    t->setFloat_ = std::move(set);
    t->end_ = glm::vec4(end, 0, 0, 0);
    if (!t->getFloat_ || !t->setFloat_) Tweens::discard(*t);
    return ref;
}

TweenRef Tween::floatTo(Handle<Component> owner, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration) {
    TweenRef ref = makeValue(Kind::Float, nullptr, owner, duration);
    Tween* t = ref.get();
    if (!t) return ref;
    t->getFloat_ = std::move(get);
    t->setFloat_ = std::move(set);
    t->end_ = glm::vec4(end, 0, 0, 0);
    if (!t->getFloat_ || !t->setFloat_) Tweens::discard(*t);
    return ref;
}

TweenRef Tween::colorTo(Handle<Component> owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                        glm::vec4 end, float duration) {
    TweenRef ref = makeValue(Kind::Color, nullptr, owner, duration);
    Tween* t = ref.get();
    if (!t) return ref;
    t->getColor_ = std::move(get);
    t->setColor_ = std::move(set);
    t->end_ = end;
    if (!t->getColor_ || !t->setColor_) Tweens::discard(*t);
    return ref;
}

TweenRef Tween::vec2To(Handle<Component> owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                       glm::vec2 end, float duration) {
    TweenRef ref = makeValue(Kind::Vec2, nullptr, owner, duration);
    Tween* t = ref.get();
    if (!t) return ref;
    t->getVec2_ = std::move(get);
    t->setVec2_ = std::move(set);
    t->end_ = glm::vec4(end, 0, 0);
    if (!t->getVec2_ || !t->setVec2_) Tweens::discard(*t);
    return ref;
}

// ---- shaping ----------------------------------------------------------------------------

Transform* Tween::transform() const {
    // Null once the object is gone. The table's transform entries use the result unchecked, so
    // targetAlive() has to hold before they are called.
    GameObject* o = object_.get();
    return o ? &o->transform() : nullptr;
}

// A property as four numbers: positions, scales and angles in x, y, z; single values in x; colours
// as they are; an orientation as its quaternion's x, y, z, w.
struct Tween::Access {
    glm::vec4 (*read)(const Tween&);
    void (*write)(Tween&, glm::vec4);
    bool onOwner;  // a getter/setter tween: lives as long as its owner (others: their object)
    bool snaps;    // setSnapping rounds it to whole units
};

namespace {
glm::vec4 fromQuat(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }
// The glm constructor takes w first, while the packed form keeps it last.
glm::quat toQuat(glm::vec4 v) { return glm::quat(v.w, v.x, v.y, v.z); }
}  // namespace

const Tween::Access& Tween::access() const {
    // Indexed by kind. The lambdas capture nothing, so they convert to plain function pointers and
    // get their state from the tween passed in.
    static const Access kinds[] = {
        // LocalPosition
        {[](const Tween& t) { return glm::vec4(t.transform()->localPosition(), 0); },
         [](Tween& t, glm::vec4 v) { t.transform()->setLocalPosition(glm::vec3(v)); }, false, true},
        // Position
        {[](const Tween& t) { return glm::vec4(t.transform()->position(), 0); },
         [](Tween& t, glm::vec4 v) { t.transform()->setPosition(glm::vec3(v)); }, false, true},
        // LocalPositionX
        {[](const Tween& t) { return glm::vec4(t.transform()->localPosition().x, 0, 0, 0); },
         [](Tween& t, glm::vec4 v) {
             // Reads the whole position at each write and replaces x alone, so another tween may
             // drive y or z at the same time.
             glm::vec3 p = t.transform()->localPosition();
             p.x = v.x;
             t.transform()->setLocalPosition(p);
         },
         false, true},
        // LocalPositionY
        {[](const Tween& t) { return glm::vec4(t.transform()->localPosition().y, 0, 0, 0); },
         [](Tween& t, glm::vec4 v) {
             glm::vec3 p = t.transform()->localPosition();
             p.y = v.x;
             t.transform()->setLocalPosition(p);
         },
         false, true},
        // LocalScale
        {[](const Tween& t) { return glm::vec4(t.transform()->localScale(), 0); },
         [](Tween& t, glm::vec4 v) { t.transform()->setLocalScale(glm::vec3(v)); }, false, true},
        // LocalScaleX
        {[](const Tween& t) { return glm::vec4(t.transform()->localScale().x, 0, 0, 0); },
         [](Tween& t, glm::vec4 v) {
             // As with the positions, the other two axes keep whatever value they have now.
             glm::vec3 sc = t.transform()->localScale();
             sc.x = v.x;
             t.transform()->setLocalScale(sc);
         },
         false, true},
        // LocalEuler
        {[](const Tween& t) { return glm::vec4(t.transform()->localEulerAngles(), 0); },
         [](Tween& t, glm::vec4 v) { t.transform()->setLocalEulerAngles(glm::vec3(v)); }, false, false},
        // LocalQuaternion
        {[](const Tween& t) { return fromQuat(t.transform()->localRotation()); },
         [](Tween& t, glm::vec4 v) { t.transform()->setLocalRotation(toQuat(v)); }, false, false},
        // Shake: an offset around the local position
        {[](const Tween& t) { return glm::vec4(t.transform()->localPosition(), 0); },
         [](Tween& t, glm::vec4 v) { t.transform()->setLocalPosition(glm::vec3(v)); }, false, true},
        // Float
        {[](const Tween& t) { return glm::vec4(t.getFloat_(), 0, 0, 0); }, [](Tween& t, glm::vec4 v) { t.setFloat_(v.x); },
         true, true},
        // Color
        {[](const Tween& t) { return t.getColor_(); }, [](Tween& t, glm::vec4 v) { t.setColor_(v); }, true, false},
        // Vec2
        {[](const Tween& t) { return glm::vec4(t.getVec2_(), 0, 0); },
         [](Tween& t, glm::vec4 v) { t.setVec2_(glm::vec2(v)); }, true, true},
    };
    // Catches a missing entry but not a swapped pair; the order has to be kept by hand.
    static_assert(std::size(kinds) == size_t(Kind::Vec2) + 1, "one entry per kind, in the order of Kind");
    return kinds[size_t(kind_)];
}

bool Tween::targetAlive() const { return access().onOwner ? owner_.get() != nullptr : object_.get() != nullptr; }

void Tween::captureStart() {
    const glm::vec4 now = access().read(*this);
    if (kind_ == Kind::LocalQuaternion) {
        fromQ_ = toQuat(now);
        // Multiplying on the right makes a relative turn happen about the target's own starting
        // axes.
        toQ_ = relative_ ? fromQ_ * endQ_ : endQ_;
        return;
    }
    from_ = now;
    // From 2 with an end of 5, the target value is 7 when relative and 5 otherwise.
    to_ = relative_ ? from_ + end_ : end_;
    // Fast takes the shorter way on each axis: from 350 to 10 the difference -340 wraps to 20, so
    // the tween runs to 370. The other mode keeps the full difference.
    if (kind_ == Kind::LocalEuler && rotateMode_ == RotateMode::Fast)
        for (int i = 0; i < 3; ++i) to_[i] = from_[i] + wrap180(to_[i] - from_[i]);
}

void Tween::applyStart() { write(kind_ == Kind::LocalQuaternion ? fromQuat(fromQ_) : from_); }

void Tween::write(glm::vec4 v) {
    const Access& a = access();
    // Angles, quaternions and colours are exempt: whole-number rounding would ruin a quaternion or
    // a colour fraction.
    if (snapping_ && a.snaps) v = glm::round(v);
    a.write(*this, v);
}

void Tween::update(float t, int loop) {
    // Odd loops of a yoyo run the time backwards before easing, so they retrace the same curve.
    // With InQuad, t = 0.25 in loop 1 is eased as 0.75 and gives 0.5625.
    const bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    const float eased = evaluateEase(ease_, backward ? 1.0f - t : t, flashes_);
    if (kind_ == Kind::LocalQuaternion) {
        // Orientations and shakes return before the incremental step below, so that loop type adds
        // nothing to them.
        write(fromQuat(glm::slerp(fromQ_, toQ_, eased)));
        return;
    }
    if (kind_ == Kind::Shake) {
        // The offset is added to the captured start rather than the present position, so it does
        // not pile up from frame to frame.
        write(from_ + glm::vec4(shakeOffset(eased, loop), 0));
        return;
    }
    // mix() lands exactly on both ends; incremental loops add whole changes on top.
    glm::vec4 value = glm::mix(from_, to_, eased);
    // From 0 to 10 with eased 0.5 in loop 2, the value is 5 plus 20, which is 25.
    if (loopType_ == LoopType::Incremental && loop > 0) value += (to_ - from_) * float(loop);
    write(value);
}

glm::vec3 Tween::shakeOffset(float t, int loop) const {
    // Each loop runs through `points` turning points, the last one back at the start.
    const int points = std::max(2, int(float(vibrato_) * duration_));
    // With 5 points and t = 0.5, s is 2.5: halfway through segment 2, between points 1 and 2. The
    // clamp holds back curves that overshoot.
    const float s = std::clamp(t, 0.0f, 1.0f) * float(points);
    // At t = 1, s equals points; the limit keeps the last segment, whose end is the zero offset.
    const int segment = std::min(points - 1, int(std::floor(s)));
    // The closing point needs no random numbers, so a loop uses points - 1 of them. With 5 points
    // loop 1 begins at index 4 and repeats none of loop 0's.
    const uint32_t first = uint32_t(loop) * uint32_t(points - 1);
    const glm::vec3 a = segment == 0 ? glm::vec3(0) : shakePoint(first, segment - 1, points);
    const glm::vec3 b = shakePoint(first, segment, points);
    return glm::mix(a, b, s - float(segment));
}

glm::vec3 Tween::shakePoint(uint32_t first, int k, int points) const {
    // The closing point is the start itself, so a shake leaves no offset behind and the next loop
    // joins without a jump.
    if (k >= points - 1) return glm::vec3(0);
    const uint32_t i = first + uint32_t(k);
    // With 5 points the strength falls as 1, 0.75, 0.5, 0.25 before the closing zero.
    const float fade = fadeOut_ ? float(points - 1 - k) / float(points - 1) : 1.0f;
    // About opposite the previous point, off by up to `randomness` degrees.
    const float degrees = tweenRandom(seed_, 0xffffffffu) * 360.0f + (i % 2 ? 180.0f : 0.0f) +
                          (tweenRandom(seed_, 2 * i) * 2.0f - 1.0f) * randomness_;
    const float r = glm::radians(degrees);
    // The angle turns in the x, y plane only; z has its own draw, number 2i + 1 beside the angle's
    // 2i.
    const glm::vec3 direction(std::cos(r), std::sin(r), tweenRandom(seed_, 2 * i + 1) * 2.0f - 1.0f);
    // Strength works per axis, so a 0 there keeps that axis still.
    return direction * strength_ * fade;
}

// ---- the handle -------------------------------------------------------------------------

Tween* TweenRef::get() const { return tweens_ ? tweens_->find(index_, generation_) : nullptr; }

// The handle holds an index and a generation instead of a pointer. Once they no longer resolve,
// setters do nothing and queries return false or 0.
bool TweenRef::valid() const { return get() != nullptr; }

bool TweenRef::isPlaying() const {
    const Tween* t = get();
    return t && t->state_ == Tween::State::Playing;
}

bool TweenRef::isComplete() const {
    const Tween* t = get();
    return t && t->state_ == Tween::State::Finished;
}

TweenRef& TweenRef::restart() {
    Tween* t = get();
    if (!t) return *this;
    if (t->guarded_ && !t->targetAlive()) {
        tweens_->discard(*t);
        return *this;
    }
    if (t->captured_) t->applyStart();
    t = get();  // the setter may have killed it
    if (!t) return *this;
    t->elapsed_ = 0;
    t->delayElapsed_ = 0;
    t->running_ = false;
    t->state_ = Tween::State::Playing;
    tweens_->holdForThisFrame(*t);
    return *this;
}

TweenRef& TweenRef::complete() {
    Tween* t = get();
    if (!t || t->state_ == Tween::State::Finished) return *this;
    if (t->guarded_ && !t->targetAlive()) {
        tweens_->discard(*t);
        return *this;
    }
    if (!t->captured_) {
        t->captureStart();
        t->captured_ = true;
        if (!(t = get())) return *this;  // the getter killed it
    }
    t->running_ = true;
    int loop = 0;
    if (t->loops_ > 0) loop = t->loops_ - 1;
    else if (t->duration_ > 0 && std::isfinite(t->duration_))
        loop = int(std::min(2e9, std::floor(t->elapsed_ / t->duration_ + Tweens::kLoopSlack)));
    tweens_->finish(index_, loop);
    return *this;
}

void TweenRef::kill(bool complete) {
    if (complete) this->complete();
    if (Tween* t = get()) tweens_->discard(*t);
}

TweenRef& TweenRef::pause() {
    // Only a playing tween can be paused; a finished one keeps its state.
    if (Tween* t = get(); t && t->state_ == Tween::State::Playing) t->state_ = Tween::State::Paused;
    return *this;
}

TweenRef& TweenRef::play() {
    if (Tween* t = get(); t && t->state_ == Tween::State::Paused) {
        t->state_ = Tween::State::Playing;
        tweens_->holdForThisPass(*t);
    }
    return *this;
}

TweenRef& TweenRef::setDelay(float seconds) {
    // NaN is tested by itself because it compares false with everything and would slip past the
    // check for negatives.
    if (Tween* t = get()) t->delay_ = std::isnan(seconds) || seconds < 0 ? 0.0f : seconds;
    return *this;
}

TweenRef& TweenRef::setDuration(float seconds) {
    if (Tween* t = get()) t->duration_ = sanitizeDuration(seconds);
    return *this;
}

TweenRef& TweenRef::setEase(Ease ease, float flashes) {
    if (Tween* t = get()) {
        t->ease_ = ease;
        // Only the four flash curves read this number.
        t->flashes_ = flashes;
    }
    return *this;
}

TweenRef& TweenRef::setLoops(int loops, LoopType type) {
    if (Tween* t = get()) {
        // Any negative count becomes -1 for endless, and 0 becomes a single run, so the stored
        // value is never 0.
        t->loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType_ = type;
    }
    return *this;
}

TweenRef& TweenRef::setAutoKill(bool autoKill) {
    if (Tween* t = get()) t->autoKill_ = autoKill;
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> step) {
    // There is one slot, so a second call replaces the earlier step.
    if (Tween* t = get()) t->onComplete_ = std::move(step);
    return *this;
}

TweenRef& TweenRef::setUpdate(bool realTime) {
    if (Tween* t = get()) t->realTime_ = realTime;
    return *this;
}

TweenRef& TweenRef::setRelative(bool relative) {
    // Read while the start is captured, so it has to be set before that.
    if (Tween* t = get()) t->relative_ = relative;
    return *this;
}

TweenRef& TweenRef::setSnapping(bool snapping) {
    if (Tween* t = get()) t->snapping_ = snapping;
    return *this;
}

TweenRef& TweenRef::setSeed(uint32_t seed) {
    // Shake points are worked out anew at each update, so a new seed in the middle of a shake
    // changes the path at once.
    if (Tween* t = get()) t->seed_ = seed;
    return *this;
}

float TweenRef::duration() const {
    const Tween* t = get();
    return t ? t->duration_ : 0.0f;
}

float TweenRef::delay() const {
    const Tween* t = get();
    return t ? t->delay_ : 0.0f;
}

float TweenRef::elapsed() const {
    const Tween* t = get();
    return t ? float(t->elapsed_) : 0.0f;
}

int TweenRef::completedLoops() const {
    const Tween* t = get();
    if (!t) return 0;
    // Tells the full count even when complete() ended the tween early and the elapsed time covers
    // fewer loops.
    if (t->state_ == Tween::State::Finished && t->loops_ > 0) return t->loops_;
    // Keeps the division below away from a zero or endless duration.
    if (t->duration_ <= 0 || !std::isfinite(t->duration_)) return 0;
    // The slack counts a loop as done when rounding leaves the elapsed time a hair short of its
    // end.
    const int done = int(std::min(2e9, std::floor(t->elapsed_ / t->duration_ + Tweens::kLoopSlack)));
    return t->loops_ > 0 ? std::min(done, t->loops_) : done;
}

}  // namespace eng
