#include "game/platform/account/HykbSDK.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/platform/account/FcmRefusal.h"
#include "game/platform/account/UnionFcmListenerProxy.h"
#include "game/platform/ads/SDKManagerV2.h"

namespace game {


void HykbSDK::Awake() { claimInstance(); }

void HykbSDK::Update() {
    if (listener_) listener_->Deliver();
}

void HykbSDK::InitSDK() {
    engine().log.info("INIT FCM SDK-------------------");
    listener_ = std::make_shared<UnionFcmListenerProxy>(this);
    const SDKDataV2& data = SDKManagerV2::Instance(world())->SdkData();
    IdentityServicesHost::hykb(world()).Init(data.hykbGameId, data.appOri, listener_);
}

void HykbSDK::OnSucceed(const KbUser* user) {
    if (!user) return;  // nothing to keep
    kbUserId = user->userId;
    engine().log.info("kb user Id : " + kbUserId);
    engine().log.info("OnSucceed-------------------" + user->ToString());
}

void HykbSDK::OnFailed(int code, const std::string& message) {
    engine().log.info("OnFailed------------------code-" + std::to_string(code) + "   message " + message);
    if (Refuses(code)) DoExitGame();
}

void HykbSDK::DoExitGame() {
    engine().log.info("do exit game");
    eng::Handle<HykbSDK> self(this);
    FcmRefusal::Show(world(), "", [self, engine = &engine()] {
        if (HykbSDK* h = self.get()) h->ExitGame();
        else FcmRefusal::Quit(*engine);
    });
}

void HykbSDK::ExitGame() {
    engine().log.info("do exit game do application quit ----------");
    FcmRefusal::Quit(engine());
}

TRICKDOOR_REFLECT(HykbSDK) {
    t.operation("InitSDK", &HykbSDK::InitSDK);
    t.operation("DoExitGame", &HykbSDK::DoExitGame);
    t.operation("ExitGame", &HykbSDK::ExitGame);
}

}  // namespace game
