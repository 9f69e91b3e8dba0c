#include "game/platform/account/FcmPanel.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UIButton.h"
#include "game/core/Main.h"
#include "game/platform/account/FcmRefusal.h"
#include "game/platform/account/IdentityServices.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/ui/framework/Toast.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {


void FcmPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(tapLoginBtn, this, &FcmPanel::InitSDK);
}

void FcmPanel::Update() { results_->Drain(); }

void FcmPanel::InitSDK() {
    InitId();
    InitFcm();
    CheckLogin();
}

void FcmPanel::InitId() {
    const SDKDataV2& data = SDKManagerV2::Instance(world())->SdkData();
    clientId = data.tapClientId;
    clientToken = data.tapClientToken;
    serverUrl = data.tapServerUrl;
}

void FcmPanel::InitFcm() {
    engine().log.info("初始化防沉迷");
    // This build needs the Tap check: the service's results go to the handler.
    std::weak_ptr<ReportQueue> queue = results_;
    eng::Handle<FcmPanel> self(this);
    IdentityServicesHost::tap(world()).Start(clientId, [queue, self](int code, const std::string& errorMsg) {
        if (auto q = queue.lock())
            q->Post([self, code, errorMsg] {
                if (FcmPanel* p = self.get()) p->OnFcmResult(code, errorMsg);
            });
    });
}

void FcmPanel::CheckLogin() {}
void FcmPanel::CallFcm(const std::string&) {}
void FcmPanel::Exit() {}
void FcmPanel::Login() {}

void FcmPanel::DoExitGame(const std::string& tip) { FcmRefusal::ShowAndQuit(world(), tip); }

void FcmPanel::OnFcmResult(int code, const std::string& errorMsg) {
    engine().log.info("code : " + std::to_string(code));
    engine().log.info("errorMsg : " + errorMsg);
    switch (code) {
        case 500:
            engine().log.info("AntiAddiction： 玩家登录后判断当前玩家可以进行游戏");
            engine().log.info(kAllowed);
            NBToast::Toast::ShowToast(engine(), kAllowed);
            Hide();
            break;
        case 1000:
            engine().log.info("AntiAddiction： 退出账号   ");
            engine().log.info("退出账号");
            DoExitGame("退出账号");
            break;
        case 1001:
            engine().log.info("AntiAddiction： 点击切换账号按钮");
            engine().log.info("点击切换账号按钮");
            Main::Instance(world())->ResetUtid();
            break;
        case 1030:
            engine().log.info("AntiAddiction： 未成年玩家当前无法进行游戏");
            engine().log.info("未成年玩家当前无法进行游戏");
            DoExitGame("未成年玩家当前无法进行游戏");
            break;
        case 1050:
            DoExitGame("用户无可玩时长");
            break;
        case 1200:
            DoExitGame("数据请求失败");
            break;
        case 9002:
            engine().log.info("AntiAddiction： 实名过程中点击了关闭实名窗");
            engine().log.info("实名过程中点击了关闭实名窗");
            DoExitGame("实名过程中点击了关闭实名窗");
            break;
        default:
            break;
    }
}

TRICKDOOR_REFLECT(FcmPanel) {
    t.base<BasePanelUI>();
    t.field("tapLoginBtn", &FcmPanel::tapLoginBtn);
    t.operation("InitSDK", &FcmPanel::InitSDK);
    t.operation("Exit", &FcmPanel::Exit);
    t.operation("Login", &FcmPanel::Login);
    t.operation("DoExitGame", &FcmPanel::DoExitGame);
}

}  // namespace game
