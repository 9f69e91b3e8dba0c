#pragma once
// The Tap login panel: its login button starts the Tap anti-addiction check, whose results come
// to OnFcmResult on the main thread. 500 lets the player in; the refusals end in the box that quits.
#include <memory>
#include <string>

#include "engine/scene/Handle.h"
#include "game/platform/account/ReportQueue.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
}  // namespace eng

namespace game {

class FcmPanel : public BasePanelUI {
public:
    eng::Handle<eng::UIButton> tapLoginBtn;
    std::string clientId;
    std::string clientToken;  // a credential: never logged or shown
    std::string serverUrl;

    static inline const std::string kAllowed = "已实名，可进入游戏";

    void BtnEvent() override;
    void Update() override;

    void InitSDK();
    void InitId();
    void InitFcm();
    void CheckLogin();
    void CallFcm(const std::string& uid);
    void Exit();
    void Login();
    void DoExitGame(const std::string& tip);

    // The Tap anti-addiction result handler (main thread).
    void OnFcmResult(int code, const std::string& errorMsg);

private:
    // The service may answer on any thread; its results wait here for the next frame.
    std::shared_ptr<ReportQueue> results_ = std::make_shared<ReportQueue>();
};

}  // namespace game
