// Two contexts alive on one thread, the second made last (so the thread's): whatever is done to the
// first stays in the first. A system that still kept its state through the calling thread's
// context would show the change in the second instead.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Gesture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPick.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/host/Platform.h"
#include "engine/host/Frame.h"

namespace eng::test {
namespace {

struct IdleGesture : Gesture {
    void pointerEvent(const PointerEvent&) override {}
};

struct Case {
    const char* system;
    std::function<void(EngineContext&)> act;
    std::function<std::string(EngineContext&)> read;
};

const Case kCases[] = {
    {"input",
     [](EngineContext& c) {
         c.input.injectKeyDown(Key::Space);
         c.input.beginFrame();
     },
     [](EngineContext& c) { return std::string(c.input.getKey(Key::Space) ? "held" : "up"); }},
    {"gestures", [](EngineContext& c) { c.gestures.add(std::make_shared<IdleGesture>()); },
     [](EngineContext& c) { return std::to_string(c.gestures.count()); }},
    {"world picking", [](EngineContext& c) { c.pick.setScreenToWorld([](glm::vec2 p) { return glm::vec3(p * 2.0f, 0); }); },
     [](EngineContext& c) { return std::to_string(c.pick.screenToWorld({1, 1}).x); }},
    {"platform", [](EngineContext& c) { c.platform.quit(); },
     [](EngineContext& c) { return std::string(c.platform.quitRequested() ? "quit" : "running"); }},
    {"tweens", [](EngineContext& c) { Tween::localMove(c.world.createObject("Mover")->transform(), {1, 0, 0}, 1.0f); },
     [](EngineContext& c) { return std::to_string(c.tweens.liveCount()); }},
};

TEST(ContextIsolationTest, WhatIsDoneToOneContextStaysInIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.system);
        auto first = std::make_unique<EngineContext>();
        auto second = std::make_unique<EngineContext>();
        const std::string untouched = c.read(*second);
        c.act(*first);
        EXPECT_NE(c.read(*first), untouched);
        EXPECT_EQ(c.read(*second), untouched);
        // A frame of the second leaves the first as it was.
        const std::string changed = c.read(*first);
        second->frame.run(0.1f);
        EXPECT_EQ(c.read(*first), changed);
        EXPECT_EQ(c.read(*second), untouched);
    }
}

}  // namespace
}  // namespace eng::test
