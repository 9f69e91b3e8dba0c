// The HYKB services that need no server: key-service messages, the MD5 token and the device-id file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/host/EngineContext.h"
#include "game/platform/hykb/HYKBManager.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

class HYKBManagerTest : public GameFixture {
protected:
    HYKBManager* make() { return world().createObject("HYKBManager")->AddComponent<HYKBManager>(); }
    // Binary mode writes the line ends as given, so the reader gets the same bytes on every
    // platform.
    static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(HYKBManagerTest, KeyMessagesAndTokens) {
    EXPECT_EQ(HYKBManager::GetKeyCodeTip("100"), "兑换成功");
    // Three outcomes are covered: a code with its own text, 112 which comes back as the code
    // itself, and 113 which gives an empty text and a log line.
    EXPECT_EQ(HYKBManager::GetKeyCodeTip("112"), "112");
    EXPECT_EQ(HYKBManager::GetKeyCodeTip("116"), "设备号为空或格式错误");
    EXPECT_EQ(HYKBManager::GetKeyCodeTip("113"), "");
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
    // A second manager returning the same id shows that the id came from the file, not from the
    // first object.
    EXPECT_EQ(make()->GetDeveiceId(true), id);

    // The same manager reads the file again, so rewriting it changes the id. A file that exists
    // without a utid line gives an empty id; no new one is made up for it.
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
    // Fills txtDir, which this test needs before its first GetDeveiceId call.
    kb->SetFilePaths();
    std::filesystem::create_directories(kb->txtDir);  // a folder where the file should be
    EXPECT_EQ(kb->GetDeveiceId(true), "");
    EXPECT_TRUE(log().contains("the device-id file cannot be read"));
}

}  // namespace
}  // namespace game::test
