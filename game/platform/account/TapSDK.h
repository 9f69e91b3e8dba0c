#pragma once
// The Tap account adapter: takes the Tap ids from the configuration and switches its
// anti-addiction part on. The Tap login itself runs from the login panel (FcmPanel), which this
// build shows after start-up when one is assigned.
#include <string>

#include "engine/scene/Handle.h"
#include "game/core/Singleton.h"

namespace game {

class FcmPanel;
class TapFcm;

class TapSDK : public Singleton<TapSDK> {
public:
    std::string clientId;
    std::string clientToken;  // a credential: never logged or shown
    std::string serverUrl;
    eng::Handle<TapFcm> tapFcm;
    std::string characterId;  // nothing sets it: the gift-code client falls back to the install id
    eng::Handle<FcmPanel> loginPanel;  // optional: shown at the end of InitTap

    void Awake() override;

    void InitTap();
    void InitId();
    void InitSDK();
    void CheckLogin();
    void Login();
    void GouHuoTest();
    void InitConnect();
    void SetEntryVisable(bool visible);
    void Logout();
};

}  // namespace game
