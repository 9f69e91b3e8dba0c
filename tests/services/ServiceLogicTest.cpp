// The local services' rules, request in and answer out, without a socket.
#include "tools/services/ServiceLogic.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace services {
namespace {

const char* const kForm = "application/x-www-form-urlencoded";
// The clock is handed to each call, so the edges of the time window can be tested to the second.
constexpr long long kNow = 1700000000;

// One code or key for each state the tests need, with a time window of 300 seconds. Each test
// builds its own Services from this, so redemptions don't carry over from one test to the next.
Config config() {
    std::string error;
    auto c = Config::Parse(R"({
        "tapClientId": "client1", "timestampWindowSeconds": 300,
        "giftCodes": [ { "code": "VALIDCODE01", "state": "valid", "activity": "act", "item": "Hint", "number": 3 },
                       { "code": "USEDCODE001", "state": "used" }, { "code": "OLDCODE0001", "state": "expired" } ],
        "hykb": { "versionSecret": "S3cr3tS3cr3tS3cr", "games": [ { "gameid": "29417", "secure": "sec" } ],
                  "keys": [ { "key": "KEYVALID1", "state": "valid" }, { "key": "KEYUSED01", "state": "used" },
                            { "key": "KEYOLD001", "state": "expired" }, { "key": "KEYSOON01", "state": "notopen" },
                            { "key": "KEYFIX001", "state": "maintenance" } ],
                  "version": { "last_client_version": "1.0.12", "force_update": "0" } } })",
                           error);
    EXPECT_TRUE(c) << error;
    return *c;
}

// Builds a correctly signed request. The signature covers the timestamp, the nonce and the client
// id, in that order, but neither the code nor the player, so those two can be changed without
// signing again.
Form giftForm(const std::string& code, long long ts = kNow, const std::string& character = "player1") {
    const std::string t = std::to_string(ts);
    return {{"client_id", "client1"}, {"gift_code", code}, {"character_id", character},
            {"nonce_str", "Ab3dE"},   {"timestamp", t},    {"sign", sha1Hex(t + "Ab3dE" + "client1")}};
}

// Copies the form with one field replaced in its place, or left out when the value is nullopt. A
// name the form doesn't have is not added, and the signature is not renewed.
Form with(Form form, const std::string& name, std::optional<std::string> value) {
    Form out;
    for (auto& [k, v] : form) {
        if (k != name) out.emplace_back(k, v);
        else if (value) out.emplace_back(k, *value);
    }
    return out;
}

nlohmann::json body(const Answer& a) { return nlohmann::json::parse(a.body); }

TEST(ServiceLogicTest, AValidGiftCodeRedeemsOncePerPlayerWithTheSuccessRecord) {
    Services s(config());
    const Answer ok = s.GiftCode(giftForm("VALIDCODE01"), kForm, kNow);
    ASSERT_EQ(ok.status, 200) << ok.body;
    const auto j = body(ok);
    EXPECT_EQ(j["activity_id"], "act");
    EXPECT_EQ(j["nonce_str"], "Ab3dE");
    EXPECT_EQ(j["content"]["name"], "Hint");
    EXPECT_EQ(j["content"]["number"], 3);
    EXPECT_EQ(j["content_obj"].size(), 1u);
    EXPECT_EQ(j["success"], true);
    EXPECT_EQ(j["error"], 0);
    // Forty characters is the length of a SHA-1 written in hex.
    EXPECT_EQ(j["sign"].get<std::string>().size(), 40u);

    // The same Services object remembers who redeemed what: player1 is refused the second time,
    // while player2 can still redeem the same code.
    const Answer again = s.GiftCode(giftForm("VALIDCODE01"), kForm, kNow);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(body(again)["message"], "兑换码已被使用");
    EXPECT_EQ(s.GiftCode(giftForm("VALIDCODE01", kNow, "player2"), kForm, kNow).status, 200);
}

