// Two contexts alive on one thread: whatever is done to the first stays in the first, also across a
// frame of the second. A system that kept its state anywhere but in its own context (a static, a
// per-thread pointer, the last context made) would show the change in the second instead.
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
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/UnchangedFrameSkipper.h"

namespace eng::test {
namespace {

struct IdleGesture : Gesture {
    void pointerEvent(const PointerEvent&, const GestureManager&) override {}
};

// A picture of the checkout's resources, and a root where nothing is found.
const char* const kSprite = "Sprites/Fx/bubble";
const char* const kNoResources = "/nonexistent/trickdoor-resources";

std::string textureOf(EngineContext& c) {
    Renderer& r = c.renderer();
    return r.isPlaceholder(r.texture(kSprite)) ? "placeholder" : "found";
}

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
    {"log switch", [](EngineContext& c) { c.log.setEnabled(!c.log.enabled()); },
     [](EngineContext& c) { return std::string(c.log.enabled() ? "on" : "off"); }},
    {"tweens", [](EngineContext& c) { Tween::localMove(c.world.createObject("Mover")->transform(), {1, 0, 0}, 1.0f); },
     [](EngineContext& c) { return std::to_string(c.tweens.liveCount()); }},
    {"resources", [](EngineContext& c) { c.resources.setRoot(kNoResources); },
     [](EngineContext& c) { return c.resources.root().string(); }},
    {"textures", [](EngineContext& c) { c.resources.setRoot(kNoResources); }, textureOf},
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

// Whichever back end is installed (or none), textures come from its own context's resources, also
// through the frame skipper that wraps the real back end.
TEST(ContextIsolationTest, TheRendererReadsItsContextsResources) {
    struct Install {
        const char* what;
        std::function<std::unique_ptr<Renderer>()> make;  // null: the context's default
    };
    const Install installs[] = {
        {"default", nullptr},
        {"null back end", [] { return std::make_unique<NullRenderer>(); }},
        {"frame skipper", [] { return std::make_unique<UnchangedFrameSkipper>(std::make_unique<NullRenderer>()); }},
    };
    for (const Install& install : installs) {
        SCOPED_TRACE(install.what);
        auto withPictures = std::make_unique<EngineContext>();
        auto without = std::make_unique<EngineContext>();
        withPictures->resources.setRoot(TRICKDOOR_RESOURCE_DIR);
        without->resources.setRoot(kNoResources);
        if (install.make) {
            withPictures->installRenderer(install.make());
            without->installRenderer(install.make());
        }
        EXPECT_EQ(textureOf(*withPictures), "found");
        EXPECT_EQ(textureOf(*without), "placeholder");
    }
}

}  // namespace
}  // namespace eng::test
