#include <algorithm>
#include "engine/host/EngineContext.h"
#include <cstdlib>
#include <cctype>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Loader.h"
#include "engine/time/Clock.h"
#include "game/GameRunner.h"
#include "game/core/GameCtrl.h"
#include "game/core/LoadingPanel.h"
#include "game/player/Character.h"
#include "game/core/LogoPanel.h"
#include "game/core/Main.h"
#include "game/core/UConst.h"
#include "game/platform/ads/TopOnSDK.h"
#include "game/ui/framework/MessageBoxUI.h"
#include "game/ui/privacy/PrivacyUI.h"
#include "game/ui/framework/UIManager.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {
namespace {

class MainTest : public UIFrameworkFixture {
protected:
    // The root as the main scene makes it: fields from the scene, then creation; start runs with
    // the next frame.
    Main* createMain(EChannelType sceneChannel = EChannelType::None) {
        eng::GameObject* o = world().createObject("Main");
        o->SetActive(false);
        Main* main = o->AddComponent<Main>();
        main->isDebug = true;  // keeps the log on for the captures below
        main->channelType = sceneChannel;
        o->SetActive(true);
        return main;
    }
    static bool digitsOnly(const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    }
    std::string storedUtid() const { return engine().prefs.getString(UConst::Key_UTID, ""); }
};

// The root's debug flag decides the log in a debug build only; a release build's log stays as it
// was (off, unless --log or TRICKDOOR_LOG=on opened it).
TEST_F(MainTest, DebugFlagDecidesTheLogOnlyInADebugBuild) {
    struct Case {
        bool isDebug, before, after;
    };
#ifdef NDEBUG
    const Case cases[] = {{true, false, false}, {false, true, true}};
#else
    const Case cases[] = {{true, false, true}, {false, true, false}};
#endif
    const char* saved = std::getenv("TRICKDOOR_LOG");
    const std::string restore = saved ? saved : "";
    ::unsetenv("TRICKDOOR_LOG");
    for (const Case& c : cases) {
        engine().log.setEnabled(c.before);
        eng::GameObject* o = world().createObject("Main");
        o->SetActive(false);
        o->AddComponent<Main>()->isDebug = c.isDebug;
        o->SetActive(true);
        EXPECT_EQ(engine().log.enabled(), c.after) << "isDebug " << c.isDebug;
        engine().world.clear();
    }
    if (saved) ::setenv("TRICKDOOR_LOG", restore.c_str(), 1);
    engine().log.setEnabled(true);
}

TEST_F(MainTest, InstallIdIsMadeOnceAndReusedAtTheNextStart) {
    engine().platform.setNetworkOverride(eng::NetworkOverride::Online);
    Main* first = createMain();
    frame();
    const std::string id = first->utid;
    EXPECT_TRUE(digitsOnly(id)) << id;
    EXPECT_GE(id.size(), 14u);
    EXPECT_LE(id.size(), 16u);
    EXPECT_EQ(storedUtid(), id);
    EXPECT_TRUE(log().contains("utid : " + id));
    EXPECT_TRUE(log().contains("当前毫秒时间戳："));

    engine().world.clear();
    log().clear();
    Main* second = createMain();
    frame();
    EXPECT_EQ(second->utid, id);
    EXPECT_FALSE(log().contains("当前毫秒时间戳："));
}

TEST_F(MainTest, ResetUtidReplacesTheStoredId) {
    engine().prefs.setString(UConst::Key_UTID, "1");
    Main* main = createMain();
    main->InitUtid();
    ASSERT_EQ(main->utid, "1");
    main->ResetUtid();
    EXPECT_NE(main->utid, "1");
    EXPECT_TRUE(digitsOnly(main->utid));
    EXPECT_EQ(storedUtid(), main->utid);
}

TEST_F(MainTest, InstallIdStartsWithTheLocalMillisecondClock) {
    const long long before = Main::LocalMilliseconds();
    Main* main = createMain();
    main->InitUtid();
    const long long after = Main::LocalMilliseconds();
    // Cuts off as many leading digits as the clock value has and drops the rest of the id. The two
    // clock readings around InitUtid() then bound the result.
    const std::string ms = main->utid.substr(0, std::to_string(before).size());
    EXPECT_GE(std::stoll(ms), before);
    EXPECT_LE(std::stoll(ms), after);
}

struct ChannelCase {
    const char* reported;
    EChannelType scene;
    EChannelType expected;
};

TEST_F(MainTest, ChannelIsTheMemberNamedExactlyByTheDeviceSide) {
    const ChannelCase cases[] = {
        {"TapIO", EChannelType::None, EChannelType::TapIO},
        {"tapio", EChannelType::HYKB, EChannelType::None},
        {"HYKB", EChannelType::None, EChannelType::HYKB},
        {"DYOffical", EChannelType::None, EChannelType::DYOffical},
        {"AppleStore", EChannelType::None, EChannelType::None},  // never reported by the device
        {"", EChannelType::Game4399, EChannelType::Game4399},    // nothing reported: the scene's value stays
    };
    for (const ChannelCase& c : cases) {
        engine().world.clear();
        engine().platform.setChannel(c.reported);
        Main* main = createMain(c.scene);
        EXPECT_EQ(main->channelType, c.expected) << c.reported;
    }
    EXPECT_TRUE(log().contains("cur channel TapIO"));
}

TEST_F(MainTest, CreationLogsTheBuildAndAsksForThirtyFrames) {
    engine().platform.setChannel("CoolApk");
    createMain();
    EXPECT_TRUE(log().contains("当前游戏：None 当前渠道：None"));  // the scene's values, before the channel is read
    EXPECT_EQ(engine().time.targetFrameRate(), 30);
}

struct NoNetworkCase {
    const char* language;
    const std::string* text;
    const std::string* button;
};

TEST_F(MainTest, WithoutNetworkAOneButtonBoxInTheSystemLanguageQuits) {
    const NoNetworkCase cases[] = {
        {"French", &Main::kNoNetworkTextEN, &Main::kNoNetworkBtnEN},
        {"English", &Main::kNoNetworkTextEN, &Main::kNoNetworkBtnEN},
        {"Chinese", &Main::kNoNetworkTextCN, &Main::kNoNetworkBtnCN},
        {"ChineseSimplified", &Main::kNoNetworkTextCN, &Main::kNoNetworkBtnCN},
        {"ChineseTraditional", &Main::kNoNetworkTextCN, &Main::kNoNetworkBtnCN},
    };
    EXPECT_EQ(Main::kNoNetworkTextCN, "网络连接失败,请检查网络后重试!!!");
    EXPECT_EQ(Main::kNoNetworkTextEN, "Network connection failed,Please check the network and try again!");
    for (const NoNetworkCase& c : cases) {
        engine().platform.reset();
        engine().platform.setHeadless(true);
        engine().platform.setNetworkOverride(eng::NetworkOverride::Offline);
        engine().platform.setLanguageOverride(c.language);
        Main* main = createMain();
        frame();
        ASSERT_TRUE(box->IsShow()) << c.language;
        EXPECT_EQ(box->contentText->text, *c.text) << c.language;
        EXPECT_EQ(box->okText->text, *c.button) << c.language;
        EXPECT_FALSE(box->cancelButton->gameObject().activeSelf()) << c.language;
        EXPECT_FALSE(engine().platform.quitRequested());
        box->okButton->Press();
        EXPECT_TRUE(engine().platform.quitRequested()) << c.language;
        eng::GameObject::Destroy(&main->gameObject());
        frame();
    }
}

TEST_F(MainTest, OnlineStartShowsNoBoxAndKeepsTheScreenAwakeUntilQuit) {
    engine().platform.setNetworkOverride(eng::NetworkOverride::Online);
    Main* main = createMain();
    frame();
    EXPECT_FALSE(box->IsShow());
    EXPECT_TRUE(engine().platform.screenKeptOn());
    EXPECT_TRUE(log().contains("main start"));
    eng::GameObject::Destroy(&main->gameObject());
    frame();
    EXPECT_FALSE(engine().platform.screenKeptOn());
}

TEST_F(MainTest, PrivacyPagesFollowTheChannel) {
    Main* main = createMain();
    struct Case { EChannelType channel; const std::string& url; };
    const Case cases[] = {
        {EChannelType::GooglePlay, UConst::PrivacyUrl_Google(engine())},
        {EChannelType::AppleStore, UConst::PrivacyUrl_Google(engine())},
        {EChannelType::HYKB, UConst::PrivacyUrl(engine())},
        {EChannelType::None, UConst::PrivacyUrl(engine())},
    };
    for (const Case& c : cases) {
        main->channelType = c.channel;
        main->OpenPrivacy();
        EXPECT_EQ(engine().platform.lastOpenedUrl(), c.url) << ToString(c.channel);
    }
    EXPECT_NE(UConst::PrivacyUrl(engine()), UConst::PrivacyUrl_Google(engine()));
    main->OpenPrivacyTarnGame();
    EXPECT_EQ(engine().platform.lastOpenedUrl(), UConst::PrivacyUrl_TarnGame(engine()));
    main->OpenUserAgreementTarnGame();
    EXPECT_EQ(engine().platform.lastOpenedUrl(), UConst::UserAgreementUrl_TarnGame(engine()));
}

// The scene files as shipped: every type, field and reference they name must resolve.
class SceneFilesTest : public MainSceneFixture {};

TEST_F(SceneFilesTest, MainSceneLoadsWithoutProblemsAndWiresItsManagers) {
    std::vector<eng::LoadProblem> problems;
    eng::GameObject* root = engine().loader.instantiate("Scene/Main", nullptr, &problems);
    ASSERT_NE(root, nullptr);
    for (const auto& p : problems) ADD_FAILURE() << p.text();
    engine().frame.run(0.02f);

    UIManager* ui = UIManager::Instance(world());
    ASSERT_NE(ui->messageBoxUI.get(), nullptr);
    ASSERT_NE(ui->loadingPanel.get(), nullptr);
    ASSERT_NE(ui->rootCanvas.get(), nullptr);
    EXPECT_EQ(ui->canvasScaler->referenceResolution, glm::vec2(1920, 1080));
    EXPECT_NE(Main::Instance(world())->utid, "");
    EXPECT_EQ(GameCtrl::Instance(world())->LevelDatas().size(), 50u);
    EXPECT_NE(GameCtrl::Instance(world())->curCharacter.get(), nullptr);

    // A fly tip clones its view under the canvas and draws it over everything.
    ui->ShowFlyTip("hello", 2);
    EXPECT_EQ(engine().world.findAll<MessageTipUI>().size(), 2u);  // the template and one view
}

// The main scene as a channel's build starts it: the consent question comes before the ad and
// platform layer wherever the channel calls for it, and the answer is kept.
TEST_F(SceneFilesTest, AChannelBuildAsksForConsentOnItsFirstRunBeforeTheAdLayerStarts) {
    struct Case {
        const char* channel;  // as the device side reports it; "" on the desktop's own build
        int stored;           // "showPrivacy" before the start
        bool asked;
    };
    const Case cases[] = {
        {"", 0, false},           // the desktop's own build is published through no store
        {"GooglePlay", 0, false},
        {"TapIO", 0, false},
        {"HYKB", 0, true},
        {"TapTap", 0, true},
        {"CoolApk", 1, false},    // agreed at an earlier start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        world().clear();
        engine().platform.setChannel(c.channel);
        engine().prefs.setInt(UConst::Key_Show_Privacy, c.stored);
        ASSERT_NE(engine().loader.instantiate("Scene/Main"), nullptr);
        engine().frame.run(0.02f);
        PrivacyUI* dialog = world().findFirst<PrivacyUI>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(world().findAll<TopOnSDK>(true).size(), 1u);
        eng::GameObject* topOn = &world().findAll<TopOnSDK>(true).front()->gameObject();
        EXPECT_EQ(dialog->IsShow(), c.asked);
        EXPECT_EQ(topOn->activeSelf(), !c.asked) << "the ad layer waits for the answer";
        if (!c.asked) continue;
        EXPECT_EQ(dialog->okText->text, "同意");
        EXPECT_EQ(dialog->cancelText->text, "拒绝");
        dialog->okButton->Press();
        EXPECT_FALSE(dialog->IsShow());
        EXPECT_EQ(engine().prefs.getInt(UConst::Key_Show_Privacy, 0), 1);
        EXPECT_TRUE(topOn->activeSelf());
        EXPECT_FALSE(engine().platform.quitRequested());
    }
}

TEST_F(SceneFilesTest, RefusingConsentQuitsAndAsksAgainAtTheNextStart) {
    engine().platform.setChannel("HYKB");
    for (int start = 0; start < 2; ++start) {
        world().clear();
        engine().platform.reset();
        engine().platform.setHeadless(true);
        engine().platform.setNetworkOverride(eng::NetworkOverride::Online);
        engine().platform.setChannel("HYKB");
        ASSERT_NE(engine().loader.instantiate("Scene/Main"), nullptr);
        engine().frame.run(0.02f);
        PrivacyUI* dialog = world().findFirst<PrivacyUI>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsShow()) << "start " << start;
        dialog->cancelButton->Press();
        EXPECT_TRUE(engine().platform.quitRequested());
        EXPECT_EQ(engine().prefs.getInt(UConst::Key_Show_Privacy, 0), 0);
        ASSERT_EQ(world().findAll<TopOnSDK>(true).size(), 1u);
        EXPECT_FALSE(world().findAll<TopOnSDK>(true).front()->gameObject().activeSelf());
    }
}

