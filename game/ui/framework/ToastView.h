#pragma once
// Draws the platform's current toast on the canvas: its plate is shown while a toast lasts.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class RectTransform;
class UIText;
}  // namespace eng

namespace game {

class ToastView : public eng::Component {
public:
    eng::Handle<eng::RectTransform> plate;  // switched on while a toast lasts
    eng::Handle<eng::UIText> label;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
