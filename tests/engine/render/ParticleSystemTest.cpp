#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

class ParticleSystemTest : public test::EngineFixture {
protected:
    // Switched off while it is set up, so Awake (and play on awake) sees the final settings.
    ParticleSystem* makeSystem(uint32_t seed, std::function<void(ParticleSystem&)> setup = {}) {
        GameObject* o = GameObject::Create(world(), "Dust");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->seed = seed;
        ps->playOnAwake = false;
        if (setup) setup(*ps);
        o->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndTheCycleEnds) {
    ParticleSystem* ps = makeSystem(7, [](ParticleSystem& p) {
        p.count = 12;
        p.lifetime = 0.5f;
        p.duration = 0.3f;
    });
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    // The burst is emitted inside Play, before any time is simulated.
    EXPECT_EQ(ps->particleCount(), 12u);
    // 0.31 s is past the 0.3 s cycle but short of the 0.5 s lifetime, so emission is over while
    // all twelve particles remain. The next 0.2 s brings their age to 0.51 s and removes them.
    ps->Simulate(0.31f);
    EXPECT_FALSE(ps->isPlaying());  // one cycle, no loop
    EXPECT_EQ(ps->particleCount(), 12u);
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto setup = [](ParticleSystem& p) {
        p.count = 20;
        p.coneAngle = 90;
        p.startSpeed = {1, 3};
        p.gravityModifier = 0.5f;
        p.emissionRate = 30;
        p.loop = true;
    };
    ParticleSystem* a = makeSystem(42, setup);
    ParticleSystem* b = makeSystem(42, setup);
    ParticleSystem* c = makeSystem(43, setup);
    for (ParticleSystem* p : {a, b, c}) {
        p->Play();
        for (int i = 0; i < 50; ++i) p->Simulate(0.02f);
    }
    // Has to stop the test on a mismatch, since the loop below indexes b with a's count.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool differs = false;
    for (size_t i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        // The system with the other seed may hold fewer particles, so the index is checked first.
        // One differing position is enough.
        differs = differs || (i < c->particleCount() && c->particles()[i].position != a->particles()[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, DirectionsStayInTheConeTurnedWithTheObject) {
    ParticleSystem* ps = makeSystem(3, [](ParticleSystem& p) {
        p.count = 50;
        p.coneAngle = 40;
        p.direction = {0, 1};
        p.startSpeed = {2, 2};
    });
    // The turn has to come before Play, because velocities are read straight after emission. Up
    // turned by -90 degrees is +x, where atan2 gives 0.
    ps->transform().setEulerAngles({0, 0, -90});  // the cone now points right
    ps->Play();
    for (const Particle& p : ps->particles()) {
        const float angle = glm::degrees(std::atan2(p.velocity.y, p.velocity.x));
        // The cone angle is the full opening: 40 degrees allows 20 to either side of the
        // direction.
        EXPECT_LE(std::abs(angle), 20.0f + 1e-3f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravityPullsDownAndStopLetsParticlesFinish) {
    ParticleSystem* ps = makeSystem(1, [](ParticleSystem& p) {
        p.count = 1;
        p.startSpeed = {0, 0};
        p.gravityModifier = 1;
        p.lifetime = 5;
        p.emissionRate = 10;
        p.loop = true;
    });
    ps->Play();
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);
    const Particle& first = ps->particles().front();
    // The exact fall is 4.905 units. Adding up fifty steps of 0.02 s can miss that by about 0.1,
    // which the tolerance leaves room for.
    EXPECT_NEAR(first.position.y, -0.5f * 9.81f, 0.15f);  // about half g t squared after a second
    ps->Stop();
    const size_t alive = ps->particleCount();
    // The oldest particle reaches 1.5 s of its 5 s life. At 10 per second, emission that went on
    // would have added about five more.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), alive);  // no new ones, none expired yet
}

TEST_F(ParticleSystemTest, ThePoolNeverGrowsPastItsCapAndIsNotReallocated) {
    // The burst of 30 plus 4 per step at 200 per second would pass 40 on the third step, so the
    // cap is really reached. The 0.3 s lifetime makes particles expire and be replaced during the
    // 2 s run.
    ParticleSystem* ps = makeSystem(5, [](ParticleSystem& p) {
        p.count = 30;
        p.maxParticles = 40;
        p.lifetime = 0.3f;
        p.emissionRate = 200;
        p.loop = true;
        p.duration = 0.1f;
    });
    ps->Play();
    // Taken after Play, when the pool is in use. The same address at the end shows that the
    // storage did not move.
    const Particle* storage = ps->particles().data();
    for (int i = 0; i < 100; ++i) {
        ps->Simulate(0.02f);
        EXPECT_LE(ps->particleCount(), 40u);
    }
    EXPECT_EQ(ps->particles().data(), storage);
}

TEST_F(ParticleSystemTest, ColourFadesOverLife) {
    ParticleSystem* ps = makeSystem(9, [](ParticleSystem& p) {
        p.count = 1;
        p.lifetime = 1;
        p.color = {1, 0.5f, 0, 0.8f};
    });
    ps->Play();
    ps->Simulate(0.25f);
    // A quarter of the life is gone, so alpha is 0.8 x 0.75 = 0.6. The colour is worked out on
    // request: turning fadeOut off changes the answer without another Simulate.
    EXPECT_NEAR(ps->colorOf(ps->particles().front()).a, 0.6f, 1e-4f);
    ps->fadeOut = false;
    EXPECT_NEAR(ps->colorOf(ps->particles().front()).a, 0.8f, 1e-4f);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

class ParticlePlayOnAwakeTest : public test::EngineFixture {};

TEST_F(ParticlePlayOnAwakeTest, PlaysOnceAtStartWithTheSettingsCodeGaveIt) {
    auto* set = GameObject::Create(world(), "Splash")->AddComponent<ParticleSystem>();
    set->count = 4;  // set after it was added, before its first frame
    auto* played = GameObject::Create(world(), "Copy")->AddComponent<ParticleSystem>();
    played->count = 3;
    played->Play();  // played by hand before it started: not burst again at start
    runFor(0.02f);
    EXPECT_TRUE(set->isPlaying());
    EXPECT_EQ(set->particleCount(), 4u);
    EXPECT_EQ(played->particleCount(), 3u);
}

}  // namespace
}  // namespace eng
