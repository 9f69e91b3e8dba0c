#include "game/core/GameCtrl.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Loader.h"
#include "game/core/Level.h"
#include "game/core/UConst.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/player/Character.h"
#include "game/player/TweenAlpha.h"
#include "game/services/ESoundType.h"
#include "game/services/SoundManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/PausePanel.h"
#include "game/ui/panels/PlayPanel.h"
#include "game/ui/panels/ResultPanel.h"
#include "game/ui/panels/SettingPanel.h"
#include "game/ui/panels/StartPanel.h"
#include "game/ui/panels/TipPanel.h"

namespace game {

namespace {

// Fills the first {0} and the first {1}: "max : {0} levelid:{1}" with 3 and 4 gives "max : 3
// levelid:4". A pattern without a placeholder comes back unchanged.
std::string format2(std::string pattern, const std::string& a, const std::string& b) {
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, a);
    if (auto at = pattern.find("{1}"); at != std::string::npos) pattern.replace(at, 3, b);
    return pattern;
}

}  // namespace

// The position in this list decides the id, counted from 1: Level_Easy is 1 and Level_FreeLunch is
// 50. Saved progress is such an id, so inserting or moving a name changes which levels a saved
// number opens; adding at the end does not. Each name also forms the resource path and the text
// keys.
const std::vector<std::string>& GameCtrl::LevelNames() {
    static const std::vector<std::string> names{
        "Level_Easy",         "Level_MoveReverse",   "Level_OpenOnStart",  "Level_PushKey",       "Level_MoveBug",
        "Level_NoColliderDoor", "Level_CameraRotZ",  "Level_TrapKey",      "Level_DragPlatform",  "Level_BigCamera",
        "Level_SmallCamera",  "Level_ClickKey",      "Level_Delay10Seconds", "Level_mirror",      "Level_5Keys",
        "Level_DoorCloseing", "Level_TapBoard",      "Level_BtnHide",      "Level_WallMove",      "Level_People",
        "Level_ClickLock",    "Level_shock",         "Level_Fly",          "Level_Jump",          "Level_MoveKey",
        "Level_TwoJump",      "Level_FindWay",       "Level_LoseGravity",  "Level_Mute",          "Level_KnockDoor",
        "Level_ClickJump",    "Level_MoveDoor",      "Level_ThreeDoor",    "Level_Light",         "Level_TwoWallMove",
        "Level_LeftDoor",     "Level_NextLevel",     "Level_WrongBtn",     "Level_FourKey",       "Level_JumpKey",
        "Level_MoreFire",     "Level_TrapDoor",      "Level_BadBtn",       "Level_OneKey",        "Level_Mask",
        "Level_WallMove2",    "Level_AlphaCharacter", "Level_TrapKey2",    "Level_MoveUpPlatform", "Level_FreeLunch",
    };
    return names;
}

void GameCtrl::Start() {
    Init();
    ShowUI();
}

void GameCtrl::Init() {
    InitLevelDatas();
    InitMaxLevel();
    if (Character* c = curCharacter.get()) {
        defaultMoveSpeed = c->RunSpeed;
        defaultJumpPower = c->JumpPower;
    } else {
        engine().log.error("GameCtrl: curCharacter is not set");
    }
}

void GameCtrl::InitLevelDatas() {
    levelDatas.clear();
    tempId = 1;
    // CreateLevelData raises tempId itself, so the loop hands out 1, 2, 3 and so on without
    // counting here.
    for (const std::string& name : LevelNames()) levelDatas.push_back(CreateLevelData(tempId, name));
}

LevelData GameCtrl::CreateLevelData(int id, const std::string& prefabName) {
    Localization* loc = Localization::Instance(world());
    LevelData data;
    data.id = id;
    data.prefabName = prefabName;
    data.tip = loc->GetString(prefabName + "_Tip");
    data.desc = loc->GetString(prefabName + "_Desc");
    engine().log.info("data.tip " + data.tip + "  data.desc " + data.desc);
    ++tempId;
    return data;
}

std::optional<LevelData> GameCtrl::GetLevelData(int id) const {
    std::optional<LevelData> found;
    for (const LevelData& d : levelDatas)
        if (d.id == id) found = d;
    return found;
}

void GameCtrl::InitMaxLevel() { curMaxLevelId = engine().prefs.getInt(UConst::KEY_MAX_LEVEL, 0); }

void GameCtrl::UpdateMaxLevelId(int levelId) {
    engine().log.info(format2("max : {0} levelid:{1}", std::to_string(curMaxLevelId), std::to_string(levelId)));
    if (curMaxLevelId >= levelId) {
        engine().log.info("不用更新 max level id ");
        return;
    }
    curMaxLevelId = levelId;
    engine().prefs.setInt(UConst::KEY_MAX_LEVEL, curMaxLevelId);
    engine().log.info("最大通关关卡ID更新 " + std::to_string(levelId));
}

// Opens the levels up to the highest one won, plus the next: with progress 4, level 5 is open and
// level 6 is not.
bool GameCtrl::IsLevelOpen(int levelId) const { return curMaxLevelId + 1 >= levelId; }

void GameCtrl::ShowUI() {
    if (StartPanel* p = startPanel.get()) p->Show();
    ChangeGameState(EGameState::GamePrepare);
    SoundManager::Instance(world())->PlayMusic(ToString(ESoundType::MianMusic), true, 0.2f);
}

void GameCtrl::ShowPlayPanel(EPanelType panelType) {
    // Hides only the panel the player came from; Start and Play have nothing to hide here. The
    // play panel and the Play state follow in each case.
    switch (panelType) {
        case EPanelType::Pause:
            if (PausePanel* p = pausePanel.get()) p->CallHide();
            break;
        case EPanelType::Result:
            if (ResultPanel* p = resultPanel.get()) p->Hide();
            break;
        case EPanelType::Level:
            if (LevelPanel* p = levelPanel.get()) p->Hide();
            break;
        case EPanelType::Start:
        case EPanelType::Play:
            break;
    }
    if (PlayPanel* p = playPanel.get()) p->Show();
    ChangeGameState(EGameState::Play);
}

