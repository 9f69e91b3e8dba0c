#include "game/ui/layout/UICanvasScaler.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

float UICanvasScaler::matchFor(glm::ivec2 screen, float rate) {
    const float w = float(screen.x), h = float(screen.y);
    if (w <= 0 || h <= 0 || w == h) return -1.0f;
    // At the default rate, 1080x2340 (2.17) gives 0 and 1536x2048 (1.33) gives 1; in landscape the
    // two results swap.
    if (h > w) return h / w >= rate ? 0.0f : 1.0f;
    return w / h >= rate ? 1.0f : 0.0f;
}

void UICanvasScaler::Start() { SetCanvasScaler(); }

void UICanvasScaler::Update() {
    if (engine().platform.screenSize() != appliedFor_) SetCanvasScaler();
}

void UICanvasScaler::SetCanvasScaler() {
    canvasScaler.reset(GetComponent<eng::CanvasScaler>());
    canvasRectTransform.reset(GetComponent<eng::RectTransform>());
    appliedFor_ = engine().platform.screenSize();
    eng::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) return;
    const float match = matchFor(appliedFor_, ScreenMiddleRate);
    if (match >= 0) scaler->matchWidthOrHeight = match;
}

float UICanvasScaler::CanvasWidth() const {
    if (const eng::RectTransform* rt = canvasRectTransform.get()) return rt->size().x;
    if (const eng::Canvas* c = GetComponent<eng::Canvas>()) return c->size().x;
    return 0;
}

float UICanvasScaler::CanvasHeight() const {
    if (const eng::RectTransform* rt = canvasRectTransform.get()) return rt->size().y;
    if (const eng::Canvas* c = GetComponent<eng::Canvas>()) return c->size().y;
    return 0;
}

TRICKDOOR_REFLECT(UICanvasScaler) { t.field("ScreenMiddleRate", &UICanvasScaler::ScreenMiddleRate); }

}  // namespace game
