#include "engine/io/Preferences.h"
#include "engine/host/EngineContext.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/Log.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode here and in writeBytes, so that damaged contents can be compared byte for byte.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Each test gets its own file; reopening it stands for the next start of the game.
class PreferencesTest : public eng::test::EngineFixture {
protected:
    void SetUp() override { reopen(); }
    void TearDown() override { prefs().setFailBeforeRenameForTest(false); }

    eng::Preferences& reopen() {
        prefs().open(file_);
        return prefs();
    }
    eng::Preferences& prefs() { return engine().prefs; }
    nlohmann::json onDisk() const { return nlohmann::json::parse(readBytes(file_)); }

    eng::test::TempFolder folder_;
    // Built from folder_, so it has to be declared after it: members are initialized in the order
    // of declaration.
    fs::path file_ = folder_ / "prefs.json";
};

TEST_F(PreferencesTest, ValuesSurviveTheNextStart) {
    prefs().setInt("level", 12);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int and so
    // cannot simply be negated.
    prefs().setInt("coins", -2147483647 - 1);
    prefs().setFloat("volume", 0.1f);
    // A real without a fraction must still be a real after loading. Saved as a bare 3 it could
    // come back as an int, and getFloat would give its default.
    prefs().setFloat("whole", 3.0f);
    prefs().setString("name", "玩家 \"一号\"\n第二行");
    prefs().setString("empty", "");
    prefs().setInt("level", 13);  // overwrite

    reopen();
    EXPECT_EQ(prefs().getInt("level"), 13);
    EXPECT_EQ(prefs().getInt("coins"), -2147483647 - 1);
    EXPECT_EQ(prefs().getFloat("volume"), 0.1f);
    EXPECT_EQ(prefs().getFloat("whole"), 3.0f);
    EXPECT_EQ(prefs().getString("name"), "玩家 \"一号\"\n第二行");
    EXPECT_TRUE(prefs().hasKey("empty"));
    // An empty string that was stored is a value, so the default must not replace it.
    EXPECT_EQ(prefs().getString("empty", "default"), "");
    // A person can read the file: UTF-8 text, short reals.
    const std::string text = readBytes(file_);
    EXPECT_NE(text.find("玩家"), std::string::npos);
    EXPECT_NE(text.find("0.1"), std::string::npos);
    // 0.1f widened to a double prints as 0.10000000149011612, which contains this text, so the
    // check catches a real saved with needless digits.
    EXPECT_EQ(text.find("0.100000"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
}

TEST_F(PreferencesTest, AValueReadAsAnotherTypeGivesTheDefault) {
    prefs().setInt("int", 7);
    prefs().setFloat("float", 2.5f);
    prefs().setString("string", "8");
    // Two rounds: first the types are those set in memory, then those worked out again from the
    // file's text.
    for (bool afterRestart : {false, true}) {
        if (afterRestart) reopen();
        EXPECT_EQ(prefs().getFloat("int", -1), -1);
        EXPECT_EQ(prefs().getString("int", "d"), "d");
        EXPECT_EQ(prefs().getInt("float", -1), -1);
        EXPECT_EQ(prefs().getString("float", "d"), "d");
        EXPECT_EQ(prefs().getInt("string", -1), -1);
        EXPECT_EQ(prefs().getFloat("string", -1), -1);
        EXPECT_EQ(prefs().getInt("absent", 42), 42);
        // Read last, to show that asking for the wrong type did not disturb the value.
        EXPECT_EQ(prefs().getInt("int", -1), 7);
    }
}

TEST_F(PreferencesTest, DeletionsAreWrittenThrough) {
    prefs().setInt("a", 1);
    prefs().setInt("b", 2);
    prefs().deleteKey("a");
    // Deleting a key that does not exist must leave the rest alone.
    prefs().deleteKey("never-there");
    reopen();
    EXPECT_FALSE(prefs().hasKey("a"));
    EXPECT_EQ(prefs().getInt("a", -1), -1);
    EXPECT_TRUE(prefs().hasKey("b"));
    prefs().deleteAll();
    reopen();
    EXPECT_FALSE(prefs().hasKey("b"));
    // Clearing the store leaves an empty object in the file and does not remove the file.
    EXPECT_EQ(onDisk(), nlohmann::json::object());
}

TEST_F(PreferencesTest, AMissingFileIsAFirstRunWithoutErrors) {
    eng::LogCapture capture(engine().log);
    prefs().open(folder_ / "new/folder/prefs.json");
    EXPECT_FALSE(prefs().hasKey("level"));
    prefs().setInt("level", 1);
    EXPECT_TRUE(fs::exists(folder_ / "new/folder/prefs.json"));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(prefs().dataFolder(), folder_ / "new/folder");
}

TEST_F(PreferencesTest, ACorruptFileGivesDefaultsOneErrorAndIsKeptAsideOnTheNextWrite) {
    const std::string contents[] = {"{\"level\": 5,", "", "[1, 2]", "\"text\"", std::string("\0\x01garbage", 9),
                                    "{\"level\": 5} {}"};
    for (const std::string& broken : contents) {
        SCOPED_TRACE(::testing::PrintToString(broken));
        fs::remove(folder_ / "prefs.json.corrupt");
        writeBytes(file_, broken);
        eng::LogCapture capture(engine().log);
        reopen();
        EXPECT_EQ(prefs().getInt("level", -1), -1);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.lines()[0].starts_with("[error] preferences: cannot read " + file_.string() + ": "))
            << capture.lines()[0];
        EXPECT_FALSE(fs::exists(folder_ / "prefs.json.corrupt"));  // nothing touched until a write

        prefs().setInt("level", 6);
        EXPECT_EQ(readBytes(folder_ / "prefs.json.corrupt"), broken);
        EXPECT_EQ(onDisk(), (nlohmann::json{{"level", 6}}));
        prefs().setInt("level", 7);  // later writes leave the kept copy alone
        EXPECT_EQ(readBytes(folder_ / "prefs.json.corrupt"), broken);
    }
}

// A file that is there but cannot be read may hold the player's progress: it is neither kept aside
// nor replaced, and the run goes on from defaults with its changes in memory.
TEST_F(PreferencesTest, AnUnreadableFileGivesDefaultsOneErrorAndIsNeverWrittenOver) {
    prefs().setInt("level", 9);
    const std::string saved = readBytes(file_);
    struct Case {
        const char* name;
        std::function<void()> block, unblock;
    };
    const fs::path moved = folder_ / "moved.json";
    const std::vector<Case> cases = {
        {"a folder in its place", [&] { fs::rename(file_, moved), fs::create_directories(file_); },
         [&] { fs::remove(file_), fs::rename(moved, file_); }},
        {"no permission", [&] { fs::permissions(file_, fs::perms::none); },
         [&] { fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no permission" && ::geteuid() == 0) continue;  // root reads anything
        c.block();
        eng::LogCapture capture(engine().log);
        reopen();
        EXPECT_FALSE(prefs().hasKey("level"));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.lines()[0].starts_with("[error] preferences: cannot read " + file_.string() + ": "))
            << capture.lines()[0];
        prefs().setInt("level", 1);
        prefs().setString("name", "new");
        EXPECT_EQ(prefs().getInt("level"), 1);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_FALSE(fs::exists(folder_ / "prefs.json.corrupt"));
        c.unblock();
        EXPECT_EQ(readBytes(file_), saved);
        reopen();
        EXPECT_EQ(prefs().getInt("level"), 9);
    }
}

// Nesting of any depth, lists or objects under a key: the store never writes them, so the file is
// someone else's or broken. It is read without walking the nesting, and set aside like any other.
TEST_F(PreferencesTest, OnlyTheFlatShapeTheStoreWritesIsRead) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string contents[] = {
        "{\"level\": 5, \"deep\": " + deep + "}",
        "{\"level\": 5, \"list\": [1, 2]}",
        "{\"level\": 5, \"object\": {}}",
        "{\"level\": 5, \"half\": \"no end}",
        "{\"level\": 5 \"missing\": 1}",
    };
    for (const std::string& broken : contents) {
        SCOPED_TRACE(broken.substr(0, 40));
        fs::remove(folder_ / "prefs.json.corrupt");
        writeBytes(file_, broken);
        eng::LogCapture capture(engine().log);
        reopen();
        EXPECT_FALSE(prefs().hasKey("level"));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.lines()[0].starts_with("[error] preferences: cannot read ")) << capture.lines()[0];
        EXPECT_LT(capture.lines()[0].size(), 300u);
        prefs().setInt("level", 6);
        EXPECT_EQ(readBytes(folder_ / "prefs.json.corrupt"), broken);
        EXPECT_LT(readBytes(file_).size(), 100u);
    }
}

