#include "game/platform/account/FcmRefusal.h"

#include "engine/host/Platform.h"
#include "game/ui/framework/UIManager.h"

namespace game::FcmRefusal {

void Show(const std::string& tip, std::function<void()> onOk) {
    UIManager::Instance()->ShowOneBtnBox(kText + tip, kButton, [onOk = std::move(onOk)] {
        if (onOk) onOk();
    });
}

void Quit() { eng::Platform::quit(); }

}  // namespace game::FcmRefusal
