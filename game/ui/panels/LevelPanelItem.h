#pragma once
// One level button of the level select: the number when the level is open, the lock when not.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

namespace game {

class LevelPanelItem : public eng::Component {
public:
    eng::Handle<eng::UIButton> levelBtn;
    eng::Handle<eng::UIText> levelText;   // shown only when the level is open
    eng::Handle<eng::UIImage> lockImage;  // shown only when the level is locked
    bool isLevelOpen = false;
    int levelId = 0;  // 1-based

    // Sets the button up for level `_levelId`; a button beyond the catalogue hides itself.
    void Init(int _levelId);
    void OnLevelBtnPress();
};

}  // namespace game