TEST(ServiceLogicTest, EveryGiftCodeRefusalHasItsStatusErrorAndMessage) {
    Services s(config());
    struct Case {
        const char* name;
        Form form;
        const char* contentType;
        int status;
        const char* error;
        const char* message;
    };
    // Some cases also fix the order of the checks. Changing the client id or the nonce makes the
    // signature stale too, yet the expected answers are 403 and 400, not 401, so both are checked
    // before the signature. The lengths tried are 9 and 16 characters, against 11 for the valid
    // code.
    const std::vector<Case> cases{
        {"used", giftForm("USEDCODE001"), kForm, 409, "gift_code_used", "兑换码已被使用"},
        {"expired", giftForm("OLDCODE0001"), kForm, 410, "gift_code_expired", "兑换码已过期"},
        {"unknown", giftForm("NOSUCHCODE1"), kForm, 404, "gift_code_not_found", "兑换码不存在"},
        {"too short", giftForm("SHORTCODE"), kForm, 400, "invalid_gift_code", "兑换码格式错误"},
        {"too long", giftForm("CODEWITHSIXTEEN1"), kForm, 400, "invalid_gift_code", "兑换码格式错误"},
        {"bad signature", with(giftForm("VALIDCODE01"), "sign", std::string(40, 'a')), kForm, 401, "invalid_sign", "签名校验失败"},
        {"unknown client", with(giftForm("VALIDCODE01"), "client_id", "other"), kForm, 403, "invalid_client", "客户端无效"},
        {"timestamp too old", giftForm("VALIDCODE01", kNow - 301), kForm, 400, "timestamp_expired", "请求已过期，请校准设备时间"},
        {"timestamp ahead", giftForm("VALIDCODE01", kNow + 301), kForm, 400, "timestamp_expired", "请求已过期，请校准设备时间"},
        {"timestamp not a number", with(giftForm("VALIDCODE01"), "timestamp", "17e8"), kForm, 400, "invalid_request", "请求参数错误"},
        {"nonce of four", with(giftForm("VALIDCODE01"), "nonce_str", "Ab3d"), kForm, 400, "invalid_request", "请求参数错误"},
        {"missing field", with(giftForm("VALIDCODE01"), "character_id", std::nullopt), kForm, 400, "invalid_request", "请求参数缺失"},
        {"empty player", with(giftForm("VALIDCODE01"), "character_id", ""), kForm, 400, "invalid_request", "请求参数错误"},
        {"not a form", giftForm("VALIDCODE01"), "application/json", 415, "invalid_request", "请求格式错误"},
    };
    // All cases share one Services. None of the refusals may use up VALIDCODE01 for player1, since
    // the request at the window's edge after the loop redeems it: an age of 300 seconds passes
    // where 301 was refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = s.GiftCode(c.form, c.contentType, kNow);
        EXPECT_EQ(a.status, c.status);
        const auto j = body(a);
        EXPECT_EQ(j["error"], c.error);
        EXPECT_EQ(j["message"], c.message);
        EXPECT_TRUE(j["info"]["dev_message"].is_string());
        EXPECT_FALSE(a.reason.empty());
    }
    // At the window's edge a request still counts; a field given twice does not.
    EXPECT_EQ(s.GiftCode(giftForm("VALIDCODE01", kNow - 300), kForm, kNow).status, 200);
    // A player who has redeemed nothing yet, so the refusal can only come from the doubled field.
    Form twice = giftForm("VALIDCODE01", kNow, "player3");
    twice.emplace_back("gift_code", "OLDCODE0001");
    EXPECT_EQ(s.GiftCode(twice, kForm, kNow).status, 400);
}

TEST(ServiceLogicTest, TheVersionCheckWantsItsTokenAndAnswersTheConfiguredVersion) {
    Services s(config());
    // The timestamp comes from HykbNow and not straight from kNow, because this service compares
    // against its own form of the time.
    const std::string ts = std::to_string(HykbNow(kNow));
    const Form form{{"gameid", "29417"}, {"ac", "readgameversion"}, {"ts", ts},
                    {"token", md5Hex("#29417&S3cr3tS3cr3tS3cr*" + ts + "|")}};
    const Answer ok = s.HykbVersion(form, kForm, kNow);
    ASSERT_EQ(ok.status, 200);
    const auto j = body(ok);
    EXPECT_EQ(j["code"], "100");
    EXPECT_EQ(j["result"]["last_client_version"], "1.0.12");
    EXPECT_EQ(j["result"]["force_update"], "0");
    // Refusals of this service are read from the code in the body. Only the missing field is
    // checked by its HTTP status. The token doesn't cover "ac", so the changed action fails for
    // itself and not for a bad token.
    EXPECT_EQ(body(s.HykbVersion(with(form, "token", md5Hex("x")), kForm, kNow))["code"], "102");
    EXPECT_EQ(body(s.HykbVersion(with(form, "ac", "other"), kForm, kNow))["code"], "110");
    EXPECT_EQ(s.HykbVersion(with(form, "ts", std::nullopt), kForm, kNow).status, 400);
    // The unchanged form, judged 400 seconds later, is outside the 300-second window.
    EXPECT_EQ(body(s.HykbVersion(form, kForm, kNow + 400))["code"], "101");
}

