// The HYKB client against the real local services over HTTPS (ctest starts them: services.start):
// the version check and every answer the key service gives, a service that is down and an answer
// that is not the key service's. Run alone, without TRICKDOOR_TEST_SERVICES, they are skipped.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/game/platform/hykb/HYKBFixture.h"

namespace game::test {
namespace {

class HYKBServicesTest : public HYKBFixture {
protected:
    void SetUp() override {
        HYKBFixture::SetUp();
        const char* dir = std::getenv("TRICKDOOR_TEST_SERVICES");
        int port = 0;
        if (dir && *dir) std::ifstream(std::string(dir) + "/port") >> port;
        if (port <= 0) GTEST_SKIP() << "no local services running (ctest starts them)";
        base = "https://127.0.0.1:" + std::to_string(port);
        ServiceConfig::Mutable(engine()).caFile = std::string(dir) + "/localhost.pem";
        kb->checkUpdateUrl = base + "/hykb/gave/api/ApiGameActionV2.php";
        kb->activityKeyUrl = base + "/hykb/admincdkey/codesapi.php";
    }
    // A device of its own for every redemption: the service lets each device redeem a key once.
    void newDevice() {
        static int serial = 0;
        kb->SetFilePaths();
        std::filesystem::create_directories(kb->fileDir);
        std::ofstream(kb->txtDir, std::ios::binary) << "utid:" << ::getpid() << "0" << ++serial << "0" << ::time(nullptr);
    }
    std::string redeem(const std::string& key, int& granted) {
        log().clear();
        kb->UseActivityKey(key, true, [&granted] { ++granted; });
        EXPECT_NE(kb->pendingActivityKey(), 0u);
        waitForAnswers();
        return kb->lastKeyCode;
    }
    std::string base;
};

TEST_F(HYKBServicesTest, TheVersionCheckIsAcceptedAndHidesTheInterfaceWhenNoUpdateIsFlagged) {
    kb->CheckUpdate();
    waitForAnswers();
    EXPECT_TRUE(log().contains("[info] 200"));
    EXPECT_TRUE(log().contains("解析成功 : 100")) << ::testing::PrintToString(log().lines());
    EXPECT_FALSE(uiShown());  // the service's answer flags no update ("-1")
    EXPECT_EQ(logicFinished, 1);
}

TEST_F(HYKBServicesTest, RefusedVersionChecksHideTheInterface) {
    struct Case {
        const char* name;
        EGameType title;
        int clockOffset;
        const char* code;
    };
    for (const Case& c : {Case{"unknown game", EGameType::CloudHop, 0, "104"},
                          Case{"clock an hour off", EGameType::TrickDoor, -3600, "101"}}) {
        SCOPED_TRACE(c.name);
        uiRoot->SetActive(true);
        log().clear();
        kb->gameType = c.title;
        kb->clockOffsetSeconds = c.clockOffset;
        kb->CheckUpdate();
        waitForAnswers();
        EXPECT_TRUE(log().contains(std::string("解析成功 : ") + c.code)) << ::testing::PrintToString(log().lines());
        EXPECT_FALSE(uiShown());
    }
}

// Every answer of the key service, each on a fresh device unless the case is about the device.
TEST_F(HYKBServicesTest, KeyRedemptionGrantsOnlyOnCode100AndGetsEveryRefusalsCode) {
    struct Case {
        const char* name;
        std::string key;
        const char* code;
        EGameType title = EGameType::TrickDoor;
        int clockOffset = 0;
        const char* deviceFile = nullptr;  // the device-id file's content instead of a fresh id
    };
    const Case cases[] = {
        {"valid, with spaces around", "  KBGIFT2024A \t", "100"},
        {"clock an hour off", "KBGIFT2024A", "101", EGameType::TrickDoor, -3600},
        {"bad format", "KB-1", "103"},
        {"under maintenance", "KBFIX000001", "105"},
        {"not open yet", "KBSOON00001", "106"},
        {"expired", "KBOLD000001", "107"},
        {"used", "KBUSED00001", "108"},
        {"a title without a secret", "KBGIFT2024A", "110", EGameType::CloudHop},
        {"empty", "   ", "111"},
        {"no such key", "KBNOSUCH0001", "115"},
        {"a device file without utid", "KBGIFT2024A", "116", EGameType::TrickDoor, 0, "lost\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kb->gameType = c.title;
        kb->clockOffsetSeconds = c.clockOffset;
        newDevice();
        if (c.deviceFile) std::ofstream(kb->txtDir, std::ios::binary) << c.deviceFile;
        int granted = 0;
        EXPECT_EQ(redeem(c.key, granted), c.code) << ::testing::PrintToString(log().lines());
        EXPECT_EQ(granted, std::string(c.code) == "100" ? 1 : 0);
        EXPECT_FALSE(HYKBManager::GetKeyCodeTip(engine().log, c.code).empty());
        EXPECT_FALSE(log().contains("[error]"));
    }
}

TEST_F(HYKBServicesTest, AKeyRedeemsOncePerDeviceAndTheSecretNeverReachesTheLog) {
    newDevice();
    int granted = 0;
    EXPECT_EQ(redeem("KBGIFT2024A", granted), "100");
    std::vector<std::string> lines = log().lines();
    EXPECT_EQ(redeem("KBGIFT2024A", granted), "108");
    EXPECT_EQ(granted, 1);
    for (const std::string& line : log().lines()) lines.push_back(line);
    const std::string secure = HYKBManager::GetHYKBGameSecure(engine(), EGameType::TrickDoor);
    ASSERT_FALSE(secure.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find(secure), std::string::npos) << line;
}

TEST_F(HYKBServicesTest, AServiceThatIsDownOrAnswersSomethingElseGrantsNothing) {
    // Nothing listens on port 1 of this machine.
    struct Case {
        const char* name;
        std::string url;
        const char* errorLine;
    };
    const Case cases[] = {
        {"service down", "https://127.0.0.1:1/hykb/admincdkey/codesapi.php", "no answer from the key service"},
        {"another service's answer", base + "/api/v1.0/cdk/game/submit-simple", "the key service's answer cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kb->activityKeyUrl = c.url;
        newDevice();
        int granted = 0;
        EXPECT_EQ(redeem("KBGIFT2024A", granted), "");
        EXPECT_EQ(granted, 0);
        EXPECT_TRUE(log().contains(c.errorLine)) << ::testing::PrintToString(log().lines());
    }
    // The version check with its service down lets the game go on.
    kb->checkUpdateUrl = "https://127.0.0.1:1/hykb/gave/api/ApiGameActionV2.php";
    kb->CheckUpdate();
    waitForAnswers();
    EXPECT_TRUE(log().contains("no answer from the version service"));
    EXPECT_FALSE(uiShown());
}

}  // namespace
}  // namespace game::test
