#include "game/platform/giftcode/GCResponseData.h"

#include <gtest/gtest.h>

#include "engine/host/EngineContext.h"
#include "game/platform/ServiceConfig.h"

namespace game {
namespace {

TEST(GCResponseDataTest, AFullSuccessAnswerIsReadKeyByKey) {
    std::string why;
    const auto d = GCResponseData::Decode(
        R"({"activity_id":"a1","nonce_str":"Tr1kD","timestamp":1700000000,"content":{"name":"Hint","number":3},
            "content_obj":[{"name":"Hint","number":3},{"name":"Key","number":1}],"sign":"s","c_sign":"c",
            "error":0,"success":true,"extra":{"ignored":1}})",
        why);
    // Stops before the result is used if decoding failed, and prints the decoder's reason.
    ASSERT_TRUE(d) << why;
    EXPECT_EQ(d->activity_id, "a1");
    EXPECT_EQ(d->nonce_str, "Tr1kD");
    EXPECT_EQ(d->timestamp, 1700000000);
    ASSERT_TRUE(d->content);
    EXPECT_EQ(d->content->name, "Hint");
    EXPECT_EQ(d->content->number, 3);
    // The size is asserted before the second element is read.
    ASSERT_EQ(d->content_obj.size(), 2u);
    EXPECT_EQ(d->content_obj[1].name, "Key");
    EXPECT_EQ(d->sign, "s");
    EXPECT_EQ(d->c_sign, "c");
    EXPECT_TRUE(d->success);
}

TEST(GCResponseDataTest, MissingKeysKeepTheirDefaultsAndWrongKindsAreNoAnswer) {
    std::string why;
    // An empty object is a valid answer, with no content and success false, so users of an answer
    // must check for content before reading its name.
    const auto bare = GCResponseData::Decode("{}", why);
    ASSERT_TRUE(bare) << why;
    EXPECT_FALSE(bare->content);
    EXPECT_FALSE(bare->success);

    struct Case {
        const char* body;
        const char* why;
    };
    // List elements appear in the path by index from zero, as in content_obj[0].name. Values are
    // not converted: "3" in quotes is not a number, and 1e3 is refused for its form although it
    // equals 1000. 99999999999 would fit 64 bits, so the range for error is narrower than that.
    for (const Case& c : std::vector<Case>{
             {"", "the answer is empty"},
             {"<html>502</html>", "the answer is not JSON"},
             {"[1,2]", "the answer is not a JSON object"},
             {R"({"content":{"name":"Hint","number":"3"}})", "\"content.number\" is not an integer"},
             {R"({"content":"Hint"})", "\"content\" is not an object"},
             {R"({"content_obj":{"name":"Hint"}})", "\"content_obj\" is not a list"},
             {R"({"content_obj":[{"name":7}]})", "\"content_obj[0].name\" is not a text"},
             {R"({"success":"yes"})", "\"success\" is not true or false"},
             {R"({"error":1e3})", "\"error\" is not an integer"},
             {R"({"error":99999999999})", "\"error\" is not an integer in range"},
         }) {
        SCOPED_TRACE(c.body);
        EXPECT_FALSE(GCResponseData::Decode(c.body, why));
        // The same string is reused for every case, so each refusal has to overwrite the reason
        // before it.
        EXPECT_EQ(why, c.why);
    }
}

TEST(GCResponseDataTest, ErrorAnswersGiveTheirMessageAndRejectWrongKinds) {
    std::string why;
    const auto d = GCErrorData::Decode(
        R"({"error":"gift_code_used","message":"兑换码已被使用","info":{"dev_message":"used","hint":"h"}})", why);
    ASSERT_TRUE(d) << why;
    EXPECT_EQ(d->error, "gift_code_used");
    EXPECT_EQ(d->message, "兑换码已被使用");
    EXPECT_EQ(d->info.dev_message, "used");
    EXPECT_EQ(d->info.hint, "h");

    // One wrong kind refuses the answer even when the other keys are merely missing; a key inside
    // info is reported with its parent, as info.hint.
    EXPECT_FALSE(GCErrorData::Decode(R"({"message":42})", why));
    EXPECT_EQ(why, "\"message\" is not a text");
    EXPECT_FALSE(GCErrorData::Decode(R"({"info":"x"})", why));
    EXPECT_EQ(why, "\"info\" is not an object");
    EXPECT_FALSE(GCErrorData::Decode(R"({"info":{"hint":[]}})", why));
    EXPECT_EQ(why, "\"info.hint\" is not a text");
    EXPECT_FALSE(GCErrorData::Decode("", why));
}

TEST(ServiceConfigTest, ReadsEveryFieldAndRefusesWrongKinds) {
    std::string why;
    const auto c = ServiceConfig::Parse(R"({"giftCodeUrl":"https://g/api/v1.0/cdk/game/submit-simple","caFile":"/x.pem",
        "requestTimeoutSeconds":2.5,"nonce":"AbCd1","fcmAnswer":"2003","fcmUserId":"u"})", why);
    ASSERT_TRUE(c) << why;
    EXPECT_EQ(c->giftCodeUrl, "https://g/api/v1.0/cdk/game/submit-simple");
    EXPECT_EQ(c->HttpOptions().caFile, "/x.pem");
    EXPECT_EQ(c->HttpOptions().timeoutSeconds, 2.5);
    EXPECT_EQ(c->HttpOptions().maxBodyBytes, eng::HttpOptions::kDefaultMaxBodyBytes);
    EXPECT_EQ(c->nonce, "AbCd1");
    EXPECT_EQ(c->fcmAnswer, "2003");
    EXPECT_FALSE(ServiceConfig::Parse(R"({"requestTimeoutSeconds":0})", why));
    EXPECT_FALSE(ServiceConfig::Parse(R"({"nonce":5})", why));

    // The shipped file is read whole and points at the local services.
    eng::EngineContext ctx;
    const ServiceConfig& shipped = ServiceConfig::Get(ctx);
    EXPECT_EQ(shipped.giftCodeUrl, "https://127.0.0.1:18443/api/v1.0/cdk/game/submit-simple");
    EXPECT_EQ(shipped.nonce.size(), 5u);
    EXPECT_FALSE(shipped.CaFilePath().empty());
    EXPECT_NE(shipped.CaFilePath()[0], '~');
}

}  // namespace
}  // namespace game
