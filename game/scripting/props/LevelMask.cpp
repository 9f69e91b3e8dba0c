#include "game/scripting/props/LevelMask.h"
#include "engine/host/EngineContext.h"

#include <cstdio>

#include "engine/input/WorldPick.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
std::string formatPoint(glm::vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}
}  // namespace

void LevelMask::Start() {
    longPress = std::make_shared<eng::LongPressGesture>();
    longPress->minimumHold = 0.01f;
    eng::Handle<LevelMask> self(this);
    longPress->onStateChanged([self](eng::Gesture& g, eng::GestureState s) {
        if (LevelMask* mask = self.get()) mask->LongPress_StateUpdated(g, s);
    });
    engine().gestures.add(longPress);
}

void LevelMask::OnDisable() {
    engine().log.info("移除 gesture update");
    if (longPress) engine().gestures.remove(longPress.get());
}

void LevelMask::LongPress_StateUpdated(eng::Gesture& gesture, eng::GestureState state) {
    switch (state) {
        case eng::GestureState::Changed: {
            const glm::vec3 world = engine().pick.screenToWorld(gesture.focusPoint());
            const std::vector<eng::GameObject*> hits = engine().pick.overlapPoint(glm::vec2(world), eng::WorldPick::kQueryLayers);
            if (hits.empty() || !hits.front()) return;
            eng::GameObject* hit = hits.front();
            engine().log.info("Executing" + hit->name());
            if (hit->name().find("mask") != std::string::npos && !hit->isDestroying()) eng::GameObject::Destroy(hit);
            return;
        }
        case eng::GestureState::Began:
            engine().log.info("began" + formatPoint(engine().pick.screenToWorld(gesture.focusPoint())));
            return;
        default:
            engine().log.info("other : " + std::string(eng::gestureStateName(state)));
            return;
    }
}

TRICKDOOR_REFLECT(LevelMask) {}

}  // namespace game
