#include "game/core/LogoPanel.h"
#include "engine/host/EngineContext.h"

#include "engine/host/SceneManager.h"
#include "engine/reflect/Reflect.h"

namespace game {

void LogoPanel::Start() { Invoke("LoadGameScene", logoDurTime, [this] { LoadGameScene(); }); }

void LogoPanel::LoadGameScene() { engine().scenes.loadScene(NextScene); }

TRICKDOOR_REFLECT(LogoPanel) {
    t.field("logoDurTime", &LogoPanel::logoDurTime);
    t.field("NextScene", &LogoPanel::NextScene);
    t.operation("LoadGameScene", &LogoPanel::LoadGameScene);
}

}  // namespace game
