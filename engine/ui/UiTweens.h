#pragma once
// Tweens of UI properties. Each ends quietly when its component is destroyed; they run on game
// time unless the caller asks for real time (setUpdate(true)), as panels shown during a pause do.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

inline TweenRef tweenAnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tween::vec2To(Handle<Component>(r), [r] { return r->anchoredPosition; },
                         [r](glm::vec2 v) { r->anchoredPosition = v; }, end, duration);
}

inline TweenRef tweenSizeDelta(RectTransform& rect, glm::vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tween::vec2To(Handle<Component>(r), [r] { return r->sizeDelta; }, [r](glm::vec2 v) { r->sizeDelta = v; }, end,
                         duration);
}

// Images and texts alike.
inline TweenRef tweenImageAlpha(UIGraphic& graphic, float end, float duration) {
    UIGraphic* g = &graphic;
    return Tween::floatTo(Handle<Component>(g), [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, end, duration);
}

inline TweenRef tweenGraphicColor(UIGraphic& graphic, glm::vec4 end, float duration) {
    UIGraphic* g = &graphic;
    return Tween::colorTo(Handle<Component>(g), [g] { return g->color; }, [g](glm::vec4 c) { g->color = c; }, end, duration);
}

inline TweenRef tweenCanvasGroupAlpha(CanvasGroup& group, float end, float duration) {
    CanvasGroup* c = &group;
    return Tween::floatTo(Handle<Component>(c), [c] { return c->alpha; }, [c](float a) { c->alpha = a; }, end, duration);
}

}  // namespace eng
