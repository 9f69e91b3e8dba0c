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
    t.field("minAspect", &Camera::minAspect);
    t.field("maxAspect", &Camera::maxAspect);
    t.field("bandColor", &Camera::bandColor);
}

glm::vec3 CameraView::toScreen(glm::vec3 world) const {
    const glm::vec2 d(world.x - position.x, world.y - position.y);
    // Into the camera's frame: undo its roll.
    const glm::vec2 v(d.x * cosRoll + d.y * sinRoll, -d.x * sinRoll + d.y * cosRoll);
    return glm::vec3(origin.x + screenSize.x * 0.5f + v.x * pixelsPerUnit, origin.y + screenSize.y * 0.5f - v.y * pixelsPerUnit,
                     world.z - position.z);
}

glm::vec3 CameraView::toWorld(glm::vec2 pixel, float depth) const {
    pixel -= origin;
    const glm::vec2 v((pixel.x - screenSize.x * 0.5f) / pixelsPerUnit, (screenSize.y * 0.5f - pixel.y) / pixelsPerUnit);
    const glm::vec2 d(v.x * cosRoll - v.y * sinRoll, v.x * sinRoll + v.y * cosRoll);
    return glm::vec3(position.x + d.x, position.y + d.y, position.z + depth);
}

Camera* Camera::main(const World& world) {
    for (auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        for (auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled() && !cam->isDestroyed()) return cam;
    }
    return nullptr;
}

float Camera::roll() const { return transform().eulerAngles().z; }

glm::vec2 Camera::screenSize() const { return glm::vec2(engine().renderer().outputSize()); }

PixelRect Camera::viewport(glm::vec2 size) const { return viewport(size, minAspect, maxAspect); }

PixelRect Camera::viewport(glm::vec2 size, float minAspect, float maxAspect) {
    size = glm::max(size, glm::vec2(1));
    const float aspect = size.x / size.y;
    glm::vec2 inner = size;
    if (minAspect > 0 && aspect < minAspect) inner.y = size.x / minAspect;        // too tall: bands above and below
    else if (maxAspect > 0 && aspect > maxAspect) inner.x = size.y * maxAspect;  // too wide: bands at the sides
    // Whole pixels, so the bands and the world meet on a pixel edge.
    inner = glm::max(glm::round(inner), glm::vec2(1));
    return PixelRect{glm::floor((size - inner) * 0.5f), inner};
}

CameraView Camera::view(glm::vec2 size) const {
    CameraView v;
    const PixelRect port = viewport(size);
    v.origin = port.min;
    v.screenSize = port.size;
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
        const glm::vec2 w(v.toWorld(v.origin + c));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

}  // namespace eng