TEST(ServiceLogicTest, GiftPackKeysAnswerWithTheCodeOfTheirState) {
    Services s(config());
    const std::string ts = std::to_string(HykbNow(kNow));
    // The token covers the timestamp and the key but not the device or the secure value, so a case
    // that changes one of those still has a valid token.
    auto form = [&](const std::string& key, const std::string& device = "1700000000000") {
        return Form{{"ac", "checkkey"}, {"ts", ts},         {"key", key},
                    {"gid", "29417"},   {"secure", "sec"}, {"device", device},
                    {"token", md5Hex("#kb2" + ts + "|" + key + "$")}};
    };
    struct Case {
        Form form;
        const char* code;
    };
    // The order matters, because one Services answers them all. The first case redeems KEYVALID1
    // for the default device, so the second gets 108, while another device still gets 100. The
    // later wrong secure value and wrong token come from the device that has already redeemed, yet
    // answer 110 and 102: those checks come before the one for use.
    const std::vector<Case> cases{
        {form("KEYVALID1"), "100"}, {form("KEYVALID1"), "108"},  // once per device
        {form("KEYVALID1", "1700000000001"), "100"},
        {form("KEYUSED01"), "108"}, {form("KEYOLD001"), "107"}, {form("KEYSOON01"), "106"}, {form("KEYFIX001"), "105"},
        {form("NOSUCHKEY"), "115"}, {form("KEY"), "103"},       {form("KEYVALID1", ""), "116"},
        {with(form("KEYVALID1"), "secure", "wrong"), "110"},     {with(form("KEYVALID1"), "token", "0"), "102"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Answer a = s.HykbKey(cases[i].form, kForm, kNow);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(body(a)["code"], cases[i].code);
        // The reason must not quote the secure value, which is "sec" in this configuration.
        EXPECT_EQ(a.reason.find("sec\""), std::string::npos);
    }
    EXPECT_EQ(s.HykbKey(with(form("KEYVALID1"), "device", std::nullopt), kForm, kNow).status, 400);
}

TEST(ServiceLogicTest, FormsDecodeEscapesAndRefuseBrokenOnes) {
    // A plus sign becomes a space and %2B a plus sign; the three escaped bytes join into one UTF-8
    // character. A name without "=" gets an empty value, and the empty piece between two "&" is
    // dropped.
    const auto f = DecodeForm("a=1&b=%E7%A4%BC+x&c=&d&&e=%2B");
    ASSERT_TRUE(f);
    EXPECT_EQ(*f, (Form{{"a", "1"}, {"b", "礼 x"}, {"c", ""}, {"d", ""}, {"e", "+"}}));
    // An escape cut short and one with letters that aren't hex digits both refuse the whole form.
    // An empty body is a valid form without fields.
    EXPECT_FALSE(DecodeForm("a=%E"));
    EXPECT_FALSE(DecodeForm("a=%zz"));
    EXPECT_TRUE(DecodeForm("")->empty());
    std::string error;
    EXPECT_FALSE(Config::Parse("{}", error));  // no client id
    // The message names the code and the state, so that a mistake in the configuration can be
    // found.
    EXPECT_FALSE(Config::Parse(R"({"tapClientId":"c","giftCodes":[{"code":"X","state":"lost"}]})", error));
    EXPECT_EQ(error, "gift code X: unknown state \"lost\"");
}

}  // namespace
}  // namespace services
