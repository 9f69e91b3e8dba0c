#include "game/core/LevelReload.h"

#include "engine/host/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/io/Log.h"
#include "engine/scene/Loader.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"

namespace game {

bool reloadCurrentLevel(eng::EngineContext& engine) {
    GameCtrl* gc = GameCtrl::Instance(engine.world);
    Level* level = gc->curLevel.get();
    if (!level) {
        engine.log.error("F5: no level is loaded");
        return false;
    }
    const std::string name = level->gameObject().name();
    // Forget the parsed files, so the level and its prefabs come from disk again.
    engine.loader.clearCache();
    gc->ReplayCurLevel(EPanelType::Play);
    engine.log.info("F5: reloaded " + name);
    return true;
}

void reloadLevelOnF5(eng::EngineContext& engine) {
    if (engine.input.getKeyDown(eng::Key::F5)) reloadCurrentLevel(engine);
}

}  // namespace game
