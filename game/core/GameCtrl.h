#pragma once
// Runs the game between the menus and the levels: the level catalogue, the player's progress,
// loading and releasing the current level, the game state and the end of a level.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "game/core/EGameState.h"
#include "game/core/EPanelType.h"
#include "game/core/LevelData.h"
#include "game/core/Singleton.h"

namespace game {

class Character;
class Level;
class LevelPanel;
class PausePanel;
class PlayPanel;
class ResultPanel;
class SettingPanel;
class StartPanel;
class TipPanel;
class TweenAlpha;

// Called once the level is in place.
using LoadLevelCallBack = std::function<void()>;

class GameCtrl : public Singleton<GameCtrl> {
public:
    int adCD = 3;   // game overs to let pass between two interstitials
    int curCD = 2;  // game overs left before the next interstitial
    EGameState gameState = EGameState::None;

    // Scene-set.
    eng::Handle<SettingPanel> settingPanel;
    eng::Handle<StartPanel> startPanel;
    eng::Handle<LevelPanel> levelPanel;
    eng::Handle<PlayPanel> playPanel;
    eng::Handle<ResultPanel> resultPanel;
    eng::Handle<PausePanel> pausePanel;
    eng::Handle<TipPanel> tipPanel;

    float defaultMoveSpeed = 0;  // captured in Init
    float defaultJumpPower = 0;  // captured in Init
    glm::vec3 defaultCameraPos{0, 0, -10};
    eng::Handle<eng::GameObject> cameraFollowRoot;  // point on the character a following camera tracks
    eng::Handle<Character> curCharacter;
    eng::Handle<TweenAlpha> characterAlpha;

    bool gameResult = false;
    std::optional<LevelData> curLevelData;  // the row last asked for
    eng::Handle<Level> curLevel;             // empty while no level is loaded
    int tempId = 0;
    int curMaxLevelId = 0;
    int curLevelId = 0;
    std::vector<LevelData> levelDatas;

    EGameState GameState() const { return gameState; }
    bool GameResult() const { return gameResult; }
    int CurMaxLevelId() const { return curMaxLevelId; }
    int CurLevelId() const { return curLevelId; }
    const std::vector<LevelData>& LevelDatas() const { return levelDatas; }

    void Start() override;

    void Init();
    void InitLevelDatas();
    LevelData CreateLevelData(int id, const std::string& prefabName);
    // The row with that id (the last one when several share it), or none.
    std::optional<LevelData> GetLevelData(int id) const;
    void InitMaxLevel();
    // Raises the stored progress; it never goes down.
    void UpdateMaxLevelId(int levelId);
    bool IsLevelOpen(int levelId) const;
    void ShowUI();
    void ShowPlayPanel(EPanelType panelType);
    void ChangeGameState(EGameState gs);
    void GameOver(bool result);
    void LoadLevel(int levelId, LoadLevelCallBack callBack = {});
    void ReleaseCurLevel();
    void ReplayCurLevel(EPanelType panelType);

    // The resource names of the catalogue, in id order.
    static const std::vector<std::string>& LevelNames();
};

}  // namespace game
