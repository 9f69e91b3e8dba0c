/*
 * Start finds the image and shows the first picture; each step then schedules the next, until the
 * image is gone or the list is empty.
 */
#include "game/scripting/props/ImageAnimation.h"

#include "engine/reflect/Reflect.h"

namespace game {

void ImageAnimation::Start() {
    image = GetComponent<eng::UIImage>();
    if (image && !sprites.empty()) SetImageAnimation();
}

void ImageAnimation::SetImageAnimation() {
    eng::UIImage* shown = image.get();
    if (!shown || sprites.empty()) return;
    // With three sprites the index runs 0, 1, 2, then 3 wraps to 0.
    if (curIndex < 0 || curIndex >= int(sprites.size())) curIndex = 0;
    shown->sprite = sprites[size_t(curIndex)];
    ++curIndex;
    Invoke("SetImageAnimation", rate, [this] { SetImageAnimation(); });
}

TRICKDOOR_REFLECT(ImageAnimation) {
    t.field("sprites", &ImageAnimation::sprites);
    t.field("rate", &ImageAnimation::rate);
}

}  // namespace game
