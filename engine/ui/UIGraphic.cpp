/*
 * Supplies the rectangle used for hit tests: the object's own RectTransform decides it, otherwise
 * the layout that layoutOf finds further up.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace eng {

TRICKDOOR_REFLECT(UIGraphic) {
    t.abstract();
    t.field("color", &UIGraphic::color);
    t.field("raycastTarget", &UIGraphic::raycastTarget);
}

UIRect UIGraphic::worldRect() const {
    if (const RectTransform* rt = rectTransform()) return rt->worldRect();
    return RectTransform::layoutOf(gameObject()).world;
}

}  // namespace eng