TEST_F(PreferencesTest, TheErrorLineNamesAPlaceNotTheDamagedBytes) {
    writeBytes(file_, "{\"level\": 5,\n  \"name\": \"ok\", token-a1b2c3\x01\xFF }");
    eng::LogCapture capture(engine().log);
    reopen();
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0];
    EXPECT_NE(line.find("line 2, column 17"), std::string::npos) << line;
    EXPECT_EQ(line.find("token"), std::string::npos) << line;
    EXPECT_EQ(line.find('\x01'), std::string::npos) << line;
    EXPECT_EQ(line.find('\xFF'), std::string::npos) << line;
}

// A number no type holds costs that value, not the file: the rest is read, the file as it was is
// kept aside at the next write.
TEST_F(PreferencesTest, ANumberTooLargeForAnyTypeDropsOnlyItsValue) {
    const std::string original = R"({"level": 5, "huge": 1e999, "tiny": -1e999, "name": "玩家"})";
    writeBytes(file_, original);
    eng::LogCapture capture(engine().log);
    reopen();
    EXPECT_EQ(prefs().getInt("level"), 5);
    EXPECT_EQ(prefs().getString("name"), "玩家");
    EXPECT_FALSE(prefs().hasKey("huge"));
    EXPECT_FALSE(prefs().hasKey("tiny"));
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].find("\"huge\""), std::string::npos) << capture.lines()[0];
    prefs().setInt("level", 6);
    EXPECT_EQ(readBytes(folder_ / "prefs.json.corrupt"), original);
    EXPECT_EQ(onDisk(), (nlohmann::json{{"level", 6}, {"name", "玩家"}}));
}

