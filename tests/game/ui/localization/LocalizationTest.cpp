#include <algorithm>
#include <cstdlib>
#include <map>
#include "engine/host/EngineContext.h"
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Platform.h"
#include "engine/io/Preferences.h"
#include "engine/ui/UIText.h"
#include "game/core/UConst.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/LocalizationText.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because setenv and unsetenv may
        // invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable for the lifetime of the object instead of setting it
        // empty.
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name has to outlive the object; a string literal does.
    const char* name_;
    // Empty when the variable did not exist, which tells the destructor to remove it instead of
    // restoring an empty text.
    std::optional<std::string> old_;
};

class LocalizationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine().platform.reset();
        useTempResources();
        writeResource("Chinese.txt", "Hello=你好\nOnly_CN=只有中文\n");
        writeResource("English.txt", "Hello=Hello\n");
        writeResource("ChineseT.txt", "Hello=妳好\n");
    }
    void TearDown() override {
        engine().platform.reset();
        GameFixture::TearDown();
    }
    // A Localization waking up the way the main scene creates it.
    Localization* create() {
        eng::GameObject* o = world().createObject("Localization");
        o->SetActive(false);
        Localization* loc = o->AddComponent<Localization>();
        o->SetActive(true);
        return loc;
    }
    std::string stored() const { return engine().prefs.getString(UConst::Key_SystemLanguage, "<none>"); }
};

struct ParseCase {
    const char* name;
    std::string text;
    std::string key;
    std::string expected;
};

TEST_F(LocalizationTest, LanguageFileLinesAreTrimmedAndSplitAtTheFirstEquals) {
    const ParseCase cases[] = {
        {"spaces, CR and a line break", "  Greeting  =  Hello\\nWorld  \r\n", "Greeting", "Hello\nWorld"},
        {"tabs around the equals", "\tKey\t=\tText\t\n", "Key", "Text"},
        {"full-width spaces", "\xE3\x80\x80Key\xE3\x80\x80=\xE3\x80\x80文字\xE3\x80\x80\n", "Key", "文字"},
        {"second equals stays in the text", "Sum=1+1=2\n", "Sum", "1+1=2"},
        {"line break made after trimming", "End=last line\\n   \n", "End", "last line\n"},
        {"empty text", "Blank=\n", "Blank", ""},
        {"last line without a line feed", "A=1\nB=2", "B", "2"},
    };
    for (const ParseCase& c : cases) {
        std::map<std::string, std::string> table;
        EXPECT_TRUE(Localization::ParseLanguageFile(engine().log, c.text, table, "test")) << c.name;
        auto it = table.find(c.key);
        ASSERT_NE(it, table.end()) << c.name;
        EXPECT_EQ(it->second, c.expected) << c.name;
    }
}

TEST_F(LocalizationTest, LinesWithoutEqualsAddNothing) {
    std::map<std::string, std::string> table;
    EXPECT_TRUE(Localization::ParseLanguageFile(engine().log, "# heading\n\n   \nplain words\nKey=Value\n", table, "test"));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table["Key"], "Value");
}

TEST_F(LocalizationTest, DuplicateKeyStopsTheLoadKeepingWhatCameBefore) {
    // Reading stops at the second "Twice": First, Twice=a and Second are already in the table,
    // while After is never reached and so gives an empty text.
    writeResource("English.txt", "First=1\nTwice=a\nSecond=2\nTwice=b\nAfter=3\n");
    Localization* loc = create();
    EXPECT_EQ(loc->GetString("First"), "1");
    EXPECT_EQ(loc->GetString("Second"), "2");
    EXPECT_EQ(loc->GetString("Twice"), "a");
    EXPECT_EQ(loc->GetString("After"), "");
    EXPECT_TRUE(log().contains("\"Twice\" occurs twice"));
}

TEST_F(LocalizationTest, LanguageWithoutFileChangesTheLanguageButKeepsTheTexts) {
    engine().prefs.setString(UConst::Key_SystemLanguage, "English");
    Localization* loc = create();
    ASSERT_EQ(loc->GetString("Hello"), "Hello");

    loc->SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(loc->curLanguage, SystemLanguage::Japanese);
    EXPECT_EQ(loc->GetString("Hello"), "Hello");

    // A file the designer left out of the list is as good as missing.
    loc->languages = {"English"};
    loc->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(loc->curLanguage, SystemLanguage::Chinese);
    EXPECT_EQ(loc->GetString("Hello"), "Hello");

    // A listed file that cannot be read is reported and changes nothing either.
    loc->languages = {"English", "ChineseT"};
    std::filesystem::remove(res() / "ChineseT.txt");
    loc->SetLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(loc->GetString("Hello"), "Hello");
    EXPECT_TRUE(log().contains("cannot read the language file ChineseT"));
}

