#pragma once
// The HYKB union anti-addiction adapter: starts the service with the game's HYKB id and keeps the
// user id of a success; failures 2003 and 2005 end in the refusal box, which quits.
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/platform/account/IdentityServices.h"

namespace game {

class UnionFcmListenerProxy;

class HykbSDK : public Singleton<HykbSDK> {
public:
    std::string kbUserId;  // empty until the service reports a success

    void Awake() override;
    void Update() override;

    void InitSDK();
    void DoExitGame();
    void ExitGame();

    // The service's reports, on the main thread (the listener brings them here).
    void OnSucceed(const KbUser* user);
    void OnFailed(int code, const std::string& message);

    static bool Refuses(int code) { return code == 2003 || code == 2005; }

private:
    std::shared_ptr<UnionFcmListenerProxy> listener_;
};

}  // namespace game
