#pragma once
// A promotion message panel that can slide in from fromPos to toPos; nothing starts the slide.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
}  // namespace eng

namespace game {

class MessageAdsTweenUI : public BasePanelUI {
public:
    glm::vec2 fromPos{0, 0};
    glm::vec2 toPos{0, 0};
    eng::Handle<eng::UIButton> adsBtn;
    float tweenDuration = 0.5f;
    eng::TweenRef tweenPosition;  // from fromPos to toPos, kept paused

    void Init() override;
    void BtnEvent() override;
    void OnAdsBtnClick();
};

}  // namespace game