TEST_F(LocalizationTest, SettingTheCurrentLanguageAgainDoesNotReload) {
    engine().prefs.setString(UConst::Key_SystemLanguage, "Chinese");
    Localization* loc = create();
    writeResource("Chinese.txt", "Hello=changed\n");
    loc->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(loc->GetString("Hello"), "你好");
    loc->SetLanguage(SystemLanguage::English);
    loc->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(loc->GetString("Hello"), "changed");
    EXPECT_EQ(loc->GetString("Only_CN"), "");  // the table was emptied before the new file
}

struct StartCase {
    const char* locale;   // the device's locale (LC_ALL)
    const char* stored;   // "systemLanguage" before the start; null for a fresh install
    // On a fresh install the detected language is written to the store; with an earlier choice the
    // stored value stays as it was.
    const char* storedAfter;
    // Unknown means that start-up did not take over a language, as in the Japanese case, where the
    // store still says "Japanese".
    SystemLanguage language;
    const char* hello;
};

TEST_F(LocalizationTest, StartUpLanguageComesFromTheStoreOrOnAFirstRunFromTheDevice) {
    const StartCase cases[] = {
        {"fr_FR.UTF-8", nullptr, "English", SystemLanguage::English, "Hello"},
        {"zh_TW.UTF-8", nullptr, "ChineseTraditional", SystemLanguage::ChineseTraditional, "妳好"},
        {"zh_CN.UTF-8", nullptr, "Chinese", SystemLanguage::Chinese, "你好"},
        {"zh", nullptr, "Chinese", SystemLanguage::Chinese, "你好"},
        {"C", nullptr, "English", SystemLanguage::English, "Hello"},
        // A stored choice wins over the device.
        {"zh_CN.UTF-8", "English", "English", SystemLanguage::English, "Hello"},
        {"en_US.UTF-8", "ChineseTraditional", "ChineseTraditional", SystemLanguage::ChineseTraditional, "妳好"},
        // Japanese was chosen last time: it has no file, so nothing is loaded at all.
        {"ja_JP.UTF-8", "Japanese", "Japanese", SystemLanguage::Unknown, ""},
    };
    ScopedEnv noOverride("TRICKDOOR_LANGUAGE", nullptr);
    for (const StartCase& c : cases) {
        ScopedEnv locale("LC_ALL", c.locale);
        engine().prefs.deleteAll();
        if (c.stored) engine().prefs.setString(UConst::Key_SystemLanguage, c.stored);
        engine().world.clear();
        Localization* loc = create();
        const std::string label = std::string(c.locale) + " / " + (c.stored ? c.stored : "fresh");
        EXPECT_EQ(stored(), c.storedAfter) << label;
        EXPECT_EQ(loc->curLanguage, c.language) << label;
        EXPECT_EQ(loc->GetString("Hello"), c.hello) << label;
        EXPECT_EQ(loc->curLanguageDic.empty(), std::string(c.hello).empty()) << label;
    }
}

TEST_F(LocalizationTest, ChoosingJapaneseKeepsTextsNowAndLeavesThemEmptyAtTheNextStart) {
    engine().prefs.setString(UConst::Key_SystemLanguage, "English");
    Localization* loc = create();
    loc->UpdateSystemLanguage(SystemLanguage::Japanese);
    loc->SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(Localization::GetLanguageShowName(loc->curLanguage), "日本語");
    EXPECT_EQ(loc->GetString("Hello"), "Hello");

    engine().world.clear();
    Localization* next = create();
    EXPECT_EQ(next->curLanguage, SystemLanguage::Unknown);
    EXPECT_EQ(next->GetString("Hello"), "");
}

TEST_F(LocalizationTest, FormatStringFillsArgumentsAndFallsBackToTheKey) {
    Localization* loc = create();
    // The table is filled by hand, so the results do not depend on a language file.
    loc->curLanguageDic = {{"UI_Level", "Level {0}"}, {"UI_Page", "Page {0}/{1}"}, {"Braces", "{{{0}}}"}};
    EXPECT_EQ(loc->GetFormatString("UI_Level", 7), "Level 7");
    EXPECT_EQ(loc->GetFormatString("UI_Page", 2, 5), "Page 2/5");
    // Doubled braces stand for literal ones: "{{" gives "{", "{0}" gives "x" and "}}" gives "}".
    EXPECT_EQ(loc->GetFormatString("Braces", "x"), "{x}");
    EXPECT_EQ(loc->GetFormatString("{0}-{1}", 1, 10), "1-10");  // missing key: the key is the format
    // An argument that is not there is an error, not a crash; the format comes back unchanged.
    EXPECT_EQ(loc->GetFormatString("UI_Page", 2), "Page {0}/{1}");
    EXPECT_TRUE(log().contains("bad format"));
}

