#include "game/scripting/props/DragObjectAdvance.h"
#include "engine/host/EngineContext.h"

#include <algorithm>

#include "engine/input/WorldPick.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void DragObjectAdvance::Start() { curCamera = eng::Camera::main(world()); }

// Pointer positions are window pixels, so the camera maps over the window's size, which can differ
// from the renderer's output (a high-density display, a headless run).
glm::vec3 DragObjectAdvance::toScreen(glm::vec3 world) const {
    if (eng::Camera* cam = curCamera.get()) return cam->WorldToScreenPoint(world, glm::vec2(engine().input.screenSize()));
    return glm::vec3(engine().pick.worldToScreen(world), world.z);
}

glm::vec3 DragObjectAdvance::toWorld(glm::vec3 screen) const {
    if (eng::Camera* cam = curCamera.get()) return cam->ScreenToWorldPoint(glm::vec2(screen), glm::vec2(engine().input.screenSize()), screen.z);
    return glm::vec3(glm::vec2(engine().pick.screenToWorld(glm::vec2(screen))), screen.z);
}

void DragObjectAdvance::Update() {
    if (dragPress_ == 0) {
        const eng::PointerId primary = engine().input.primaryPointer();
        for (const eng::PointerEvent& e : engine().input.pointerEvents()) {
            if (e.type != eng::PointerEventType::Down || e.id != primary || engine().input.isPressCaught(e.press)) continue;
            const std::vector<eng::GameObject*> under = engine().pick.objectsAtPixel(e.position);
            if (std::find(under.begin(), under.end(), &gameObject()) == under.end()) continue;
            dragPointer_ = e.id;
            dragPress_ = e.press;
            offset = toScreen(transform().position()) - glm::vec3(e.position, 0.0f);
            break;
        }
        if (dragPress_ == 0) return;
    }
    // The drag lasts while the press that began it is held; the frame it lifts still follows the
    // finger to where it let go.
    std::optional<glm::vec2> at = engine().input.pointerPosition(dragPointer_);
    bool held = at.has_value() && engine().input.isPointerDown(dragPointer_);
    for (const eng::PointerEvent& e : engine().input.pointerEvents())
        if (e.press == dragPress_ && e.type == eng::PointerEventType::Up) {
            held = false;
            at = e.position;
        }
    if (at && !closed) transform().setPosition(toWorld(glm::vec3(*at, 0.0f) + offset));
    if (!held) {
        dragPress_ = 0;
        dragPointer_ = eng::kNoPointer;
    }
}

TRICKDOOR_REFLECT(DragObjectAdvance) { t.operation("Close", &DragObjectAdvance::Close); }

}  // namespace game
