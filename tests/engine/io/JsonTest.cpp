#include "engine/io/JsonFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/engine/io/TempFolder.h"

namespace {

TEST(JsonTest, CommentsAreAllowed) {
    std::string error;
    std::optional<nlohmann::json> parsed = eng::parseJson(R"(// resources/Level/Level_Easy.json
{ "name": "Level_Easy", /* the title */ "size": 0.6,
  "children": [ // none yet
  ] })", "Level_Easy.json", &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ((*parsed)["name"], "Level_Easy");
    EXPECT_EQ((*parsed)["size"], 0.6);
    EXPECT_TRUE((*parsed)["children"].empty());
}

TEST(JsonTest, MalformedTextNamesFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* prefix;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "Level.json:3:7: "},
        {"{ \"a\": [1, 2,, 3] }", "Level.json:1:14: "},
        {"", "Level.json:1:1: "},
        {"{\n  \"a\": \"never closed\n}", "Level.json:2:21: "},  // the line break inside the string
        {"{ \"a\": 1 } trailing", "Level.json:1:14: "},  // where the lexer gave up on the word
        {"/* unterminated comment", "Level.json:1:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::parseJson(c.text, "Level.json", &error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.prefix)) << c.text << " -> " << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

TEST(JsonTest, GivenALogTheFailureIsLoggedOnce) {
    eng::Log log;
    log.setEnabled(true);
    eng::LogCapture capture(log);
    EXPECT_FALSE(eng::parseJson("{ oops }", "Broken.json", log));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.lines()[0].starts_with("[error] Broken.json:1:3: ")) << capture.lines()[0];
}

TEST(JsonTest, LoadJsonResourceReportsByResourceFileName) {
    eng::test::TempFolder folder;
    std::filesystem::create_directories(folder / "Level");
    std::ofstream(folder / "Level/Good.jsonc") << "// comment\n{\"door\": \"#Door\"}";
    std::ofstream(folder / "Level/Bad.json") << "{\n\"door\": }";
    eng::Log log;
    eng::Resources resources(log);
    resources.setRoot(folder.path());

    std::string error;
    std::optional<nlohmann::json> good = eng::loadJsonResource(resources, "Level/Good", &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ((*good)["door"], "#Door");
    EXPECT_FALSE(eng::loadJsonResource(resources, "Level/Bad", &error));
    EXPECT_TRUE(error.starts_with("Level/Bad.json:2:9: ")) << error;
    EXPECT_FALSE(eng::loadJsonResource(resources, "Level/Missing", &error));
    EXPECT_TRUE(error.starts_with("Level/Missing: ")) << error;
}

}  // namespace
