#include "game/ui/layout/BackdropCover.h"

#include <algorithm>
#include <cmath>

#include "engine/host/EngineContext.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
// A camera zoomed out this far (own units) is no view to decorate: the tiles would run to millions.
constexpr float kLargestSide = 256;
}  // namespace

void BackdropCover::LateUpdate() {
    eng::SpriteRenderer* sprite = GetComponent<eng::SpriteRenderer>();
    const eng::Camera* camera = eng::Camera::main(world());
    if (!sprite || !camera) return;
    const eng::WorldBounds view = camera->viewWorldBounds(glm::vec2(engine().renderer().outputSize()));
    const glm::vec2 at(transform().position());
    const glm::vec2 scale = glm::max(glm::abs(glm::vec2(transform().lossyScale())), glm::vec2(1e-6f));
    // Half the size that reaches every edge of the view from here, in the sprite's own units.
    const glm::vec2 reach = glm::max(glm::abs(view.max - at), glm::abs(view.min - at)) + margin;
    const glm::vec2 need = glm::min(2.0f * reach / scale, glm::vec2(kLargestSide));
    if (!std::isfinite(need.x) || !std::isfinite(need.y)) return;
    if (need.x > sprite->size.x || need.y > sprite->size.y) sprite->size = glm::max(sprite->size, need);
}

TRICKDOOR_REFLECT(BackdropCover) { t.field("margin", &BackdropCover::margin); }

}  // namespace game
