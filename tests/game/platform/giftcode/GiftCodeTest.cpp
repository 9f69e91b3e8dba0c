// The gift-code panel and client against servers that misbehave on purpose: the local services'
// own answers are tested in tests/services.
#include <gtest/gtest.h>

#include <optional>

#include "game/platform/account/HykbSDK.h"
#include "game/platform/account/TapSDK.h"
#include "tests/engine/io/LocalHttpServer.h"
#include "tests/game/platform/giftcode/GiftCodeFixture.h"

namespace game::test {
namespace {

using eng::test::LocalHttpServer;

const char* const kPath = "/api/v1.0/cdk/game/submit-simple";
// Shown when a failure brings no readable message from the server. The English wording applies
// because the fixture sets the language to English.
const char* const kNoAnswerTip = "Redemption failed, please check the network and try again";

class GiftCodeTest : public GiftCodeFixture {
protected:
    void SetUp() override {
        GiftCodeFixture::SetUp();
        ServiceConfig::Mutable(engine()).caFile.clear();  // plain HTTP here
        client->giftUrl = server.url(kPath);
    }
    // The form of the n-th request the server got.
    std::map<std::string, std::string> form(size_t n = 0) {
        std::map<std::string, std::string> fields;
        const std::string body = server.requests().at(n).body;
        size_t start = 0;
        while (start <= body.size()) {
            size_t end = body.find('&', start);
            if (end == std::string::npos) end = body.size();
            const std::string pair = body.substr(start, end - start);
            const size_t eq = pair.find('=');
            fields[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
            start = end + 1;
        }
        return fields;
    }
    LocalHttpServer server;
};

TEST_F(GiftCodeTest, TheSignatureIsTheSha1OfTimestampNonceAndClientIdInLowercaseHex) {
    EXPECT_EQ(GiftCodeManager::CalculateSHA1("1700000000Tr1kDtdcl8xq2mzk5vw3pnr"), "b1fe0dd81893ee7f00fc27753f5d74fb702ac791");
    EXPECT_EQ(GiftCodeManager::CalculateSHA1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(GiftCodeManager::CalculateSHA1("兑换码"), "7ebc000c81c6e488574cf50b318ded91ba5ff7fc");

    server.setResponse(200, "{}", "application/json");
    const auto before = std::chrono::system_clock::now();
    client->UseGiftCode("ABCDEFGHIJ", nullptr);
    waitForAnswer();
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count();
    EXPECT_NEAR(client->timestamp, now, 2);
    EXPECT_EQ(client->clientId, SDKManagerV2::Instance(world())->SdkData().tapClientId);
    EXPECT_EQ(client->nonceStr, ServiceConfig::Get(engine()).nonce);
    EXPECT_EQ(client->sign,
              GiftCodeManager::CalculateSHA1(std::to_string(client->timestamp) + client->nonceStr + client->clientId));

    ASSERT_EQ(server.requests().size(), 1u);
    const eng::test::RecordedRequest request = server.requests()[0];
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // The fields, in their order.
    EXPECT_EQ(request.body, "client_id=" + client->clientId + "&gift_code=ABCDEFGHIJ&character_id=" + main->utid +
                                "&nonce_str=" + client->nonceStr + "&timestamp=" + std::to_string(client->timestamp) +
                                "&sign=" + client->sign);
}

TEST_F(GiftCodeTest, ThePanelSendsTrimmedCodesOfTenToFifteenCharactersAndRefusesTheRest) {
    server.setResponse(200, "{}", "application/json");
    struct Case {
        std::string typed;
        std::optional<std::string> sent;  // none: refused
    };
    // Length is counted in characters after trimming: 10 and 15 pass, 9 and 16 are refused. The
    // second row starts with the three UTF-8 bytes of the ideographic space; its literal is split
    // because a hex escape would otherwise swallow the letters A to F that follow.
    const std::vector<Case> cases{
        {"  ABCDEFGHIJ  ", "ABCDEFGHIJ"},
        {"\xE3\x80\x80" "ABCDEFGHIJ\t\n", "ABCDEFGHIJ"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"兑换码兑换码兑换码兑", "兑换码兑换码兑换码兑"},  // ten characters, thirty bytes
        {"ABCDEFGHI", std::nullopt},
        {"ABCDEFGHIJKLMNOP", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {" ABCDE FGHI ", "ABCDE FGHI"},  // only the ends are trimmed
    };
    panel->Show(GiftCodeCallBack{});
    // The server keeps every request, so the total must grow by one for a code that is sent and
    // stay the same for one that is refused.
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        log().clear();
        runFor(2.5f);  // the tip of the case before has gone
        enter(c.typed);
        // A refused code leaves no request pending, so this runs just the one frame in which the
        // tip starts.
        waitForAnswer();
        EXPECT_TRUE(panel->IsShow());  // the panel stays open either way
        if (c.sent) {
            ASSERT_EQ(server.requests().size(), ++requests);
            EXPECT_EQ(client->giftCode, *c.sent);
            EXPECT_FALSE(tipShown("Please Enter The Correct Code"));
            EXPECT_FALSE(panel->inputField->text().empty());  // still typed, to correct if refused
        } else {
            EXPECT_EQ(server.requests().size(), requests);
            EXPECT_TRUE(tipShown("Please Enter The Correct Code"));
            // The panel's own refusal empties the field, unlike a code that was sent.
            EXPECT_EQ(panel->inputField->text(), "");
        }
    }
}

TEST_F(GiftCodeTest, LabelsAreChineseForTheThreeChineseLanguagesAndEnglishOtherwise) {
    struct Case {
        SystemLanguage language;
        const char *ok, *prompt, *invalid;
    };
    for (const Case& c : std::vector<Case>{
             {SystemLanguage::Chinese, "确定", "请输入兑换码", "请输入正确的兑换码"},
             {SystemLanguage::ChineseSimplified, "确定", "请输入兑换码", "请输入正确的兑换码"},
             {SystemLanguage::ChineseTraditional, "确定", "请输入兑换码", "请输入正确的兑换码"},
             {SystemLanguage::English, "OK", "Please Enter The Code", "Please Enter The Correct Code"},
             {SystemLanguage::Japanese, "OK", "Please Enter The Code", "Please Enter The Correct Code"},
         }) {
        SCOPED_TRACE(int(c.language));
        // Assigned directly, without SetLanguage, so the labels have to be chosen from the current
        // value when the panel opens.
        Localization::Instance(world())->curLanguage = c.language;
        // Put there so that the check for an empty field proves the opening cleared it.
        panel->inputField->setText("left over");
        panel->Show(GiftCodeCallBack{});
        EXPECT_EQ(panel->okText->text, c.ok);
        EXPECT_EQ(panel->tipText->text, c.prompt);
        EXPECT_EQ(panel->inputField->text(), "");  // every opening starts empty
        // This label is not on the open panel; it appears as a tip after a bad code, so it is read
        // from the label set.
        EXPECT_EQ(panel->CurrentLabels().invalidCode, c.invalid);
    }
    panel->backBtn->Press();
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(GiftCodeTest, ThePlayerIdIsChosenByChannelAndFallsBackToTheInstallId) {
    // The answer does not matter here; the test looks at the log and the character_id field of
    // each request.
    server.setResponse(200, "{}", "application/json");
    struct Case {
        EChannelType channel;
        std::string tapCharacter, kbUser;
        std::string logged, sent;
    };
    // The log shows the channel's own id before the fallback, so a missing login leaves a bare
    // label while the install id is sent. The last row sets both platform ids to show that another
    // channel ignores them.
    const std::vector<Case> cases{
        {EChannelType::TapTap, "", "", "tap characterId", "1700000000000123"},  // no Tap login
        {EChannelType::TapTap, "tapchar9", "", "tap characterIdtapchar9", "tapchar9"},
        {EChannelType::HYKB, "", "kb42", "kb userIdkb42", "kb42"},
        {EChannelType::HYKB, "", "", "kb userId", "1700000000000123"},
        {EChannelType::GooglePlay, "tapchar9", "kb42", " utid1700000000000123", "1700000000000123"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.logged);
        // All three inputs are set for every case, so no id carries over from the case before.
        main->channelType = c.channel;
        TapSDK::Instance(world())->characterId = c.tapCharacter;
        HykbSDK::Instance(world())->kbUserId = c.kbUser;
        log().clear();
        client->UseGiftCode("ABCDEFGHIJ", nullptr);
        waitForAnswer();
        EXPECT_TRUE(log().contains("[info] " + c.logged)) << ::testing::PrintToString(log().lines());
        // Each case sends exactly one request, so case i is request i.
        EXPECT_EQ(form(i)["character_id"], c.sent);
    }
}

// Every way an answer can go wrong ends with the loading panel gone, the documented log lines and
// a tip for the player.
TEST_F(GiftCodeTest, EveryFailureHidesTheLoadingPanelLogsAndTellsThePlayer) {
    // The server's answer, then the tip and a piece of the log expected from it. The name only
    // labels a failing case.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool announceLength = true;
        std::string tip;
        std::string logLine;
    };
    // The x's alone fill the limit of 1048576 bytes and the JSON around them adds 14, so the body
    // is 1048590 bytes long and just too large.
    const std::string overLimit = "{\"message\":\"" + std::string(eng::HttpOptions::kDefaultMaxBodyBytes, 'x') + "\"}";
    // Only the first refusal carries a message, and the player sees it as sent; the other cases
    // get the general tip. The oversized body is tried with and without an announced length,
    // because without one the client can only find out while receiving.
    const std::vector<Case> cases{
        {"4xx with a message", 409, R"({"error":"gift_code_used","message":"兑换码已被使用","info":{"dev_message":"","hint":""}})",
         true, "兑换码已被使用", "[info] errordData message : 兑换码已被使用"},
        {"undecodable refusal", 502, "<html>Bad Gateway</html>", true, kNoAnswerTip,
         "[error] GiftCodeManager: the refusal cannot be read (the answer is not JSON)"},
        {"refusal without a message", 400, R"({"error":"x"})", true, kNoAnswerTip, "[info] errordData message : "},
        {"undecodable success", 200, "not json", true, kNoAnswerTip,
         "[error] GiftCodeManager: the success answer cannot be read (the answer is not JSON)"},
        {"body over the limit", 400, overLimit, true, kNoAnswerTip, "failed: the answer is larger than the limit of 1048576 bytes"},
        {"body over the limit, length not announced", 200, overLimit, false, kNoAnswerTip,
         "failed: the answer is larger than the limit of 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runFor(2.5f);  // the tip of the case before has gone
        log().clear();
        server.setResponse(c.status, c.body, "application/json");
        server.setAnnounceLength(c.announceLength);
        int calls = 0;
        client->UseGiftCode("ABCDEFGHIJ", [&calls](const GCResponseData&) { ++calls; });
        // The loading panel is up as soon as the call returns, before a frame has run.
        EXPECT_TRUE(loading->IsShow());
        EXPECT_EQ(loading->loadingTip->text, "兑换中……");
        waitForAnswer();
        EXPECT_FALSE(loading->IsShow());
        // The callback is for readable successes: a 200 whose body is not JSON must not reach it
        // either.
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(tipShown(c.tip)) << ::testing::PrintToString(flyTips());
        EXPECT_TRUE(log().contains(c.logLine)) << ::testing::PrintToString(log().lines());
        // A body over the limit ends the transfer without a usable answer, so the client reports
        // status 0 whatever the server sent. "not json" keeps its 200 and is therefore exempt from
        // the failure line below, while the oversized 200 becomes 0 and needs it.
        const int status = c.logLine.find("larger") != std::string::npos ? 0 : c.status;
        if (status != 200) EXPECT_TRUE(log().contains("[info] 兑换失败： "));
        // The closing three lines: error text, status, body.
        const auto& lines = log().lines();
        // Sizes are unsigned, so with fewer lines the subtraction below would wrap round; the test
        // stops here instead.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 2], "[info] " + std::to_string(status));
    }
}

TEST_F(GiftCodeTest, ARefusedPortAndAServerThatNeverAnswersEndInTheFailurePath) {
    eng::test::RefusingPort refusing;
    LocalHttpServer silent(LocalHttpServer::Mode::NeverAnswer);
    ServiceConfig::Mutable(engine()).requestTimeoutSeconds = 0.3;
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(refusing.port()) + kPath, silent.url(kPath)}) {
        SCOPED_TRACE(url);
        runFor(2.5f);
        log().clear();
        client->giftUrl = url;
        client->UseGiftCode("ABCDEFGHIJ", nullptr);
        EXPECT_TRUE(loading->IsShow());
        waitForAnswer();
        EXPECT_FALSE(loading->IsShow());
        EXPECT_TRUE(tipShown(kNoAnswerTip));
        EXPECT_TRUE(log().contains("[info] 兑换失败： "));
        EXPECT_TRUE(log().contains("[error] GiftCodeManager: the refusal cannot be read (the answer is empty)"));
        const auto& lines = log().lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NE(lines[lines.size() - 3], "[info] ");  // the transfer's error text
        EXPECT_EQ(lines[lines.size() - 2], "[info] 0");
        EXPECT_EQ(lines[lines.size() - 1], "[info] ");
    }
    EXPECT_TRUE(log().contains("timed out")) << ::testing::PrintToString(log().lines());
}

TEST_F(GiftCodeTest, ASuccessInvokesTheCallbackOnceAndASecondRequestReplacesTheFirst) {
    server.setResponse(200, R"({"activity_id":"a","content":{"name":"Hint","number":3},"success":true})", "application/json");
    std::vector<std::string> calls;
    client->UseGiftCode("FIRSTCODE01", [&calls](const GCResponseData&) { calls.push_back("first"); });
    // Sent before a frame has run, so the first request is still unanswered; its callback must be
    // dropped, not called with either answer.
    client->UseGiftCode("SECONDCODE1", [&calls](const GCResponseData& d) { calls.push_back("second " + d.content->name); });
    waitForAnswer();
    // Runs on for half a second so that a late answer to the first request would still be caught.
    runFor(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"second Hint"});
    EXPECT_TRUE(log().contains("[info] 兑换成功：Hint 数量3"));
    EXPECT_FALSE(loading->IsShow());

    // A success naming no item: no item line, the callback all the same.
    server.setResponse(200, R"({"success":true})", "application/json");
    // The success above logged an item line; without this the check that no quantity is logged
    // would find it.
    log().clear();
    client->UseGiftCode("THIRDCODE01", [&calls](const GCResponseData&) { calls.push_back("third"); });
    waitForAnswer();
    EXPECT_EQ(calls.back(), "third");
    // With no item to name, the log line carries the raw body instead.
    EXPECT_TRUE(log().contains("[info] 兑换成功：{\"success\":true}"));
    EXPECT_FALSE(log().contains("数量"));
    // A success leaves the player's feedback to the callback: the client shows no tip of its own.
    EXPECT_TRUE(flyTips().empty());
}

}  // namespace
}  // namespace game::test
