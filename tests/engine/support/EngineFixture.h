#pragma once
// A clean engine for each test: a context of its own (empty world, no pending work, clock at
// zero), made before the test and destroyed after it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/EngineContext.h"
#include "engine/host/Frame.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace eng::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineContext& engine() const { return *engine_; }
    World& world() const { return engine_->world; }
    // Empties the world and forgets pending work and the clock, keeping the context.
    void resetEngine() {
        EngineContext& e = engine();
        e.world.clear();
        e.scheduler.clear();
        engine().time.reset();
        engine().frame.reset();
    }
    // Runs frames of `dt` real seconds until `seconds` have passed.
    void runFor(float seconds, float dt = 0.02f) {
        const int n = int(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) engine().frame.run(dt);
    }

private:
    std::unique_ptr<EngineContext> engine_ = std::make_unique<EngineContext>();
};

}  // namespace eng::test
