#include "engine/render/ParticleSystem.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"

namespace eng {

TRICKDOOR_REFLECT(ParticleSystem) {
    t.base<Renderable>();
    t.field("count", &ParticleSystem::count);
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("duration", &ParticleSystem::duration);
    t.field("loop", &ParticleSystem::loop);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("direction", &ParticleSystem::direction);
    t.field("coneAngle", &ParticleSystem::coneAngle);
    t.field("gravityModifier", &ParticleSystem::gravityModifier);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("color", &ParticleSystem::color);
    t.field("fadeOut", &ParticleSystem::fadeOut);
    t.field("sprite", &ParticleSystem::sprite);
    t.field("seed", &ParticleSystem::seed);
    t.operation("Play", &ParticleSystem::Play);
    t.operation("Stop", &ParticleSystem::Stop);
    t.operation("Emit", &ParticleSystem::Emit);
}

namespace {
constexpr float kGravity = 9.81f;
}

float ParticleSystem::random01() {
    if (!seeded_) {
        // The seed is mixed in at the first draw, so it must be set before then. Seed 0 leaves the
        // plain constant, which matters because xorshift would stay at zero forever.
        rng_ = 0x9e3779b97f4a7c15ull ^ (uint64_t(seed) * 0xbf58476d1ce4e5b9ull);
        seeded_ = true;
    }
    // xorshift64*: small, fast and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return float((rng_ * 0x2545f4914f6cdd1dull) >> 40) / float(1ull << 24);
}

void ParticleSystem::Awake() { particles_.reserve(size_t(std::clamp(maxParticles, 0, 100000))); }

void ParticleSystem::Start() {
    // At start rather than at creation, so code that adds the component can set it up first; a
    // copy that was played before its first frame is not burst twice.
    if (playOnAwake && !playing_ && !played_) Play();
}

void ParticleSystem::Play() {
    // Particles still alive from an earlier run are kept.
    playing_ = true;
    played_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(count);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
    const size_t cap = size_t(std::clamp(maxParticles, 0, 100000));
    // Covers a limit raised since Awake and emission before it.
    if (particles_.capacity() < cap) particles_.reserve(cap);
    const Transform& tf = transform();
    const glm::vec3 origin = tf.position();
    const glm::quat rot = tf.rotation();
    // Normalizing a zero vector would give NaN, so no direction means up.
    const glm::vec2 dir = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec2(0, 1);
    // A full pool drops the rest of the request.
    for (int i = 0; i < n && particles_.size() < cap; ++i) {
        // coneAngle is the full width: 30 spreads from -15 to just under 15 degrees around the
        // direction.
        const float spread = glm::radians((random01() - 0.5f) * coneAngle);
        const float c = std::cos(spread), s = std::sin(spread);
        const glm::vec2 local(dir.x * c - dir.y * s, dir.x * s + dir.y * c);
        const glm::vec3 worldDir = rot * glm::vec3(local, 0);
        const float speed = startSpeed.x + (startSpeed.y - startSpeed.x) * random01();
        Particle p;
        p.position = origin;
        p.velocity = glm::vec2(worldDir) * speed;
        // Kept above zero because colorOf divides by it.
        p.lifetime = std::max(lifetime, 1e-3f);
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move; dead ones are swapped out, so the pool never reallocates.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle moves into this slot and i stays put, so the moved one is aged in
            // this same step. Order in the pool is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= kGravity * gravityModifier * dt;
        p.position += glm::vec3(p.velocity * dt, 0);
        ++i;
    }
    // After Stop, existing particles still live out their time; only emission ends.
    if (!playing_) return;
    cycleTime_ += dt;
    if (emissionRate > 0) {
        // Carries fractions between steps: at 10 per second and steps of 0.016, the debt grows by
        // 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
        emitDebt_ += emissionRate * dt;
        const int n = int(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
    }
    if (cycleTime_ >= duration) {
        if (loop) {
            // Subtracting instead of resetting keeps the overshoot, so bursts hold their rhythm: a
            // duration of 1 reached at 1.01 goes on from 0.01.
            cycleTime_ -= std::max(duration, 1e-3f);
            Emit(count);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::LateUpdate() { Simulate(engine().time.deltaTime()); }

glm::vec4 ParticleSystem::colorOf(const Particle& p) const {
    glm::vec4 c = color;
    if (fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

void ParticleSystem::draw(Renderer& renderer, const CameraView& view) {
    if (particles_.empty()) return;
    if (textureGeneration_ != engine().rendererGeneration() || resolvedSprite_ != sprite) {
        texture_ = sprite.empty() ? TextureRef{} : renderer.texture(sprite);
        textureGeneration_ = engine().rendererGeneration();
        resolvedSprite_ = sprite;
    }
    for (const Particle& p : particles_) {
        const glm::vec2 centre = view.toScreen2(p.position);
        const float half = p.size * 0.5f * view.pixelsPerUnit;
        // Particles face the screen; they do not turn with the camera.
        const QuadVertex q[4] = {{centre + glm::vec2(-half, -half), {0, 0}},
                                 {centre + glm::vec2(half, -half), {1, 0}},
                                 {centre + glm::vec2(half, half), {1, 1}},
                                 {centre + glm::vec2(-half, half), {0, 1}}};
        renderer.drawQuad(texture_, q, colorOf(p));
    }
}

}  // namespace eng
