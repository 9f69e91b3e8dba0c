#include "game/platform/account/TapFcm.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/platform/account/FcmRefusal.h"
#include "game/ui/localization/Localization.h"

namespace game {

void TapFcm::InitFCM(const std::string& cId, bool tap) {
    clientId = cId;
    tapLogin = tap;
    engine().log.info(Localization::Format(engine().log, "cid: {0}  使用Tap快速认证:{1}", {clientId, tapLogin ? "True" : "False"}));
}

void TapFcm::CallFcm(const std::string&, bool) {}

void TapFcm::Exit() {}

void TapFcm::DoExitGame(const std::string& tip) { FcmRefusal::ShowAndQuit(world(), tip); }

TRICKDOOR_REFLECT(TapFcm) {
    t.field("clientId", &TapFcm::clientId);
    t.field("tapLogin", &TapFcm::tapLogin);
    t.operation("Exit", &TapFcm::Exit);
    t.operation("DoExitGame", &TapFcm::DoExitGame);
}

}  // namespace game
