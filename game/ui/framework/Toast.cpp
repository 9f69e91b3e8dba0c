#include "game/ui/framework/Toast.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"

namespace game::NBToast {

void Toast::ShowToast(const std::string& toastMsg, bool /*isLong*/) { eng::engine().platform.showToast(toastMsg); }

}  // namespace game::NBToast