TEST_F(LocalizationTest, LanguageTables) {
    EXPECT_EQ(Localization::GetLanguageFileName(SystemLanguage::Chinese), "Chinese");
    EXPECT_EQ(Localization::GetLanguageFileName(SystemLanguage::English), "English");
    // The file name is shorter than the name kept in the preferences, "ChineseTraditional", so the
    // two must not be swapped.
    EXPECT_EQ(Localization::GetLanguageFileName(SystemLanguage::ChineseTraditional), "ChineseT");
    // An empty file name means that the language has no file.
    EXPECT_EQ(Localization::GetLanguageFileName(SystemLanguage::ChineseSimplified), "");
    EXPECT_EQ(Localization::GetLanguageFileName(SystemLanguage::Korean), "");
    EXPECT_EQ(Localization::GetLanguageShowName(SystemLanguage::ChineseTraditional), "繁體中文");
    // A language can have a name to show without having a file, as Korean does here.
    EXPECT_EQ(Localization::GetLanguageShowName(SystemLanguage::Korean), "한국어");
    // Dots are returned for languages without an entry among the names, so the caller still has
    // something to display.
    EXPECT_EQ(Localization::GetLanguageShowName(SystemLanguage::ChineseSimplified), "......");
    EXPECT_EQ(Localization::GetLanguageShowName(SystemLanguage::French), "......");
}

TEST_F(LocalizationTest, LocalizationTextRefreshesOnlyWhenEnabled) {
    engine().prefs.setString(UConst::Key_SystemLanguage, "English");
    Localization* loc = create();
    eng::GameObject* label = world().createObject("Label");
    label->SetActive(false);
    auto* text = label->AddComponent<eng::UIText>();
    auto* localized = label->AddComponent<LocalizationText>();
    localized->key = "Hello";
    label->SetActive(true);
    EXPECT_EQ(text->text, "Hello");

    loc->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(text->text, "Hello");  // stays until the label is enabled again
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text, "你好");
}

TEST_F(LocalizationTest, ShippedLanguageFilesLoadWithTheSameKeys) {
    engine().resources.setRoot(TRICKDOOR_RESOURCE_DIR);
    std::map<std::string, std::string> tables[3];
    const char* files[] = {"Chinese", "English", "ChineseT"};
    for (int i = 0; i < 3; ++i) {
        auto text = engine().resources.readText(files[i]);
        ASSERT_TRUE(text) << files[i];
        EXPECT_TRUE(Localization::ParseLanguageFile(engine().log, *text, tables[i], files[i])) << files[i];
    }
    for (const auto& [key, value] : tables[1]) {
        EXPECT_TRUE(tables[0].count(key)) << "Chinese lacks " << key;
        EXPECT_TRUE(tables[2].count(key)) << "ChineseT lacks " << key;
    }
    EXPECT_EQ(tables[0].size(), tables[1].size());
    EXPECT_EQ(tables[2].size(), tables[1].size());
}

// Each Chinese file keeps to its own script: a simplified character in the traditional file (or the
// other way round) is a line copied over and not converted. The lists are characters whose other
// form is never written in that script, so any hit is a fault.
TEST_F(LocalizationTest, ShippedChineseFilesKeepToTheirOwnScript) {
    engine().resources.setRoot(TRICKDOOR_RESOURCE_DIR);
    struct Case {
        const char* file;
        const char* foreign;
    };
    const Case cases[] = {
        {"ChineseT",
         "门钥这个说时过关开来会发对为们还让见点进头从没电现动边长样机应该问题单简选择设画声听请页闭续暂确认"
         "击键跃戏级奖励视频广币钱将墙块镜远离气轻灯热线终经红绿蓝图标记隐显诱饵乐书买卖读写语欢谢礼网络协议"
         "号码错误数万与无处"},
        {"Chinese",
         "門鑰這個說時過關開來會發對為們還讓見點進頭從沒電現動邊長樣機應該問題單簡選擇設畫聲聽請頁閉續暫確認"
         "擊鍵躍戲級獎勵視頻廣幣錢將牆塊鏡遠離氣輕燈熱線終經紅綠藍圖標記隱顯誘餌樂書買賣讀寫語歡謝禮網絡協議"
         "號碼錯誤數萬與無處"},
    };
    auto characters = [](const std::string& utf8) {
        std::vector<std::string> out;
        for (size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            out.push_back(utf8.substr(i, n));
            i += n;
        }
        return out;
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> table;
        auto text = engine().resources.readText(c.file);
        ASSERT_TRUE(text) << c.file;
        ASSERT_TRUE(Localization::ParseLanguageFile(engine().log, *text, table, c.file)) << c.file;
        const auto foreign = characters(c.foreign);
        for (const auto& [key, value] : table) {
            for (const std::string& ch : characters(value)) {
                EXPECT_EQ(std::find(foreign.begin(), foreign.end(), ch), foreign.end())
                    << c.file << " " << key << " has the other script's " << ch << ": " << value;
            }
        }
    }
}

}  // namespace
}  // namespace game::test
