/*
 * Builds the refusal box on the UI manager's one-button box and quits through the engine's
 * platform.
 */
#include "game/platform/account/FcmRefusal.h"

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "game/ui/framework/UIManager.h"

namespace game::FcmRefusal {

void Show(eng::World& world, const std::string& tip, std::function<void()> onOk) {
    UIManager::Instance(world)->ShowOneBtnBox(kText + tip, kButton, [onOk = std::move(onOk)] {
        if (onOk) onOk();
    });
}

void ShowAndQuit(eng::World& world, const std::string& tip) {
    // Captures the engine alone, so the button needs nothing from the panel or component that
    // asked.
    Show(world, tip, [engine = &world.engine()] { Quit(*engine); });
}

void Quit(eng::EngineContext& engine) { engine.platform.quit(); }

}  // namespace game::FcmRefusal
