#include "game/platform/ads/ConsentGate.h"

#include "engine/host/EngineContext.h"
#include "engine/io/Preferences.h"
#include "game/core/UConst.h"
#include "game/ui/privacy/PrivacyUI.h"

namespace game::ConsentGate {

bool NotNeeded(eng::EngineContext& engine, EChannelType channel, EGameType title, bool haveDialog) {
    if (channel == EChannelType::GooglePlay || channel == EChannelType::TapIO) return true;
    if (title == kConsentFreeTitle && (channel == EChannelType::HYKB || channel == EChannelType::Game4399)) return true;
    if (engine.prefs.getInt(UConst::Key_Show_Privacy, 0) > 0) return true;
    return !haveDialog;
}

void Agree(eng::EngineContext& engine, const std::function<void()>& onAgreed) {
    engine.prefs.setInt(UConst::Key_Show_Privacy, 1);
    if (onAgreed) onAgreed();
}

void Ask(PrivacyUI& dialog, eng::EngineContext& engine, std::function<void()> onAgreed,
         std::function<void()> onRefused) {
    eng::EngineContext* context = &engine;
    dialog.ShowPrivacyUI("同意", "拒绝", [context, onAgreed = std::move(onAgreed)] { Agree(*context, onAgreed); },
                         [onRefused = std::move(onRefused)] {
                             if (onRefused) onRefused();
                         });
}

}  // namespace game::ConsentGate
