#pragma once
// Makes control buttons dead or alive again while they stay visible.
#include "engine/scene/Component.h"

namespace game {

class EventCtrlBtn : public eng::Component {
public:
    void EnableJumpBtn(bool isEnable);
    void EnableLeftBtn(bool isEnable);
    void EnableRightBtn(bool isEnable);
    void EnableAllCtrlBtn(bool isEnable);
};

}  // namespace game
