#include "game/ui/framework/Toast.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"

namespace game::NBToast {

void Toast::ShowToast(eng::EngineContext& ctx, const std::string& toastMsg, bool /*isLong*/) { ctx.platform.showToast(toastMsg); }

}  // namespace game::NBToast