// Whatever sits at the temporary file's name (a folder, a link to another file) neither blocks
// saving nor is written through.
TEST_F(PreferencesTest, SomethingInTheTemporaryFilesPlaceDoesNotBlockSaves) {
    // With a folder at that name a plain open for writing would fail, yet this save has to
    // succeed.
    fs::create_directories(folder_ / "prefs.json.tmp");
    prefs().setInt("level", 2);
    writeBytes(folder_ / "other.txt", "other");
    // The folder must go before the link can take its name.
    fs::remove(folder_ / "prefs.json.tmp");
    fs::create_symlink(folder_ / "other.txt", folder_ / "prefs.json.tmp");
    prefs().setInt("coins", 3);
    reopen();
    EXPECT_EQ(prefs().getInt("level"), 2);
    EXPECT_EQ(prefs().getInt("coins"), 3);
    EXPECT_EQ(readBytes(folder_ / "other.txt"), "other");
    // The dot at the end of the prefix leaves out the link itself and finds only leftovers with a
    // longer name.
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.json.tmp.")) << entry.path();
}

TEST_F(PreferencesTest, AFailingSaveIsReportedOnceAndItsRecoveryToo) {
    writeBytes(folder_ / "blocked", "a file where the folder should be");
    eng::LogCapture capture(engine().log);
    prefs().open(folder_ / "blocked" / "prefs.json");
    for (int i = 0; i < 5; ++i) prefs().setInt("level", i);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.lines()[0].starts_with("[error] preferences: cannot write ")) << capture.lines()[0];
    EXPECT_EQ(prefs().getInt("level"), 4);

    fs::remove(folder_ / "blocked");
    prefs().setInt("coins", 1);
    EXPECT_EQ(capture.lines().size(), 2u);
    prefs().setInt("coins", 2);
    EXPECT_EQ(capture.lines().size(), 2u);
    prefs().open(folder_ / "blocked" / "prefs.json");
    EXPECT_EQ(prefs().getInt("level"), 4);
    EXPECT_EQ(prefs().getInt("coins"), 2);
}

