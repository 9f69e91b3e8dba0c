// The configuration record and the masking of ids in the log.
#include <gtest/gtest.h>

#include "game/platform/ads/MaskId.h"
#include "game/platform/ads/SDKData.h"
#include "game/platform/ads/SDKDataV2.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

// Covers both generations of the configuration record and the masking of ids. Load reads a named
// resource and Parse takes the text directly, and each gives back an empty result on failure.
// Parse explains itself through its error argument, naming the field and the kind expected but not
// the value found, since the reason may end up in a log.
class SDKDataV2Test : public GameFixture {};

TEST_F(SDKDataV2Test, TheShippedRecordLoadsWithEveryIdTheAdaptersRead) {
    std::optional<SDKDataV2> d = SDKDataV2::Load(engine().resources, "SDKDataV2");
    ASSERT_TRUE(d);
    for (const std::string* s : {&d->appName, &d->topOnAndroidAppId, &d->topOnAndroidAppKey,
                                 &d->topOnAndroidInterPlacementId, &d->topOnAndroidRewardVideoPlacementId,
                                 &d->tapClientId, &d->tapClientToken, &d->tapAdnMediaKey, &d->game4399Id,
                                 &d->admobAndroidRewardVideoID})
        EXPECT_FALSE(s->empty());
    EXPECT_NE(d->tapAdnMediaId, 0);
    EXPECT_GE(d->Credentials().size(), 4u);
    EXPECT_TRUE(SDKData::Load(engine().resources, "SDKData"));
}

TEST_F(SDKDataV2Test, BrokenRecordsGiveAReasonThatQuotesNoValue) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first three rows each hold one field of the wrong kind, and the last is valid JSON whose
    // top level is not an object. Comparing the whole reason also proves that the offending value
    // is not quoted in it.
    const Case cases[] = {
        {R"({ "topOnAndroidAppKey": 5 })", "field \"topOnAndroidAppKey\" must be a text"},
        {R"({ "tapAdnMediaId": "secret-ish" })", "field \"tapAdnMediaId\" must be an integer"},
        {R"({ "gameType": "NoSuchTitle" })", "field \"gameType\" must be a catalogue title"},
        {R"([ 1, 2 ])", "the record must be a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SDKDataV2::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    // The value has no quotation marks, so this fails as JSON before any field is looked at. A
    // parser's own message often quotes the text near the fault, which must not happen here.
    EXPECT_FALSE(SDKDataV2::Parse(R"({ "tapClientToken": s3cr3tT0ken })", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
}

TEST_F(SDKDataV2Test, TheFirstGenerationRecordReadsFlagsAndNumbersAndRefusesTheWrongKind) {
    // One string serves every parse below, so the exact comparisons also show that a new reason
    // replaces the previous one.
    std::string error;
    // The null field must not make the record fail.
    const auto d = SDKData::Parse(R"({ "gadJuHe": true, "mtpGameId": 7, "appName": "Door", "tdID": null })", error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(d->gadJuHe);
    EXPECT_EQ(d->mtpGameId, 7);
    EXPECT_EQ(d->appName, "Door");
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({ "gadJuHe": "yes" })", "field \"gadJuHe\" must be true or false"},
        {R"({ "mtpGameId": 1.5 })", "field \"mtpGameId\" must be an integer"},
        {R"({ "appName": 3, "mtpGameId": "x" })", "field \"appName\" must be a text"},  // the first problem
        {R"("just text")", "the record must be a JSON object"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SDKData::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.reason);
    }
}

TEST_F(SDKDataV2Test, AMissingRecordIsAnErrorLine) {
    useTempResources();
    EXPECT_FALSE(SDKDataV2::Load(engine().resources, "SDKDataV2"));
    EXPECT_TRUE(log().contains("[error] SDKDataV2: the configuration resource SDKDataV2 is missing"));
}

TEST_F(SDKDataV2Test, MaskedIdsShowTooLittleToUse) {
    // A long id keeps its first four characters and its length, here 14. One of five characters
    // would be nearly given away by four, so only its length is shown.
    EXPECT_EQ(MaskId("a62b013be01931"), "a62b***(14)");
    EXPECT_EQ(MaskId("12345"), "***(5)");
    EXPECT_EQ(MaskId(""), "<empty>");
}

}  // namespace
}  // namespace game::test
