#pragma once
// A button: a click (press and release on it) runs onClick, unless it is not interactable (its
// own flag or a canvas group above it). Its graphic is tinted while pressed and while disabled,
// and shows pressedSprite while pressed when one is set.
#include <string>

#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class UIGraphic;

class UIButton : public Component, public IPointerHandler {
public:
    bool interactable = true;
    VoidEvent onClick;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;
    Handle<UIGraphic> targetGraphic;  // the graphic on the same object when unset

    bool IsInteractable() const;
    bool isPressed() const { return pressed_ && hovered_; }
    // Runs onClick as a click would (when interactable).
    void Press();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

private:
    void refreshLook();
    UIGraphic* graphic() const;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace eng
