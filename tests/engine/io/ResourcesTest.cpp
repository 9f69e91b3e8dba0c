#include "engine/io/Resources.h"
#include "engine/host/EngineContext.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Log.h"
#include "tests/engine/io/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Parent folders are made first because an ofstream does not create them. Binary mode keeps the
// bytes exactly as given, and the temporary stream closes at the end of its statement, so the file
// is complete on return.
void writeFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A resources/ folder of its own, with a secret beside it that no resource path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = folder_ / "resources";
        writeFile(folder_ / "secret.json", "{\"password\": 1}");
        writeFile(root_ / "Level/Both.json", "json");
        writeFile(root_ / "Level/Both.txt", "txt");
        writeFile(root_ / "Level/OnlyText.txt", "text");
        writeFile(root_ / "Level/Dotted.v2.json", "dotted");
        writeFile(root_ / "Level/..hidden.json", "not a parent");
        writeFile(root_ / "Level/Bom.txt", "\xEF\xBB\xBF开始");
        writeFile(root_ / "Level/Level_Hard.json", "{}");
        writeFile(root_ / "Level/Level_Easy.json", "{}");
        writeFile(root_ / "Level/Sub/Nested.json", "{}");
        resources_.setRoot(root_);
    }

    eng::test::TempFolder folder_;
    fs::path root_;
    eng::Log log_;
    eng::Resources resources_{log_};
};

TEST_F(ResourcesTest, FindTakesTheFirstExistingExtensionOrAnExistingNameAsIs) {
    struct Case {
        const char* resourcePath;
        std::optional<const char*> found;  // relative to the root
    };
    const Case cases[] = {
        {"Level/Both", "Level/Both.json"},
        {"Level/OnlyText", "Level/OnlyText.txt"},
        {"Level/Both.txt", "Level/Both.txt"},
        {"Level/Dotted.v2", "Level/Dotted.v2.json"},  // ".v2" is no file of its own: extensions appended
        {"Level/..hidden", "Level/..hidden.json"},    // a name starting with dots is no parent segment
        {"Level/Missing", std::nullopt},
        {"Level", std::nullopt},                       // folders are not resources
    };
    for (const Case& c : cases) {
        std::optional<fs::path> found = resources_.find(c.resourcePath);
        if (c.found) {
            ASSERT_TRUE(found) << c.resourcePath;
            EXPECT_EQ(*found, root_ / *c.found) << c.resourcePath;
        } else {
            EXPECT_FALSE(found) << c.resourcePath;
        }
    }
    EXPECT_EQ(resources_.find("Level/Both", {".txt", ".json"}), root_ / "Level/Both.txt");
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefusedWithOneErrorLine) {
    const std::string outside = (folder_ / "secret").string();
    const std::string refused[] = {"../secret", "Level/../../secret", "Level\\..\\..\\secret", "..",
                                   outside, "/etc/passwd", "C:/secret", "", std::string("Level/Both\0x", 12)};
    for (const std::string& path : refused) {
        eng::LogCapture capture(log_);
        EXPECT_FALSE(resources_.find(path)) << path;
        EXPECT_FALSE(resources_.readText(path)) << path;
        ASSERT_EQ(capture.lines().size(), 2u) << path;  // one for each call
        EXPECT_TRUE(capture.lines()[0].starts_with("[error] resources: refused path")) << capture.lines()[0];
    }
}

TEST_F(ResourcesTest, ReadTextReturnsTheBytesWithoutAByteOrderMark) {
    EXPECT_EQ(resources_.readText("Level/Bom"), "开始");
    EXPECT_EQ(resources_.readText("Level/Both"), "json");
    eng::LogCapture capture(log_);
    EXPECT_FALSE(resources_.readText("Level/Missing"));
    EXPECT_TRUE(capture.lines().empty());  // a missing file is the caller's to report
}

TEST_F(ResourcesTest, ListGivesSortedResourcePathsOfOneFolder) {
    EXPECT_EQ(resources_.list("Level", ".json"),
              (std::vector<std::string>{"Level/..hidden", "Level/Both", "Level/Dotted.v2", "Level/Level_Easy",
                                        "Level/Level_Hard"}));
    EXPECT_EQ(resources_.list("Level/", ".txt"), (std::vector<std::string>{"Level/Bom", "Level/Both", "Level/OnlyText"}));
    EXPECT_EQ(resources_.list("Level/Sub", ""), std::vector<std::string>{"Level/Sub/Nested.json"});
    EXPECT_TRUE(resources_.list("Nowhere", ".json").empty());
    eng::LogCapture capture(log_);
    EXPECT_TRUE(resources_.list("..", ".json").empty());
    EXPECT_EQ(capture.lines().size(), 1u);
    for (const std::string& listed : resources_.list("Level", ".json"))
        EXPECT_TRUE(resources_.readText(listed)) << listed;
}

// Where the game looks for resources/ when nobody set the root: an installed game finds its
// data folder from its own executable, a build in a checkout finds the checkout, the
// environment overrides both.
TEST(ResourcesRoot, EnvironmentThenInstalledDataThenCheckoutThenWorkingFolder) {
    eng::test::TempFolder tmp;
    // The data folder is created under usr but not under build, so the two executable folders lead
    // to different answers.
    const fs::path prefix = tmp / "usr";
    const fs::path checkout = tmp / "src/resources";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/trickdoor");
    fs::create_directories(tmp / "build/bin");
    fs::create_directories(checkout);
    // Computed but not created here: the working folder is the last resort once the checkout path
    // does not exist.
    const fs::path cwdResources = fs::current_path() / "resources";
    struct Case {
        const char* what;
        const char* env;
        fs::path exeFolder;
        fs::path checkout;
        fs::path expected;
    };
    const Case cases[] = {
        {"environment wins over an install", "/elsewhere", prefix / "bin/", checkout, "/elsewhere"},
        {"an empty variable counts as unset", "", prefix / "bin/", checkout, prefix / "share/trickdoor"},
        {"installed: <prefix>/bin/ -> <prefix>/share/trickdoor", nullptr, prefix / "bin/", checkout,
         prefix / "share/trickdoor"},
        {"the folder may come without its slash", nullptr, prefix / "bin", checkout, prefix / "share/trickdoor"},
        {"a build tree has no data folder: the checkout", nullptr, tmp / "build/bin/", checkout, checkout},
        {"no executable folder known (Android)", nullptr, fs::path(), checkout, checkout},
        {"the checkout is gone", nullptr, tmp / "build/bin/", tmp / "gone/resources", cwdResources},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::Resources::locateRoot(c.env, c.exeFolder, c.checkout), c.expected) << c.what;
}

}  // namespace
