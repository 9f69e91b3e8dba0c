#include "engine/render/Camera.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace eng {

TRICKDOOR_REFLECT(Camera) {
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("backgroundColor", &Camera::backgroundColor);
}

glm::vec3 CameraView::toScreen(glm::vec3 world) const {
    const glm::vec2 d(world.x - position.x, world.y - position.y);
    // Into the camera's frame: undo its roll.
    const glm::vec2 v(d.x * cosRoll + d.y * sinRoll, -d.x * sinRoll + d.y * cosRoll);
    return glm::vec3(screenSize.x * 0.5f + v.x * pixelsPerUnit, screenSize.y * 0.5f - v.y * pixelsPerUnit,
                     world.z - position.z);
}

glm::vec3 CameraView::toWorld(glm::vec2 pixel, float depth) const {
    const glm::vec2 v((pixel.x - screenSize.x * 0.5f) / pixelsPerUnit, (screenSize.y * 0.5f - pixel.y) / pixelsPerUnit);
    const glm::vec2 d(v.x * cosRoll - v.y * sinRoll, v.x * sinRoll + v.y * cosRoll);
    return glm::vec3(position.x + d.x, position.y + d.y, position.z + depth);
}

Camera* Camera::main() { return main(eng::engine().world); }

Camera* Camera::main(const World& world) {
    for (auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        for (auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled() && !cam->isDestroyed()) return cam;
    }
    return nullptr;
}

float Camera::roll() const { return transform().eulerAngles().z; }

glm::vec2 Camera::screenSize() { return glm::vec2(eng::engine().renderer().outputSize()); }

CameraView Camera::view(glm::vec2 size) const {
    CameraView v;
    v.screenSize = glm::max(size, glm::vec2(1));
    v.position = transform().position();
    v.rollDegrees = roll();
    const float r = glm::radians(v.rollDegrees);
    v.cosRoll = std::cos(r);
    v.sinRoll = std::sin(r);
    v.pixelsPerUnit = v.screenSize.y / (2.0f * std::max(orthographicSize, 1e-4f));
    return v;
}

WorldBounds Camera::viewWorldBounds(glm::vec2 size) const {
    const CameraView v = view(size);
    const glm::vec2 corners[4] = {{0, 0}, {v.screenSize.x, 0}, v.screenSize, {0, v.screenSize.y}};
    WorldBounds b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (glm::vec2 c : corners) {
        const glm::vec2 w(v.toWorld(c));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

}  // namespace eng