TEST_F(PreferencesTest, AnInterruptedWriteLeavesTheOldFileIntact) {
    prefs().setInt("level", 3);
    prefs().setString("name", "旧");
    const std::string before = readBytes(file_);

    prefs().setFailBeforeRenameForTest(true);
    prefs().setInt("level", 4);
    prefs().setString("name", "新");
    prefs().deleteAll();
    EXPECT_EQ(readBytes(file_), before);
    EXPECT_EQ(prefs().getInt("level", -1), -1);  // the running game still sees its own changes

    prefs().setFailBeforeRenameForTest(false);
    eng::LogCapture capture(engine().log);
    reopen();  // the next start, with a stale temporary file lying beside the real one
    EXPECT_TRUE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_EQ(prefs().getInt("level"), 3);
    EXPECT_EQ(prefs().getString("name"), "旧");
    EXPECT_TRUE(capture.lines().empty());
    prefs().setInt("level", 5);
    reopen();
    EXPECT_EQ(prefs().getInt("level"), 5);
    EXPECT_EQ(prefs().getString("name"), "旧");
}

TEST_F(PreferencesTest, EntriesOfOtherTypesInTheFileAreKeptOnRewrite) {
    // 4294967296 is 2 to the power of 32, too large for an int, and 1e300 is beyond a float's
    // limit of about 3.4e38. Both getters give the default, but the entries stay in the store.
    writeBytes(file_, R"({"flag": true, "none": null, "huge": 1e300, "wide": 4294967296, "level": 2})");
    reopen();
    EXPECT_EQ(prefs().getInt("flag", -1), -1);
    EXPECT_EQ(prefs().getInt("wide", -1), -1);
    EXPECT_EQ(prefs().getFloat("huge", -1), -1);
    EXPECT_TRUE(prefs().hasKey("none"));
    prefs().setInt("level", 3);
    // Compared as parsed JSON, so the order of keys and the spacing do not matter.
    EXPECT_EQ(onDisk(), nlohmann::json::parse(
                            R"({"flag": true, "none": null, "huge": 1e300, "wide": 4294967296, "level": 3})"));
}

TEST_F(PreferencesTest, NonFiniteRealsAreRefused) {
    prefs().setFloat("volume", 0.5f);
    eng::LogCapture capture(engine().log);
    prefs().setFloat("volume", std::numeric_limits<float>::infinity());
    prefs().setFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(capture.lines().size(), 2u);
    reopen();
    EXPECT_EQ(prefs().getFloat("volume"), 0.5f);
}

TEST_F(PreferencesTest, TheDefaultFileFollowsTheDataFolderVariable) {
    const char* saved = std::getenv("TRICKDOOR_DATA_DIR");
    const std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("TRICKDOOR_DATA_DIR", folder_.path().c_str(), 1);
    EXPECT_EQ(eng::Preferences::defaultFile(engine().log), folder_ / "prefs.json");
    if (restore) {
        ::setenv("TRICKDOOR_DATA_DIR", restore->c_str(), 1);
    } else {
        ::unsetenv("TRICKDOOR_DATA_DIR");
    }
}

// The game sets its settings again at every start: a key set to the value it has is not written
// again (each write flushes twice), while any change, of the value or of its type, is.
TEST_F(PreferencesTest, SettingTheValueAKeyHasWritesNothing) {
    prefs().setInt("level", 3);
    prefs().setFloat("volume", 0.5f);
    prefs().setString("name", "玩家");
    struct Case {
        const char* what;
        std::function<void()> set;
        bool written;
    };
    const Case cases[] = {
        {"the same integer", [&] { prefs().setInt("level", 3); }, false},
        {"the same real", [&] { prefs().setFloat("volume", 0.5f); }, false},
        {"the same text", [&] { prefs().setString("name", "玩家"); }, false},
        {"another integer", [&] { prefs().setInt("level", 4); }, true},
        {"the same number as a real", [&] { prefs().setFloat("level", 4.0f); }, true},
        {"another text", [&] { prefs().setString("name", "玩家二"); }, true},
        {"a new key", [&] { prefs().setInt("coins", 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every write puts a new file in place (temporary file, then rename); a second name for
        // the file as it was tells whether it is still the one in place.
        const fs::path seen = folder_ / "seen.json";
        fs::create_hard_link(file_, seen);
        c.set();
        EXPECT_EQ(!fs::equivalent(file_, seen), c.written);
        fs::remove(seen);
    }
    reopen();
    EXPECT_EQ(prefs().getFloat("level"), 4.0f);
    EXPECT_EQ(prefs().getString("name"), "玩家二");
}

}  // namespace