void GameCtrl::ChangeGameState(EGameState gs) {
    if (gs == gameState) return;
    engine().log.info(format2("游戏状态切换 <{0}> 切换成<{1}>", ToString(gameState), ToString(gs)));
    gameState = gs;
}

void GameCtrl::GameOver(bool result) {
    // With the defaults curCD 2 and adCD 3, the first two game overs count down to 0, the third
    // shows an ad and sets 3 again, three more pass, and the seventh shows the next. Wins and
    // losses count alike.
    if (curCD <= 0) {
        curCD = adCD;
        SDKManagerV2::Instance(world())->ShowInterAd();
    } else {
        --curCD;
    }
    gameResult = result;
    if (result) UpdateMaxLevelId(curLevelId);
    SoundManager::Instance(world())->PlayAudio(ToString(result ? ESoundType::Win : ESoundType::Spine), false, 1.0f);
    if (ResultPanel* p = resultPanel.get()) p->Show();
    if (PlayPanel* p = playPanel.get()) p->Hide();
    if (PausePanel* p = pausePanel.get(); p && p->IsShow()) p->Hide();
}

void GameCtrl::LoadLevel(int levelId, LoadLevelCallBack callBack) {
    curLevelId = levelId;
    curLevelData = GetLevelData(levelId);
    if (!curLevelData) {
        engine().log.error("GameCtrl: no level with id " + std::to_string(levelId) + " in the catalogue");
        return;
    }
    if (curLevelData->prefabName == "Level_Template") {
        engine().log.info("开发中，敬请期待。。");
        return;
    }
    SDKManagerV2* ads = SDKManagerV2::Instance(world());
    ads->LoadInterAd();
    ads->LoadRewardVideo();

    ReleaseCurLevel();

    const std::string resource = "Level/" + curLevelData->prefabName;
    eng::GameObject* root = engine().loader.instantiate(resource);
    if (!root) {
        engine().log.error("GameCtrl: cannot load the level " + resource);
        return;
    }
    Level* level = root->GetComponent<Level>();
    if (!level) {
        engine().log.error("GameCtrl: " + resource + " has no Level component on its root");
        eng::GameObject::Destroy(root);
        return;
    }
    curLevel.reset(level);
    level->Init(*curLevelData);

    root->transform().setPosition(glm::vec3(0.0f));
    root->SetActive(true);

    if (Character* c = curCharacter.get()) {
        c->transform().setPosition(level->GetStartPos());
        c->transform().setLocalScale(glm::vec3(level->defaultUnitSize));
        c->gameObject().SetActive(true);
        engine().log.info("show cur character ");
    }
    if (callBack) callBack();
    if (TipPanel* t = tipPanel.get()) t->isGetTip = false;
}

void GameCtrl::ReleaseCurLevel() {
    engine().log.info("release cur level ");
    if (Character* c = curCharacter.get()) {
        c->gameObject().SetActive(false);
        // Level scripting may have parented the character to a level object: keep it out of the
        // level's destruction.
        c->transform().setParent(nullptr);
    }
    Level* level = curLevel.get();
    if (!level) return;
    // A level that hid the control buttons and was left without a result (a replay chain, a
    // level started over it) must not hand the next level a panel without buttons.
    if (PlayPanel* p = playPanel.get())
        for (const auto* button : {&p->leftBtn, &p->rightBtn, &p->jumpBtn})
            if (ButtonPress* b = button->get()) b->gameObject().SetActive(true);
    level->OnRelease();
    eng::GameObject& root = level->gameObject();
    // Destruction waits for the end of the frame; the old level's delayed calls and routines end now,
    // so none of them can reach the next level.
    for (eng::Component* c : root.GetComponentsInChildren<eng::Component>(true)) {
        c->CancelInvoke();
        c->StopAllCoroutines();
    }
    eng::GameObject::Destroy(&root);
    curLevel.reset();
}

void GameCtrl::ReplayCurLevel(EPanelType panelType) {
    // Ends this component's own pending delayed calls, so none left from the previous attempt
    // fires into the new one.
    CancelInvoke();
    // Loading finishes within this call, so the panel shown next already has the new level behind
    // it.
    LoadLevel(curLevelId);
    ShowPlayPanel(panelType);
}

// These names are the keys by which data sets the fields, so renaming one here means renaming it
// there. The ad counters are among them, which makes their values in the header mere defaults.
// Running state such as gameState, curLevel and curMaxLevelId is left out, because the code fills
// it in itself.
TRICKDOOR_REFLECT(GameCtrl) {
    t.field("adCD", &GameCtrl::adCD);
    t.field("curCD", &GameCtrl::curCD);
    t.field("settingPanel", &GameCtrl::settingPanel);
    t.field("startPanel", &GameCtrl::startPanel);
    t.field("levelPanel", &GameCtrl::levelPanel);
    t.field("playPanel", &GameCtrl::playPanel);
    t.field("resultPanel", &GameCtrl::resultPanel);
    t.field("pausePanel", &GameCtrl::pausePanel);
    t.field("tipPanel", &GameCtrl::tipPanel);
    t.field("defaultCameraPos", &GameCtrl::defaultCameraPos);
    t.field("cameraFollowRoot", &GameCtrl::cameraFollowRoot);
    t.field("curCharacter", &GameCtrl::curCharacter);
    t.field("characterAlpha", &GameCtrl::characterAlpha);
}

}  // namespace game
