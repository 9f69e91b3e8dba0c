// The anti-addiction adapters on the simulated identity services: what each result does, that
// every report reaches the game on the main thread, and the refusal box that quits.
#include <gtest/gtest.h>
#include "engine/io/Log.h"

#include <thread>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/platform/account/FcmPanel.h"
#include "game/platform/account/FcmRefusal.h"
#include "game/platform/account/HykbSDK.h"
#include "game/platform/account/RealNameScreen.h"
#include "game/platform/account/SimulatedIdentityService.h"
#include "game/platform/account/TapFcm.h"
#include "game/platform/account/TapSDK.h"
#include "game/ui/framework/MessageBoxUI.h"
#include "tests/game/platform/giftcode/GiftCodeFixture.h"

namespace game::test {
namespace {

// The box text expected on a refusal: the Hykb adapter shows it bare, the Tap adapter appends its
// reason.
const std::string kBoxText = "\n\n防沉迷认证失败\n无法进入游戏\n\n";

// Reports from a thread of its own, as an outside SDK may, and notes the thread.
class ThreadedHykb : public IUnionFcmSdk {
public:
    int code = 2003;
    std::string gameId;
    int orientation = -1;
    void Init(const std::string& id, int ori, std::shared_ptr<IUnionFcmListener> listener) override {
        gameId = id;
        orientation = ori;
        // The listener and the code are captured by value, and the join makes the report complete
        // before Init returns, so the tests need no waiting.
        std::thread([listener, c = code] { listener->OnFailed(c, "from another thread"); }).join();
    }
};

class AccountTest : public GiftCodeFixture {
protected:
    void SetUp() override {
        GiftCodeFixture::SetUp();
        engine().platform.reset();
        SimulatedIdentityService::SetAnswerOverride(engine(), "");
        IdentityServicesHost::install(world(), nullptr, nullptr);
        box = engine().loader.instantiate("Prefab/UI/MessageBoxUI", &ui->transform())->GetComponent<MessageBoxUI>();
        ui->messageBoxUI = box;
        sdk = engine().loader.instantiate("Prefab/SDKManagerV2")->GetComponent<SDKManagerV2>();
        sdk->TopOn = false;
        fcmPanel = engine().loader.instantiate("Prefab/UI/FcmPanel", &ui->transform())->GetComponent<FcmPanel>();
        hykb = sdk->hykbSDK.get() ? dynamic_cast<HykbSDK*>(sdk->hykbSDK.get()) : nullptr;
        tap = sdk->tapSDK.get() ? dynamic_cast<TapSDK*>(sdk->tapSDK.get()) : nullptr;
        engine().frame.run(0.02f);
    }
    void TearDown() override {
        SimulatedIdentityService::SetAnswerOverride(engine(), "");
        IdentityServicesHost::install(world(), nullptr, nullptr);
        GiftCodeFixture::TearDown();
        engine().platform.reset();
    }
    // The answer the simulated services give, then start-up through the SDK manager's flags.
    void startHykb(const std::string& answer) {
        SimulatedIdentityService::SetAnswerOverride(engine(), answer);
        sdk->UseChannelBuild(EChannelType::HYKB);
        sdk->InitSdk();
        IdentityServicesHost::install(world(), nullptr, nullptr);  // joins the service's reporting thread
        engine().frame.run(0.02f);
    }
    bool boxShown() const { return box->IsShow(); }
    std::string boxText() const { return box->contentText->text; }

