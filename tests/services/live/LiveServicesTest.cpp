// The game against the real local services over HTTPS (ctest starts them: services.start). Run
// alone, without TRICKDOOR_TEST_SERVICES naming the services' folder, these tests are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/io/Digest.h"
#include "tests/game/platform/giftcode/GiftCodeFixture.h"

namespace game::test {
namespace {

// Where the running services are: the folder holds their port and their certificate, and the
// address is always the local machine.
struct LiveServices {
    std::string folder;
    int port = 0;
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port); }
    std::string certificate() const { return folder + "/localhost.pem"; }
};

// Gives nothing when the variable is unset or empty, or when the port file yields no positive
// number. A file that can't be opened leaves the port at 0, so it ends the same way.
std::optional<LiveServices> liveServices() {
    const char* dir = std::getenv("TRICKDOOR_TEST_SERVICES");
    if (!dir || !*dir) return std::nullopt;
    LiveServices s{dir};
    std::ifstream(s.folder + "/port") >> s.port;
    if (s.port <= 0) return std::nullopt;
    return s;
}

class LiveServicesTest : public GiftCodeFixture {
protected:
    void SetUp() override {
        GiftCodeFixture::SetUp();
        const auto found = liveServices();
        if (!found) GTEST_SKIP() << "no local services running (ctest starts them)";
        live = *found;
        ServiceConfig& config = ServiceConfig::Mutable(engine());
        config.caFile = live.certificate();
        client->giftUrl = live.base() + "/api/v1.0/cdk/game/submit-simple";
        // Valid codes redeem once per player, and every test here is a new player.
        static int serial = 0;
        main->utid = "live" + std::to_string(::getpid()) + "x" + std::to_string(++serial);
        panel->Show(GiftCodeCallBack{});
    }
    LiveServices live;
};

