#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

namespace eng {

namespace {

// Float sums of frame times land a hair short of round numbers; count those as reached.
constexpr double kTimeSlack = 1e-6;

uint32_t mixBits(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

struct Tweens::Pool {
    std::deque<Tween> records;       // stable addresses while completion steps add more
    std::vector<uint32_t> freeSlots;  // slots ready for reuse
    std::vector<uint32_t> order;      // live slots in the order their tweens were made
    uint64_t pass = 0;
    uint64_t passFrame = 0;  // the frame count the last update pass read
    bool updating = false;
    uint32_t shakes = 0;
};

Tweens::Tweens(const Time& time) : time_(time), pool_(std::make_unique<Pool>()) {}
Tweens::~Tweens() = default;

TweenRef Tweens::create() {
    Pool& p = *pool_;
    uint32_t index;
    if (!p.freeSlots.empty()) {
        index = p.freeSlots.back();
        p.freeSlots.pop_back();
    } else {
        index = uint32_t(p.records.size());
        p.records.emplace_back();
    }
    Tween& t = p.records[index];
    const uint32_t generation = t.generation_;
    t = Tween();
    t.generation_ = generation;
    t.state_ = Tween::State::Playing;
    holdForThisFrame(t);
    t.seed_ = mixBits(++p.shakes * 0x9e3779b9u);
    p.order.push_back(index);
    return TweenRef(*this, index, generation);
}

Tween* Tweens::find(uint32_t index, uint32_t generation) {
    Pool& p = *pool_;
    if (generation == 0 || index >= p.records.size()) return nullptr;
    Tween& t = p.records[index];
    if (t.generation_ != generation || t.state_ == Tween::State::Free || t.state_ == Tween::State::Dead) return nullptr;
    return &t;
}

void Tweens::holdForThisPass(Tween& t) {
    if (pool_->updating) t.waitPass_ = pool_->pass;
}

void Tweens::holdForThisFrame(Tween& t) {
    Pool& p = *pool_;
    // A clock reset back below the last pass's frame means no frame of the new count has had its pass.
    const uint64_t done = p.passFrame <= time_.frameCount() ? p.passFrame : 0;
    if (p.updating) t.waitPass_ = p.pass;
    else if (time_.frameCount() > done) t.waitPass_ = p.pass + 1;  // this frame's pass is still to come
    else t.waitPass_ = 0;
}

void Tweens::discard(Tween& t) {
    if (t.state_ == Tween::State::Free || t.state_ == Tween::State::Dead) return;
    t.state_ = Tween::State::Dead;
    if (++t.generation_ == 0) t.generation_ = 1;
    // The callables stay until the slot is recycled: one of them may be running right now.
}

void Tweens::finish(uint32_t index, int loop) {
    Pool& p = *pool_;
    Tween* t = &p.records[index];
    const uint32_t generation = t->generation_;
    if (t->loops_ > 0) t->elapsed_ = double(t->duration_) * t->loops_;
    t->update(1.0f, loop);
    t = find(index, generation);  // a setter may have killed it
    if (!t) return;
    t->state_ = Tween::State::Finished;
    if (t->onComplete_) {
        // Moved out while it runs, so the step may replace or drop it without harm.
        std::function<void()> step = std::move(t->onComplete_);
        t->onComplete_ = nullptr;
        step();
        t = find(index, generation);
        if (t && !t->onComplete_) t->onComplete_ = std::move(step);
    }
    t = find(index, generation);
    if (t && t->state_ == Tween::State::Finished && t->autoKill_) discard(*t);
}

void Tweens::advance(uint32_t index, float dt) {
    Tween& t = pool_->records[index];
    if (!t.running_) {
        t.delayElapsed_ += dt;
        if (t.delayElapsed_ + kTimeSlack < t.delay_) return;
        dt = float(std::max(0.0, t.delayElapsed_ - t.delay_));
        t.running_ = true;
        if (!t.captured_) {
            t.captureStart();
            t.captured_ = true;
            if (t.state_ != Tween::State::Playing) return;  // the getter stopped it
        }
    }
    t.elapsed_ += dt;
    const double length = t.duration_;
    if (length <= 0 || (t.loops_ > 0 && t.elapsed_ + kTimeSlack >= length * t.loops_)) {
        finish(index, t.loops_ > 0 ? t.loops_ - 1 : 0);
        return;
    }
    if (!std::isfinite(length)) {  // never gets anywhere, never ends
        t.update(0.0f, 0);
        return;
    }
    const double loops = std::floor(t.elapsed_ / length + kLoopSlack);
    const int loop = loops > 2e9 ? 2000000000 : int(loops);
    t.update(float(std::max(0.0, (t.elapsed_ - loops * length) / length)), loop);
}

void Tweens::update() {
    Pool& p = *pool_;
    if (p.updating) return;
    p.updating = true;
    ++p.pass;
    p.passFrame = time_.frameCount();
    const float gameDt = time_.deltaTime();
    const float realDt = time_.unscaledDeltaTime();
    // Tweens made during the pass are appended and wait for the next one.
    const size_t count = p.order.size();
    for (size_t i = 0; i < count && i < p.order.size(); ++i) {
        const uint32_t index = p.order[i];
        Tween& t = p.records[index];
        if (t.state_ == Tween::State::Dead || t.state_ == Tween::State::Free) continue;
        if (t.guarded_ && !t.targetAlive()) {
            discard(t);  // the target is gone: end without a word
            continue;
        }
        if (t.state_ != Tween::State::Playing || t.waitPass_ == p.pass) continue;
        advance(index, t.realTime_ ? realDt : gameDt);
    }
    // Recycle what was discarded; the rest keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < p.order.size(); ++i) {
        const uint32_t index = p.order[i];
        Tween& t = p.records[index];
        if (t.state_ == Tween::State::Dead) {
            const uint32_t generation = t.generation_;
            t = Tween();
            t.generation_ = generation;
            p.freeSlots.push_back(index);
        } else {
            p.order[kept++] = index;
        }
    }
    p.order.resize(kept);
    p.updating = false;
}

void Tweens::clear() {
    Pool& p = *pool_;
    p.freeSlots.clear();
    for (size_t i = p.records.size(); i-- > 0;) {
        Tween& t = p.records[i];
        discard(t);
        const uint32_t generation = t.generation_;
        t = Tween();
        t.generation_ = generation;
        p.freeSlots.push_back(uint32_t(i));
    }
    p.order.clear();
    p.shakes = 0;
}

int Tweens::kill(const GameObject& target, bool complete) {
    Pool& p = *pool_;
    int killed = 0;
    const size_t count = p.order.size();
    for (size_t i = 0; i < count && i < p.order.size(); ++i) {
        Tween& t = p.records[p.order[i]];
        if (t.state_ == Tween::State::Dead || t.state_ == Tween::State::Free) continue;
        if (t.object_.get() != &target) continue;
        TweenRef(*this, p.order[i], t.generation_).kill(complete);
        ++killed;
    }
    return killed;
}

size_t Tweens::liveCount() const {
    size_t n = 0;
    for (uint32_t index : pool_->order) {
        const auto s = pool_->records[index].state_;
        if (s != Tween::State::Dead && s != Tween::State::Free) ++n;
    }
    return n;
}

size_t Tweens::playingCount() const {
    size_t n = 0;
    for (uint32_t index : pool_->order)
        if (pool_->records[index].state_ == Tween::State::Playing) ++n;
    return n;
}

void Tweens::reserve(size_t records) {
    Pool& p = *pool_;
    p.order.reserve(records);
    p.freeSlots.reserve(records);
    while (p.records.size() < records) {
        p.records.emplace_back();
        p.freeSlots.insert(p.freeSlots.begin(), uint32_t(p.records.size() - 1));
    }
}

// Used by the shake: the same seed gives the same directions, run after run.
float tweenRandom(uint32_t seed, uint32_t index) {
    return float(mixBits(seed ^ mixBits(index + 0x632be5abu)) >> 8) * (1.0f / 16777216.0f);
}

}  // namespace eng