TEST_F(SceneFilesTest, LauncherShowsTheLogoThenLoadsTheMainScene) {
    std::vector<eng::LoadProblem> problems;
    ASSERT_TRUE(engine().scenes.loadScene("Launcher"));
    LogoPanel* logo = engine().world.findFirst<LogoPanel>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->NextScene, "Main");
    const int frames = int(logo->logoDurTime / 0.02f) + 3;
    for (int i = 0; i < frames; ++i) {
        engine().scenes.setFrameRunning(true);
        engine().frame.run(0.02f);
        engine().scenes.setFrameRunning(false);
        engine().scenes.runPending();
    }
    EXPECT_EQ(engine().scenes.activeSceneName(), "Main");
    EXPECT_EQ(engine().world.findFirst<LogoPanel>(), nullptr);
    EXPECT_NE(engine().world.findFirst<Main>(), nullptr);
}

TEST_F(SceneFilesTest, HeadlessRunStartsTheLevelBeforeItsFirstFrameAndCallsBackEveryFrame) {
    eng::CommandLine cl = eng::CommandLine::parse({"--headless", "--level", "Level_Easy", "--frames", "5"});
    std::vector<int> frames;
    std::vector<EGameState> states;
    const int code = runHeadless(engine(), cl, [&](int frame) {
        frames.push_back(frame);
        states.push_back(GameCtrl::Instance(world())->GameState());
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), EGameState::Play);
    EXPECT_TRUE(log().contains("--level: Level_Easy"));
}

TEST_F(SceneFilesTest, HeadlessRunEndsWhenTheGameQuits) {
    eng::CommandLine cl = eng::CommandLine::parse({"--headless", "--offline"});
    int frames = 0;
    // Offline the start-up box's only button quits.
    runHeadless(engine(), cl, [&](int frame) {
        ++frames;
        if (frame == 2) UIManager::Instance(world())->messageBoxUI->OnOKBtnClick();
    });
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace game::test
