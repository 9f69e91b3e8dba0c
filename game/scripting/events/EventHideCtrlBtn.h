#pragma once
// Hides or shows the jump, left and right buttons of the in-game panel.
#include "engine/scene/Component.h"

namespace game {

class EventHideCtrlBtn : public eng::Component {
public:
    void ShowCtrlBtn();
    // Hidden buttons let go too, so no movement stays held.
    void HideCtrlBtn();
};

}  // namespace game