    MessageBoxUI* box = nullptr;
    SDKManagerV2* sdk = nullptr;
    FcmPanel* fcmPanel = nullptr;
    HykbSDK* hykb = nullptr;
    TapSDK* tap = nullptr;
};

TEST_F(AccountTest, TheHykbFlagStartsTheServiceWithTheGameIdAndOrientation) {
    ASSERT_TRUE(hykb && tap);
    auto threaded = std::make_shared<ThreadedHykb>();
    threaded->code = 2004;
    // The test keeps its own share of the service, so it can read what Init was given after the
    // host has used it.
    IdentityServicesHost::install(world(), threaded, nullptr);
    // The channel build turns HYKB on and leaves TapTap off; InitSdk then starts the service.
    sdk->UseChannelBuild(EChannelType::HYKB);
    EXPECT_TRUE(sdk->HYKB);
    EXPECT_FALSE(sdk->TapTap);
    sdk->InitSdk();
    EXPECT_TRUE(hykb->gameObject().activeSelf());
    EXPECT_TRUE(log().contains("[info] INIT FCM SDK-------------------"));
    EXPECT_EQ(threaded->gameId, sdk->SdkData().hykbGameId);
    EXPECT_EQ(threaded->orientation, sdk->SdkData().appOri);
    EXPECT_FALSE(log().contains("adapter is not assigned"));
}

TEST_F(AccountTest, HykbReportsFromAnotherThreadReachTheGameOnTheMainThreadInItsNextFrame) {
    auto threaded = std::make_shared<ThreadedHykb>();
    IdentityServicesHost::install(world(), threaded, nullptr);
    sdk->HYKB = true;
    // The reporting thread has already been joined when InitSdk returns, so the silence checked
    // next comes from the hand-over to the main thread, not from a slow report.
    sdk->InitSdk();
    // The report is in; the game has not heard of it yet.
    EXPECT_FALSE(log().contains("OnFailed"));
    EXPECT_FALSE(boxShown());
    engine().frame.run(0.02f);
    EXPECT_TRUE(log().contains("[info] OnFailed------------------code-2003   message from another thread"));
    EXPECT_TRUE(boxShown());
}

TEST_F(AccountTest, HykbFailuresRefuseOnlyFor2003And2005AndTheBoxQuits) {
    struct Case {
        std::string answer;
        bool refused;
    };
    for (const Case& c : std::vector<Case>{{"2003", true}, {"2005", true}, {"2004", false}, {"2001", false}}) {
        SCOPED_TRACE(c.answer);
        // Box, quit request and log are cleared for each case; otherwise the refusals of 2003 and
        // 2005 would still show when 2004 and 2001 are checked.
        box->Hide();
        engine().platform.reset();
        log().clear();
        startHykb(c.answer);
        EXPECT_TRUE(log().contains("[info] OnFailed------------------code-" + c.answer + "   message "));
        EXPECT_EQ(boxShown(), c.refused);
        // Refusing goes in two stages: this line and the box come first, and only the press of the
        // ok button logs the second line and requests the quit.
        EXPECT_EQ(log().contains("[info] do exit game"), c.refused);
        if (!c.refused) continue;
        EXPECT_EQ(boxText(), kBoxText);
        EXPECT_EQ(box->okText->text, "确定");
        EXPECT_FALSE(box->CancelShown());
        EXPECT_FALSE(engine().platform.quitRequested());
        box->okButton->Press();
        EXPECT_TRUE(log().contains("[info] do exit game do application quit ----------"));
        EXPECT_TRUE(engine().platform.quitRequested());
    }
}

TEST_F(AccountTest, AHykbSuccessKeepsTheUserIdAndOneWithoutARecordKeepsNothing) {
    startHykb("success");
    EXPECT_EQ(hykb->kbUserId, ServiceConfig::Get(engine()).fcmUserId);
    EXPECT_TRUE(log().contains("[info] kb user Id : " + hykb->kbUserId));
    EXPECT_TRUE(log().contains("[info] OnSucceed-------------------KbUser{userId=" + hykb->kbUserId));
    EXPECT_FALSE(boxShown());

    hykb->kbUserId = "earlier";
    log().clear();
    hykb->OnSucceed(nullptr);
    EXPECT_EQ(hykb->kbUserId, "earlier");
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(AccountTest, TheRealNameScreenOffersEveryHykbAnswerAndReportsTheChosenOne) {
    // With ask the service reports nothing by itself; it puts up a screen and waits for a button.
    startHykb("ask");
    RealNameScreen* screen = RealNameScreen::Current(world());
    ASSERT_NE(screen, nullptr);
    std::vector<int> codes;
    for (const auto& c : SimulatedIdentityService::HykbChoices()) codes.push_back(c.code);
    EXPECT_EQ(codes, (std::vector<int>{0, 2003, 2005, 2004, 2001}));
    // The buttons stand for the codes above in the same order, 0 being success, so index 1 below
    // is 2003.
    ASSERT_EQ(screen->options().size(), codes.size());
    EXPECT_FALSE(boxShown());  // nothing happens until the tester answers
    screen->button(1)->Press();  // 2003
    engine().frame.run(0.02f);
    EXPECT_EQ(RealNameScreen::Current(world()), nullptr);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(boxText(), kBoxText);
}

TEST_F(AccountTest, InitTapCopiesTheIdsLogsWithoutTheTokenAndShowsTheLoginPanel) {
    // The panel is a prefab of its own, made by the fixture, so the adapter is given it before
    // InitSdk runs.
    tap->loginPanel = fcmPanel;
    sdk->UseChannelBuild(EChannelType::TapTap);
    EXPECT_TRUE(sdk->TapTap);
    sdk->InitSdk();
    const SDKDataV2& data = sdk->SdkData();
    EXPECT_EQ(tap->clientId, data.tapClientId);
    EXPECT_EQ(tap->clientToken, data.tapClientToken);
    EXPECT_EQ(tap->serverUrl, data.tapServerUrl);
    ASSERT_NE(tap->tapFcm.get(), nullptr);
    EXPECT_TRUE(tap->tapFcm->gameObject().activeInHierarchy());
    EXPECT_TRUE(tap->tapFcm->tapLogin);
    EXPECT_TRUE(tap->characterId.empty());
    const auto& lines = log().lines();
    const auto first = std::find(lines.begin(), lines.end(), "[info] Init Tap --------------1");
    ASSERT_NE(first, lines.end());
    // Makes sure two more lines follow the first one, since they are read through first + 1 and
    // first + 2 below.
    ASSERT_GE(lines.end() - first, 3);
    EXPECT_EQ(*(first + 1), "[info] cid: " + data.tapClientId + "  使用Tap快速认证:True");
    EXPECT_EQ(*(first + 2), "[info] Init Tap --------------2");
    EXPECT_TRUE(fcmPanel->IsShow());
    // The log may carry the client id but not the token, so every captured line is searched for
    // it.
    for (const std::string& line : lines) EXPECT_EQ(line.find(data.tapClientToken), std::string::npos) << line;
}

TEST_F(AccountTest, EveryTapResultDoesWhatItsRowSays) {
    struct Case {
        int code;
        std::vector<std::string> lines;  // after "code : " and "errorMsg : "
        std::optional<std::string> boxTip;
        bool hidesPanel = false;
        bool newInstallId = false;
    };
    const std::vector<Case> cases{
        {500, {"AntiAddiction： 玩家登录后判断当前玩家可以进行游戏", "已实名，可进入游戏"}, std::nullopt, true},
        {1000, {"AntiAddiction： 退出账号   ", "退出账号"}, "退出账号"},
        {1001, {"AntiAddiction： 点击切换账号按钮", "点击切换账号按钮"}, std::nullopt, false, true},
        {1030, {"AntiAddiction： 未成年玩家当前无法进行游戏", "未成年玩家当前无法进行游戏"}, "未成年玩家当前无法进行游戏"},
        {1050, {}, "用户无可玩时长"},
        {1200, {}, "数据请求失败"},
        {9002, {"AntiAddiction： 实名过程中点击了关闭实名窗", "实名过程中点击了关闭实名窗"}, "实名过程中点击了关闭实名窗"},
        {1100, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        box->Hide();
        engine().platform.reset();
        fcmPanel->Show();
        const std::string utidBefore = main->utid;
        SimulatedIdentityService::SetAnswerOverride(engine(), std::to_string(c.code));
        log().clear();
        fcmPanel->tapLoginBtn->Press();  // InitSDK: ids, the check, the login
        IdentityServicesHost::install(world(), nullptr, nullptr);
        engine().frame.run(0.02f);
        std::vector<std::string> expected{"[info] 初始化防沉迷"};
        std::vector<std::string> got;
        for (const std::string& line : log().lines())
            if (line.rfind("[info] simulated", 0) != 0 && line.rfind("[info] toast", 0) != 0 && line.rfind("[info] 当前毫秒", 0) != 0 &&
                line.rfind("[info] utid", 0) != 0)
                got.push_back(line);
        expected.push_back("[info] code : " + std::to_string(c.code));
        expected.push_back("[info] errorMsg : " + SimulatedIdentityService::ChoiceFor(SimulatedIdentityService::TapChoices(), c.code).message);
        for (const std::string& l : c.lines) expected.push_back("[info] " + l);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(boxShown(), c.boxTip.has_value());
        if (c.boxTip) {
            EXPECT_EQ(boxText(), kBoxText + *c.boxTip);
            box->okButton->Press();
            EXPECT_TRUE(engine().platform.quitRequested());
        }
        EXPECT_EQ(fcmPanel->IsShow(), !c.hidesPanel);
        if (c.code == 500) {
            ASSERT_TRUE(engine().platform.currentToast());
            EXPECT_EQ(engine().platform.currentToast()->text, "已实名，可进入游戏");
        }
        EXPECT_EQ(main->utid != utidBefore, c.newInstallId);
    }
}

TEST_F(AccountTest, TheTapRefusalOfTheAdapterAppendsItsReason) {
    // Called directly, with no service report in between, so the box is up at once and no frame is
    // run.
    tap->tapFcm->DoExitGame("用户无可玩时长");
    EXPECT_EQ(boxText(), kBoxText + "用户无可玩时长");
    box->okButton->Press();
    EXPECT_TRUE(engine().platform.quitRequested());
}

TEST(SimulatedIdentityServiceTest, AnswersAreAskSuccessOrACode) {
    using A = SimulatedIdentityService::Answer;
    eng::Log log;
    log.setEnabled(true);
    auto same = [](A a, A b) { return a.ask == b.ask && a.code == b.code; };
    EXPECT_TRUE(same(SimulatedIdentityService::ParseAnswer(log, "ask"), A{true, 0}));
    EXPECT_TRUE(same(SimulatedIdentityService::ParseAnswer(log, ""), A{true, 0}));
    EXPECT_TRUE(same(SimulatedIdentityService::ParseAnswer(log, "success"), A{false, 0}));
    EXPECT_TRUE(same(SimulatedIdentityService::ParseAnswer(log, "2003"), A{false, 2003}));
    eng::LogCapture capture(log);
    EXPECT_TRUE(same(SimulatedIdentityService::ParseAnswer(log, "20o3"), A{true, 0}));
    EXPECT_TRUE(capture.contains("fcm answer: \"20o3\" is not ask, success or a result code; asking instead"));
}

}  // namespace
}  // namespace game::test
