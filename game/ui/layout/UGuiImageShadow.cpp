#include "game/ui/layout/UGuiImageShadow.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace game {

void UGuiImageShadow::Start() {
    curImage.reset(GetComponent<eng::UIImage>());
    InitShadow();
}

void UGuiImageShadow::InitShadow() {
    eng::UIImage* image = curImage.get();
    // Calling this again while a shadow exists changes nothing, so a second copy is never stacked
    // on it.
    if (!image || shadowImage.get()) return;
    eng::Transform* parent = transform().parent();
    eng::GameObject* shadow = world().createObject(gameObject().name() + "_shadow", parent);
    auto* rect = shadow->AddComponent<eng::RectTransform>();
    // The anchored position copied later means the same place only with equal anchors and pivot.
    if (auto* own = GetComponent<eng::RectTransform>()) {
        rect->anchorMin = own->anchorMin;
        rect->anchorMax = own->anchorMax;
        rect->pivot = own->pivot;
        rect->sizeDelta = own->sizeDelta;
    }
    auto* copy = shadow->AddComponent<eng::UIImage>();
    copy->sprite = image->shownSprite();
    copy->type = image->type;
    copy->border = image->border;
    copy->fillAmount = image->fillAmount;
    copy->fillOrigin = image->fillOrigin;
    copy->preserveAspect = image->preserveAspect;
    copy->color = shadowColor;
    copy->raycastTarget = false;  // the image itself takes the touches
    shadowImage.reset(copy);
    UpdateShadow();
    shadow->transform().setAsFirstSibling();
}

void UGuiImageShadow::LateUpdate() { UpdateShadow(); }

void UGuiImageShadow::UpdateShadow() {
    eng::UIImage* shadow = shadowImage.get();
    if (!shadow) return;
    eng::Transform& from = transform();
    eng::Transform& to = shadow->transform();
    if (auto* own = GetComponent<eng::RectTransform>())
        if (auto* rect = shadow->GetComponent<eng::RectTransform>())
            rect->anchoredPosition = own->anchoredPosition + glm::vec2(offset);
    // Positions are computed from the image's own, not from the shadow's last one, so the offset
    // does not add up over the frames. An image anchored at (100, 50) gives (103, 53) with the
    // default offset.
    glm::vec3 local = from.localPosition();
    local.z += offset.z;
    to.setLocalPosition(local);
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
}

void UGuiImageShadow::OnDestroy() {
    engine().log.info("Script was destroyed");
    if (eng::UIImage* shadow = shadowImage.get()) eng::GameObject::Destroy(&shadow->gameObject());
}

TRICKDOOR_REFLECT(UGuiImageShadow) {
    t.field("offset", &UGuiImageShadow::offset);
    t.field("shadowColor", &UGuiImageShadow::shadowColor);
}

}  // namespace game