TEST_F(LiveServicesTest, AValidCodeRedeemsWithItsLogLinesAndTheCallback) {
    std::optional<GCResponseData> granted;
    panel->Show([&granted](const GCResponseData& d) { granted = d; });
    // The spaces around the code are deliberate: it must still be redeemed as if typed without
    // them.
    enter("  TRICKDOOR2024 ");
    EXPECT_TRUE(loading->IsShow());
    waitForAnswer();
    EXPECT_FALSE(loading->IsShow());
    ASSERT_TRUE(granted) << ::testing::PrintToString(log().lines());
    ASSERT_TRUE(granted->content);
    EXPECT_EQ(granted->content->name, "Hint");
    EXPECT_EQ(granted->content->number, 3);
    // The answer must carry the nonce of the request the client sent.
    EXPECT_EQ(granted->nonce_str, client->nonceStr);
    EXPECT_TRUE(granted->success);
    EXPECT_TRUE(log().contains("[info] 兑换成功：{\"activity_id\":\"launch-2024\""));
    EXPECT_TRUE(log().contains("[info] 兑换成功：Hint 数量3"));
    EXPECT_TRUE(log().contains("[info]  utid" + main->utid));
    EXPECT_TRUE(flyTips().empty());
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(LiveServicesTest, RefusedCodesShowTheServicesMessageAndKeepThePanelOpenWithTheCode) {
    struct Case {
        const char* code;
        const char* message;
    };
    // The order matters for the last two: the same player enters the same code twice, so the first
    // entry succeeds and the second is refused. A null message marks the one that succeeds.
    for (const Case& c : std::vector<Case>{{"USEDCODE0001", "兑换码已被使用"},
                                           {"OLDCODE00001", "兑换码已过期"},
                                           {"NOSUCHCODE01", "兑换码不存在"},
                                           {"DOORKEY12345", nullptr},  // valid: the first time only
                                           {"DOORKEY12345", "兑换码已被使用"}}) {
        SCOPED_TRACE(c.code);
        runFor(2.5f);
        // Cleared for each code, so that a line left by an earlier one can't satisfy the checks.
        log().clear();
        enter(c.code);
        waitForAnswer();
        EXPECT_FALSE(loading->IsShow());
        EXPECT_TRUE(panel->IsShow());
        // The code stays in the field after a refusal, and after a success too, since this is
        // checked before the two cases part.
        EXPECT_EQ(panel->inputField->text(), c.code);
        if (!c.message) {
            EXPECT_TRUE(log().contains("[info] 兑换成功：Key 数量1"));
            continue;
        }
        EXPECT_TRUE(tipShown(c.message)) << ::testing::PrintToString(flyTips());
        EXPECT_TRUE(log().contains("[info] 兑换失败： {\"error\":"));
        EXPECT_TRUE(log().contains(std::string("[info] errordData message : ") + c.message));
    }
}

TEST_F(LiveServicesTest, AnAddressTheServiceDoesNotServeGetsItsMessageAsA4xx) {
    // The host and the certificate are still right, so the request arrives and gets a real 404
    // instead of a failed connection.
    client->giftUrl = live.base() + "/api/v1.0/cdk/game/no-such-service";
    enter("TRICKDOOR2024");
    waitForAnswer();
    EXPECT_TRUE(tipShown("请求无效"));
    EXPECT_TRUE(log().contains("[info] 404"));
    EXPECT_FALSE(loading->IsShow());
}

// The certificate is trusted because the configuration names it, never because checks are off.
TEST_F(LiveServicesTest, WithoutTheServicesCertificateTheRequestFailsVerification) {
    for (const std::string& caFile : {std::string(), live.folder + "/missing.pem"}) {
        SCOPED_TRACE(caFile.empty() ? "the system's certificates" : caFile);
        runFor(2.5f);
        log().clear();
        ServiceConfig::Mutable(engine()).caFile = caFile;
        enter("TRICKDOOR2024");
        waitForAnswer();
        EXPECT_FALSE(loading->IsShow());
        EXPECT_TRUE(tipShown(GiftCodeManager::kNoAnswerTipEN));
        EXPECT_TRUE(log().contains("[info] 0"));
        bool certificateError = false;
        for (const std::string& line : log().lines())
            certificateError |= line.find("failed:") != std::string::npos &&
                                (line.find("certificate") != std::string::npos || line.find("CA") != std::string::npos);
        EXPECT_TRUE(certificateError) << ::testing::PrintToString(log().lines());
    }
}

// The two HYKB services, as the launcher's client will call them.
TEST_F(LiveServicesTest, TheHykbServicesAnswerTheVersionAndRedeemAKeyOnce) {
    const std::string ts = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch()).count() +
                                          [] {
                                              std::time_t t = std::time(nullptr);
                                              std::tm local{};
                                              localtime_r(&t, &local);
                                              return local.tm_gmtoff;
                                          }() - 8 * 3600);
    const ServiceConfig& config = ServiceConfig::Get(engine());
    std::vector<std::string> answers;
    auto keep = [&answers](const eng::HttpResponse& r) { answers.push_back(std::to_string(r.status) + " " + r.body); };
    eng::HttpClient& http = engine().http;
    http.postForm(live.base() + "/hykb/gave/api/ApiGameActionV2.php",
                  {{"gameid", "29417"}, {"ac", "readgameversion"}, {"ts", ts},
                   {"token", eng::md5Hex("#29417&" + config.hykbVersionSecret + "*" + ts + "|")}},
                  keep, config.HttpOptions());
    http.waitForTest(5);
    const std::string device = "17" + std::to_string(::getpid());
    for (int i = 0; i < 2; ++i) {
        http.postForm(live.base() + "/hykb/admincdkey/codesapi.php",
                      {{"ac", "checkkey"}, {"ts", ts}, {"key", "KBGIFT2024A"}, {"gid", "29417"},
                       {"secure", "3f9a1c7e5b2d4f6a8c0e1b3d5f7a9c2e"}, {"device", device},
                       {"token", eng::md5Hex("#kb2" + ts + "|KBGIFT2024A$")}},
                      keep, config.HttpOptions());
        http.waitForTest(5);
    }
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].rfind("200 {\"code\":\"100\",\"result\":{", 0), 0u) << answers[0];
    EXPECT_NE(answers[0].find("\"last_client_version\":\"1.0.1\""), std::string::npos);
    EXPECT_EQ(answers[1], "200 {\"code\":\"100\",\"msg\":\"兑换成功\"}");
    EXPECT_EQ(answers[2], "200 {\"code\":\"108\",\"msg\":\"礼包码已被使用\"}");
}

}  // namespace
}  // namespace game::test
