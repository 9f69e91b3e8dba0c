#pragma once
// A clean engine for each test: empty world, no pending work, clock at zero.
#include <gtest/gtest.h>

#include "engine/host/Frame.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace eng::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
    static void resetEngine() {
        World::current().clear();
        Scheduler::instance().clear();
        Time::reset();
        Frame::reset();
    }
    // Runs frames of `dt` real seconds until `seconds` have passed.
    static void runFor(float seconds, float dt = 0.02f) {
        const int n = int(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) Frame::run(dt);
    }
};

}  // namespace eng::test
