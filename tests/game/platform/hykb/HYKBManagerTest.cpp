// The HYKB services without a server: key-service messages, tokens, the device-id file, Init, and
// what each kind of answer does (answers handed in; tests/services/live asks the real services).
#include <gtest/gtest.h>
#include "engine/io/Log.h"

#include <filesystem>
#include <fstream>

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/io/Http.h"
#include "game/platform/hykb/HYKBManager.h"
#include "tests/game/core/GameFixture.h"
#include "tests/game/platform/hykb/HYKBFixture.h"

namespace game::test {
namespace {

class HYKBManagerTest : public GameFixture {
protected:
    HYKBManager* make() {
        HYKBManager* kb = world().createObject("HYKBManager")->AddComponent<HYKBManager>();
        engine().log.setEnabled(true);  // its creation follows its isDebug, off here
        return kb;
    }
    static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(HYKBManagerTest, KeyMessagesAndTokens) {
    EXPECT_EQ(HYKBManager::GetKeyCodeTip(engine().log, "100"), "兑换成功");
    EXPECT_EQ(HYKBManager::GetKeyCodeTip(engine().log, "112"), "112");
    EXPECT_EQ(HYKBManager::GetKeyCodeTip(engine().log, "116"), "设备号为空或格式错误");
    EXPECT_EQ(HYKBManager::GetKeyCodeTip(engine().log, "113"), "");
    EXPECT_TRUE(log().contains("------code:113 message"));
    EXPECT_EQ(HYKBManager::MD5Str(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HYKBManager::MD5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(HYKBManagerTest, DeviceIdFileIsMadeOnceThenReadAndTheLastUtidLineWins) {
    HYKBManager* kb = make();
    const std::string id = kb->GetDeveiceId(true);
    ASSERT_FALSE(id.empty());
    std::ifstream in(kb->txtDir, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "utid:" + id);  // no line end
    EXPECT_EQ(make()->GetDeveiceId(true), id);

    write(kb->txtDir, "utid:1\nnoise\nutid:2");
    EXPECT_EQ(kb->GetDeveiceId(true), "2");
    write(kb->txtDir, "nothing here\n");
    EXPECT_EQ(kb->GetDeveiceId(true), "");
    write(kb->txtDir, "");
    EXPECT_EQ(kb->GetDeveiceId(true), "");
    EXPECT_TRUE(log().contains("读取失败"));

    std::filesystem::remove(kb->txtDir);
    EXPECT_FALSE(kb->GetDeveiceId(false).empty());  // without permission nothing is written
    EXPECT_FALSE(std::filesystem::exists(kb->txtDir));
}

TEST_F(HYKBManagerTest, AnUnreadableDeviceIdFileGivesAnEmptyIdAndAnErrorLine) {
    HYKBManager* kb = make();
    kb->SetFilePaths();
    std::filesystem::create_directories(kb->txtDir);  // a folder where the file should be
    EXPECT_EQ(kb->GetDeveiceId(true), "");
    EXPECT_TRUE(log().contains("the device-id file cannot be read"));
}

TEST_F(HYKBManagerTest, TablesTimeAndVersionParts) {
    EXPECT_EQ(HYKBManager::GetHYKBGameId(engine(), EGameType::TrickDoor), "29417");
    EXPECT_EQ(HYKBManager::GetHYKBGameSecure(engine(), EGameType::TrickDoor).size(), 32u);
    EXPECT_EQ(HYKBManager::GetHYKBGameSecure(engine(), EGameType::CloudHop), "");
    EXPECT_EQ(HYKBManager::GetHYKBGameSecure(engine(), EGameType::None), "");
    EXPECT_FALSE(HYKBManager::GetHYKBGameUrl(engine(), EGameType::TrickDoor).empty());
    EXPECT_EQ(HYKBManager::GetHYKBForumUrl(engine(), EGameType::MoleMail), "");

    HYKBManager* kb = make();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const long long expected = (long long)t + local.tm_gmtoff - 8 * 3600;
    EXPECT_NEAR(std::stoll(kb->GetTimeSpan()), expected, 2);
    kb->clockOffsetSeconds = -3600;
    EXPECT_NEAR(std::stoll(kb->GetTimeSpan()), expected - 3600, 2);

    struct Case {
        const char* version;
        std::optional<int> part;
    };
    for (const Case& c : std::vector<Case>{{"1.0.12", 12}, {"7", 7}, {"1.0.x", 0}, {"1.0.", 0}, {"1.0.99999999999", 0},
                                           {"", std::nullopt}})
        EXPECT_EQ(HYKBManager::LastVersionPart(c.version), c.part) << c.version;
}

class HYKBAnswerTest : public HYKBFixture {
protected:
    static eng::HttpResponse answer(std::string body, int status = 200) { return {status, std::move(body), ""}; }
    static eng::HttpResponse noAnswer() { return {0, "", "Couldn't connect to server"}; }
    static std::string version(const std::string& code, const std::string& force, const std::string& last) {
        return "{\"code\":\"" + code + "\",\"result\":{\"msg\":\"\",\"download_url\":\"\",\"force_update\":\"" + force +
               "\",\"tiptxt\":\"\",\"last_client_version\":\"" + last + "\"}}";
    }
};

// What each version answer does to the launcher interface, with the line that says why.
TEST_F(HYKBAnswerTest, VersionAnswersKeepTheInterfaceOnlyForANewerVersion) {
    struct Case {
        const char* name;
        eng::HttpResponse response;
        int curVersion;
        bool staysUp;
        const char* line;  // expected in the log
        const char* absent;  // not expected
    };
    const std::string lower = "版本比较低，需要弹窗", higher = "当前版本比较高,不需要弹窗";
    const Case cases[] = {
        {"newer on the service", answer(version("100", "1", "1.0.12")), 11, true, lower.c_str(), higher.c_str()},
        {"same version", answer(version("100", "1", "1.0.12")), 12, false, higher.c_str(), lower.c_str()},
        {"no update flagged", answer(version("100", "-1", "1.0.12")), 11, false, "解析成功 : 100", lower.c_str()},
        {"refused", answer(version("104", "1", "1.0.12")), 11, false, "解析成功 : 104", lower.c_str()},
        {"not a number", answer(version("100", "1", "1.0.beta")), 0, false, higher.c_str(), lower.c_str()},
        {"no version", answer(version("100", "1", "")), 0, false, "解析成功 : 100", higher.c_str()},
        {"without result", answer("{\"code\":\"100\"}"), 0, false, "result 解析失败", lower.c_str()},
        {"result of numbers", answer("{\"code\":\"100\",\"result\":{\"force_update\":1}}"), 0, false, "result 解析失败",
         lower.c_str()},
        {"garbled", answer("<html>busy</html>", 502), 0, false, "解析失败", "解析成功"},
        {"code of another kind", answer("{\"code\":100}"), 0, false, "解析失败", "解析成功"},
        {"no answer", noAnswer(), 0, false, "no answer from the version service", "解析成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uiRoot->SetActive(true);
        logicFinished = 0;
        log().clear();
        main->curVersion = c.curVersion;
        kb->OnCheckUpdateAnswer(c.response);
        EXPECT_EQ(uiShown(), c.staysUp);
        EXPECT_EQ(logicFinished, c.staysUp ? 0 : 1);
        EXPECT_EQ(kb->updateAvailable, c.staysUp);
        EXPECT_TRUE(log().contains(c.line)) << ::testing::PrintToString(log().lines());
        EXPECT_FALSE(log().contains(c.absent));
    }
}

TEST_F(HYKBAnswerTest, OnlyAKeyAnswerOfCode100RunsTheSuccessCallback) {
    int granted = 0;
    kb->useActivityKeySuccessCallBack = [&granted] { ++granted; };
    struct Case {
        const char* name;
        eng::HttpResponse response;
        const char* code;  // lastKeyCode after it
        bool grants;
        const char* errorLine;  // nullptr: none
    };
    const Case cases[] = {
        {"success", answer("{\"code\":\"100\",\"msg\":\"兑换成功\"}"), "100", true, nullptr},
        {"used", answer("{\"code\":\"108\",\"msg\":\"礼包码已被使用\"}"), "108", false, nullptr},
        {"without msg", answer("{\"code\":\"107\"}"), "107", false, nullptr},
        {"success as a number", answer("{\"code\":100,\"msg\":\"\"}"), "", false, "cannot be read"},
        {"garbled", answer("{\"code\":\"100\""), "", false, "cannot be read"},
        {"an array", answer("[\"100\"]"), "", false, "cannot be read"},
        {"no answer", noAnswer(), "", false, "no answer from the key service"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        granted = 0;
        kb->lastKeyCode = "unset";
        log().clear();
        kb->OnActivityKeyAnswer(c.response);
        EXPECT_EQ(granted, c.grants ? 1 : 0);
        EXPECT_EQ(kb->lastKeyCode, c.code);
        if (c.errorLine) {
            EXPECT_TRUE(log().contains(c.errorLine));
        } else {
            EXPECT_FALSE(log().contains("[error]"));
        }
        EXPECT_TRUE(uiShown());  // a key answer never touches the launcher interface
    }
}

TEST_F(HYKBAnswerTest, InitOnceHidesTheInterfaceOfflineAndAsksTheVersionOnlyInEditorMode) {
    engine().platform.setNetworkOverride(eng::NetworkOverride::Offline);
    kb->Init();
    EXPECT_FALSE(uiShown());
    EXPECT_EQ(logicFinished, 1);
    EXPECT_TRUE(log().contains("当前设备无网络，直接进游戏"));
    EXPECT_FALSE(kb->isInit);  // still not initialised: a later Init may try again

    uiRoot->SetActive(true);
    engine().platform.setNetworkOverride(eng::NetworkOverride::Online);
    kb->Init();
    EXPECT_TRUE(kb->isInit);
    EXPECT_EQ(kb->pendingCheckUpdate(), 0u);  // as on a device: no request, the interface stays
    EXPECT_TRUE(uiShown());

    HYKBManager* editor = world().createObject("Editor")->AddComponent<HYKBManager>();
    engine().log.setEnabled(true);
    editor->editorMode = true;
    editor->checkUpdateUrl = "https://127.0.0.1:1/hykb/gave/api/ApiGameActionV2.php";
    editor->Init();
    EXPECT_NE(editor->pendingCheckUpdate(), 0u);
    const uint64_t first = editor->pendingCheckUpdate();
    editor->Init();
    EXPECT_EQ(editor->pendingCheckUpdate(), first);
}

}  // namespace
}  // namespace game::test
