#pragma once
// A clean engine with input, gestures and UI reset, a 1920 x 1080 window, and a pretend world in
// which "colliders" are pixel rectangles (the world point equals the window pixel).
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <vector>

#include "engine/host/Frame.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPick.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng::test {

class PointerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetInput();
        engine().pick.setScreenToWorld([](glm::vec2 p) { return glm::vec3(p, 0); });
        engine().pick.setWorldToScreen([](glm::vec3 w) { return glm::vec2(w); });
        engine().pick.setOverlapPoint([this](glm::vec2 p, uint32_t mask) {
            std::vector<GameObject*> out;
            for (const Box& b : boxes_)
                if (GameObject* o = b.object.get();
                    o && o->activeInHierarchy() && (mask >> o->layer() & 1u) && p.x >= b.min.x && p.x <= b.max.x &&
                    p.y >= b.min.y && p.y <= b.max.y)
                    out.push_back(o);
            return out;
        });
    }
    void TearDown() override {
        resetInput();
        engine().pick.setScreenToWorld({});
        engine().pick.setWorldToScreen({});
        engine().pick.setOverlapPoint({});
        EngineFixture::TearDown();
    }
    void resetInput() {
        engine().input.reset();
        engine().input.setScreenSize({1920, 1080});
        engine().gestures.clear();
        engine().eventSystem.reset();
        engine().ui.setRenderer(nullptr);
    }

    // A world object with a collider covering the pixel rectangle [min, max].
    GameObject* worldObject(const char* name, glm::vec2 min, glm::vec2 max) {
        GameObject* o = GameObject::Create(world(), name);
        boxes_.push_back(Box{Handle<GameObject>(o), min, max});
        return o;
    }

    void frame(float dt = 0.01f) { engine().frame.run(dt); }
    void frames(int n, float dt = 0.01f) {
        for (int i = 0; i < n; ++i) engine().frame.run(dt);
    }
    void tap(glm::vec2 pixel, PointerId id = 0) {
        engine().input.injectPointerDown(id, pixel);
        frame();
        engine().input.injectPointerUp(id, pixel);
        frame();
    }

private:
    struct Box {
        Handle<GameObject> object;
        glm::vec2 min, max;
    };
    std::vector<Box> boxes_;
};

}  // namespace eng::test
