#pragma once
// One fly-tip view: a short notice that slides along its tween and hides itself after a while.
// Views are cloned from a template and pooled by the UI root.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIImage;
class UIText;
}  // namespace eng

namespace game {

class MessageTipUI : public BasePanelUI {
public:
    eng::Handle<eng::UIImage> bgImage;  // designer's plate; code leaves it alone
    eng::Handle<eng::UIText> content;
    // The slide of tweenPos: the holder's anchored position from tweenFrom to tweenTo.
    glm::vec2 tweenFrom{0, 0};
    glm::vec2 tweenTo{0, 120};
    eng::TweenRef tweenPos;

    void ShowTip(const std::string& tip, BtnEventCallBack onHideCallBack, float _hideTime);
};

}  // namespace game
