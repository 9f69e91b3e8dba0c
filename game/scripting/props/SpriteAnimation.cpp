/*
 * Start finds the renderer and shows the first picture; each step then schedules the next, until
 * the renderer is gone or the list is empty.
 */
#include "game/scripting/props/SpriteAnimation.h"

#include "engine/reflect/Reflect.h"

namespace game {

void SpriteAnimation::Start() {
    sr = GetComponent<eng::SpriteRenderer>();
    if (sr && !sprites.empty()) SetImageAnimation();
}

void SpriteAnimation::SetImageAnimation() {
    eng::SpriteRenderer* renderer = sr.get();
    if (!renderer || sprites.empty()) return;
    // With two sprites the index runs 0, 1, then 2 wraps to 0.
    if (curIndex < 0 || curIndex >= int(sprites.size())) curIndex = 0;
    renderer->setSprite(sprites[size_t(curIndex)]);
    ++curIndex;
    Invoke("SetImageAnimation", rate, [this] { SetImageAnimation(); });
}

TRICKDOOR_REFLECT(SpriteAnimation) {
    t.field("sprites", &SpriteAnimation::sprites);
    t.field("rate", &SpriteAnimation::rate);
}

}  // namespace game
