#include "game/ui/panels/LevelPanelItem.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

void LevelPanelItem::Init(int _levelId) {
    levelId = _levelId;
    GameCtrl& gc = *GameCtrl::Instance(world());
    // With 25 levels, 25 is still shown and 26 hides the button.
    if (levelId > int(gc.LevelDatas().size())) {
        gameObject().SetActive(false);
        return;
    }
    // The button may have been hidden by an earlier page, so it has to be switched on again.
    gameObject().SetActive(true);
    isLevelOpen = gc.IsLevelOpen(levelId);
    if (eng::UIImage* lock = lockImage.get()) lock->gameObject().SetActive(!isLevelOpen);
    if (eng::UIText* text = levelText.get()) {
        text->gameObject().SetActive(isLevelOpen);
        text->text = std::to_string(levelId);
    }
    if (eng::UIButton* button = levelBtn.get()) {
        // A button reused for another page must not hold two listeners.
        button->onClick.RemoveAllListeners();
        PanelUtil::OnClick(levelBtn, this, &LevelPanelItem::OnLevelBtnPress);
    }
}

void LevelPanelItem::OnLevelBtnPress() {
    PanelUtil::PlayButtonSound(world());
    engine().log.info("level btn press : " + std::to_string(levelId));
    if (!isLevelOpen) return;
    engine().log.info("进入游戏");
    eng::World* w = &world();
    GameCtrl::Instance(*w)->LoadLevel(levelId, [w] { GameCtrl::Instance(*w)->ShowPlayPanel(EPanelType::Level); });
}

TRICKDOOR_REFLECT(LevelPanelItem) {
    t.field("levelBtn", &LevelPanelItem::levelBtn);
    t.field("levelText", &LevelPanelItem::levelText);
    t.field("lockImage", &LevelPanelItem::lockImage);
    t.field("isLevelOpen", &LevelPanelItem::isLevelOpen);
    t.field("levelId", &LevelPanelItem::levelId);
    t.operation("OnLevelBtnPress", &LevelPanelItem::OnLevelBtnPress);
}

}  // namespace game
