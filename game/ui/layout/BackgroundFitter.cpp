#include "game/ui/layout/BackgroundFitter.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/framework/UIManager.h"

namespace game {

void BackgroundFitter::Start() {
    if (!m_painting) m_painting.reset(GetComponent<eng::RectTransform>());
    if (!m_painting) return;
    m_uiCanvasRect.reset(UIManager::Instance(world())->GetRectTransform());
    if (!m_uiCanvasRect)
        if (eng::GameObject* canvas = world().findObject("UIRootCanvas"))
            m_uiCanvasRect.reset(canvas->GetComponent<eng::RectTransform>());
    if (!m_uiCanvasRect) return;
    m_image.reset(m_painting->GetComponent<eng::UIImage>());
    SetImageSize();
}

void BackgroundFitter::SetImageSize(const std::string& _sprite) {
    eng::UIImage* image = m_image.get();
    eng::RectTransform* canvas = m_uiCanvasRect.get();
    eng::RectTransform* painting = m_painting.get();
    if (!image || !canvas || !painting) return;
    if (!_sprite.empty()) image->sprite = _sprite;
    // The fit below reads the painting's size, so it must first get the new picture's proportions.
    image->SetNativeSize();
    const glm::vec2 p = painting->size();
    const glm::vec2 c = canvas->size();
    if (p.x <= 0 || p.y <= 0 || c.x <= 0 || c.y <= 0) return;  // no picture to fit
    // Relatively wider than a landscape canvas: the height is fitted and the sides overhang. A
    // 2000x1000 picture on 1600x900 becomes 1800x900, 100 units over on each side.
    if (c.x > c.y && p.x / p.y > c.x / c.y) {
        painting->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        painting->pivot = {0.5f, 0.5f};
        painting->setSize({p.x * c.y / p.y, c.y});
    } else if (c.x > c.y) {
        // Pinned to the top edge, so the extra height hangs below: 1600x1200 on 1600x900 loses its
        // lowest 300 units.
        painting->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        painting->pivot = {0.5f, 1.0f};
        painting->anchoredPosition = {0, 0};
        painting->setSize({c.x, p.y * c.x / p.x});
    } else {
        painting->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        painting->pivot = {0.5f, 0.5f};
        painting->setSize({c.x, p.y * c.x / p.x});
    }
}

TRICKDOOR_REFLECT(BackgroundFitter) {
    t.field("m_uiCanvasRect", &BackgroundFitter::m_uiCanvasRect);
    t.field("m_painting", &BackgroundFitter::m_painting);
    t.field("m_image", &BackgroundFitter::m_image);
}

}  // namespace game
