/*
 * Turns pointer callbacks into a button's look and its onClick event. The callbacks set pressed_
 * and hovered_, and refreshLook derives tint and sprite from them and from IsInteractable. A click
 * and a direct call to Press share one path with the same check.
 */
#include "engine/ui/UIButton.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"

namespace eng {

TRICKDOOR_REFLECT(UIButton) {
    t.field("interactable", &UIButton::interactable);
    t.field("onClick", &UIButton::onClick);
    t.field("normalColor", &UIButton::normalColor);
    t.field("pressedColor", &UIButton::pressedColor);
    t.field("disabledColor", &UIButton::disabledColor);
    t.field("pressedSprite", &UIButton::pressedSprite);
    t.field("targetGraphic", &UIButton::targetGraphic);
    t.operation("Press", &UIButton::Press);
}

bool UIButton::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableOf(gameObject());
}

UIGraphic* UIButton::graphic() const {
    if (UIGraphic* g = targetGraphic.get()) return g;
    return GetComponent<UIGraphic>();
}

void UIButton::refreshLook() {
    UIGraphic* g = graphic();
    if (!g) return;
    const bool on = IsInteractable();
    // Disabled wins over pressed.
    g->setTint(!on ? disabledColor : isPressed() ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<UIImage*>(g)) image->setSpriteOverride(on && isPressed() ? std::string_view(pressedSprite) : std::string_view());
}

void UIButton::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void UIButton::Awake() { refreshLook(); }
// Polls each update because a canvas group above or a public field can change without notifying
// the button.
void UIButton::Update() { refreshLook(); }

void UIButton::OnDisable() {
    // A disabled component gets no pointer events, so the release would be missed and the button
    // would look pressed when enabled again.
    pressed_ = hovered_ = false;
    if (UIGraphic* g = graphic()) {
        g->setTint(disabledColor);
        if (auto* image = dynamic_cast<UIImage*>(g)) image->setSpriteOverride({});
    }
}

void UIButton::OnPointerDown(const PointerEventData&) {
    // A press begun while not interactable stays unpressed even if the button is enabled before
    // the release.
    pressed_ = IsInteractable();
    hovered_ = true;
    refreshLook();
}

void UIButton::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshLook();
}

void UIButton::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    refreshLook();
}

void UIButton::OnPointerExit(const PointerEventData&) {
    // pressed_ is kept, so dragging back onto the button restores the pressed look.
    hovered_ = false;
    refreshLook();
}

void UIButton::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace eng
