#pragma once
// Simple particles: bursts and a steady rate, a cone of directions, gravity, a colour that fades
// over each particle's life. Random numbers come from the system's own seed, so runs repeat.
// Particles live in a pool sized once; a running system allocates nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"

namespace eng {

struct Particle {
    glm::vec3 position{0};
    glm::vec2 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
};

class ParticleSystem : public Renderable {
public:
    // Emission
    int count = 10;                 // particles of the burst that starts each cycle
    float emissionRate = 0;         // particles per second while playing
    float duration = 1;             // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;        // plays when the component starts
    int maxParticles = 100;
    // Each particle
    float lifetime = 1;             // seconds
    glm::vec2 startSpeed{1, 2};     // range, world units per second
    glm::vec2 direction{0, 1};      // centre of the cone, in the object's space
    float coneAngle = 30;           // full opening of the cone, degrees
    float gravityModifier = 0;      // times the world's gravity (9.81 down)
    float startSize = 0.2f;         // world units
    glm::vec4 color{1, 1, 1, 1};
    bool fadeOut = true;            // alpha goes to 0 over the life
    std::string sprite;             // empty: plain squares
    uint32_t seed = 1;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Play();
    void Stop();     // stops emitting; live particles finish their lives
    void Clear();    // removes the live particles
    void Emit(int n);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Advances by `seconds` of game time (LateUpdate calls it with the frame's time).
    void Simulate(float seconds);

    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    // Colour of a particle at its age.
    glm::vec4 colorOf(const Particle& p) const;

    void draw(Renderer& renderer, const CameraView& view) override;

private:
    float random01();

    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    bool seeded_ = false;
    bool playing_ = false;
    bool played_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    TextureRef texture_;
    uint32_t textureGeneration_ = ~0u;
    std::string resolvedSprite_;
};

}  // namespace eng
