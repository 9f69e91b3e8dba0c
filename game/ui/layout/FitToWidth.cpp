#include "game/ui/layout/FitToWidth.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

float FitToWidth::ScaleFor(float width) const {
    if (contentWidth <= 0 || width <= 0) return 1;
    return std::min(1.0f, width / contentWidth);
}

void FitToWidth::LateUpdate() {
    const eng::Transform* parent = transform().parent();
    if (!parent) return;
    const float width = eng::RectTransform::layoutOf(parent->gameObject()).localSize.x;
    const float scale = ScaleFor(width);
    const glm::vec3 now = transform().localScale();
    if (now.x != scale || now.y != scale) transform().setLocalScale(glm::vec3(scale, scale, now.z));
}

TRICKDOOR_REFLECT(FitToWidth) { t.field("contentWidth", &FitToWidth::contentWidth); }

}  // namespace game
