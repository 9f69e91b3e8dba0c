#include "game/platform/account/TapSDK.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/platform/account/FcmPanel.h"
#include "game/platform/account/TapFcm.h"
#include "game/platform/ads/SDKManagerV2.h"

namespace game {


void TapSDK::Awake() { claimInstance(); }

void TapSDK::InitTap() {
    engine().log.info("Init Tap --------------1");
    InitId();
    if (TapFcm* fcm = tapFcm.get()) {
        fcm->gameObject().SetActive(true);
        fcm->setEnabled(true);
        fcm->InitFCM(clientId, true);
    } else {
        engine().log.error("TapSDK: no anti-addiction part assigned");
    }
    CheckLogin();
    engine().log.info("Init Tap --------------2");
    if (FcmPanel* panel = loginPanel.get()) panel->Show();
}

void TapSDK::InitId() {
    const SDKDataV2& data = SDKManagerV2::Instance(world())->SdkData();
    clientId = data.tapClientId;
    clientToken = data.tapClientToken;
    serverUrl = data.tapServerUrl;
}

// Loads the ids only; unlike InitTap it neither enables the TapFcm part nor shows the panel.
void TapSDK::InitSDK() { InitId(); }

// The asynchronous steps of the Tap login complete at once and change nothing.
void TapSDK::CheckLogin() {}
void TapSDK::Login() {}
void TapSDK::GouHuoTest() {}
void TapSDK::InitConnect() {}
void TapSDK::SetEntryVisable(bool) {}
void TapSDK::Logout() {}

TRICKDOOR_REFLECT(TapSDK) {
    t.field("tapFcm", &TapSDK::tapFcm);
    t.field("loginPanel", &TapSDK::loginPanel);
    t.operation("InitTap", &TapSDK::InitTap);
    t.operation("InitId", &TapSDK::InitId);
    t.operation("InitSDK", &TapSDK::InitSDK);
    t.operation("CheckLogin", &TapSDK::CheckLogin);
    t.operation("Login", &TapSDK::Login);
    t.operation("GouHuoTest", &TapSDK::GouHuoTest);
    t.operation("InitConnect", &TapSDK::InitConnect);
    t.operation("SetEntryVisable", &TapSDK::SetEntryVisable);
    t.operation("Logout", &TapSDK::Logout);
}

}  // namespace game
