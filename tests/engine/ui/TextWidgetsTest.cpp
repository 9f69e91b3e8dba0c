// Hypertext links and the input field, with a back end whose every character is half the font
// size wide and one font size high.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/io/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIHyperText.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UIFixture.h"

namespace eng {
namespace {

// Fixed character widths let the tests work out by hand where a character lies. Of the drawing
// calls, drawText alone leaves a trace, in drawn; the others do nothing.
class MonospaceRenderer final : public Renderer {
public:
    bool isNull() const override { return true; }
    glm::ivec2 outputSize() const override { return {1920, 1080}; }
    TextureRef texture(std::string_view) override { return {}; }
    glm::ivec2 textureSize(TextureRef) const override { return {0, 0}; }
    bool isPlaceholder(TextureRef) const override { return false; }
    void beginFrame(glm::vec4) override {}
    void drawQuad(TextureRef, const QuadVertex (&)[4], glm::vec4) override {}
    void fillQuad(const glm::vec2 (&)[4], glm::vec4) override {}
    void drawLine(glm::vec2, glm::vec2, float, glm::vec4) override {}
    // Keeps the string as passed, markup included, so a test can check the tags as well as the
    // origin.
    void drawText(std::string_view text, glm::vec2 origin, const TextStyle&, float) override {
        drawn.emplace_back(std::string(text), origin);
    }
    // Width counts characters, not bytes: at 20 px, "abc码" is 4 x 20 x 0.5 = 40 px wide and 20 px
    // high.
    glm::vec2 measureText(std::string_view utf8, const TextStyle& style) override {
        return {float(utf8::length(utf8)) * style.pixelSize * 0.5f, style.pixelSize};
    }
    void endFrame() override {}
    bool capturePng(const std::string&) override { return false; }
    std::vector<std::pair<std::string, glm::vec2>> drawn;
};

class HyperTextTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine().ui.setRenderer(&renderer);
        // 20 px characters (10 px wide), upper-left aligned in a 400 x 200 box from (100, 300) to (500, 500).
        GameObject* o = element("Consent", {300, 400}, {400, 200});
        label = o->AddComponent<UIHyperText>();
        label->fontSize = 20;
    }
    // Canvas point of the middle of character `i` on line `line`.
    static glm::vec2 charAt(int i, int line = 0) { return {100 + 10.0f * float(i) + 5, 500 - 20.0f * float(line) - 10}; }

    MonospaceRenderer renderer;
    UIHyperText* label = nullptr;
};

TEST_F(HyperTextTest, TapOnAPhraseCallsItBackAndNowhereElse) {
    label->text = "Read the Privacy Policy now";
    int privacy = 0;
    ASSERT_EQ(label->AddLink("Privacy Policy", [&] { ++privacy; }), 0);
    // "Read the " takes 9 characters and the phrase 14, so the range runs from 9 up to, but not
    // including, 23.
    EXPECT_EQ(label->linkRange(0), (std::pair<size_t, size_t>{9, 23}));
    // charAt(12) is canvas point (225, 490), or window pixel (225, 590), inside characters 9 to
    // 22.
    tap(pixel(charAt(12)));
    EXPECT_EQ(privacy, 1);
    tap(pixel(charAt(2)));   // "Read"
    tap(pixel(charAt(25)));  // "now"
    tap(pixel(charAt(12, 1)));  // below the line
    EXPECT_EQ(privacy, 1);
}

TEST_F(HyperTextTest, PressOnOneLinkAndReleaseElsewhereIsNoTap) {
    label->text = "Privacy and Terms";
    int taps = 0;
    label->AddLink("Privacy", [&] { ++taps; });
    label->AddLink("Terms", [&] { ++taps; });
    engine().input.injectPointerDown(0, pixel(charAt(1)));
    frame();
    engine().input.injectPointerUp(0, pixel(charAt(14)));
    frame();
    EXPECT_EQ(taps, 0);
}

TEST_F(HyperTextTest, CharacterRangesCountCharactersNotBytes) {
    label->text = "请阅读《隐私政策》与《用户协议》";
    std::string tapped;
    label->AddLink("《用户协议》", [&] { tapped = "user"; });
    // 《隐私政策》 fills characters 3 to 8. These characters take three bytes each in UTF-8, so the
    // other phrase, at characters 10 to 15, would start at byte 30 if bytes were counted.
    label->AddLink(size_t(3), size_t(9), [&] { tapped = "privacy"; });
    EXPECT_EQ(label->linkRange(0), (std::pair<size_t, size_t>{10, 16}));
    tap(pixel(charAt(5)));
    EXPECT_EQ(tapped, "privacy");
    tap(pixel(charAt(12)));
    EXPECT_EQ(tapped, "user");
}

// A link whose phrase is missing is still accepted and keeps index 0; it has no range and no area
// until the text contains the phrase.
TEST_F(HyperTextTest, PhraseLinkFollowsTheTextAndAbsentPhrasesHaveNoArea) {
    label->text = "Welcome to GameName";
    int taps = 0;
    label->AddLink("Trick Door", [&] { ++taps; });
    EXPECT_FALSE(label->linkRange(0));
    EXPECT_TRUE(label->linkAreas(0).empty());
    // Assigning the text is enough, with no second AddLink. "Welcome to " is 11 characters, so the
    // phrase now covers 11 to 20 and character 13 hits it.
    label->text = "Welcome to Trick Door";
    tap(pixel(charAt(13)));
    EXPECT_EQ(taps, 1);
    // An empty phrase or a null callback is refused with -1 instead of an index.
    EXPECT_EQ(label->AddLink("", [] {}), -1);
    EXPECT_EQ(label->AddLink("Welcome", nullptr), -1);
}

TEST_F(HyperTextTest, WrappedPhraseIsTappableOnBothLines) {
    // 40 characters fit on a line; the phrase starts at 33 and wraps after "Privacy".
    label->text = "By playing you agree to read our Privacy Policy today.";
    int taps = 0;
    label->AddLink("Privacy Policy", [&] { ++taps; });
    // A wrapped link gives one rectangle for each line it touches, here "Privacy" on the first and
    // "Policy" on the second.
    const std::vector<UIRect> areas = label->linkAreas(0);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0].min.x, 100 + 33 * 10, 1e-3);
    EXPECT_NEAR(areas[1].min.x, 100, 1e-3) << "the second line starts at the left edge";
    tap(pixel(charAt(35)));
    tap(pixel(charAt(2, 1)));
    EXPECT_EQ(taps, 2);
}

// Scaled to half its size about its centre, the label keeps its rest lines (40 characters) and is
// tapped where it is drawn: characters 5 units wide and lines 10 high from (200, 450).
TEST_F(HyperTextTest, ScaledLabelKeepsItsLinesAndIsTappedWhereItIsDrawn) {
    label->text = "By playing you agree to read our Privacy Policy today.";
    label->transform().setLocalScale({0.5f, 0.5f, 1});
    int taps = 0;
    label->AddLink("Privacy Policy", [&] { ++taps; });
    const std::vector<UIRect> areas = label->linkAreas(0);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0].min.x, 200 + 33 * 5, 1e-3);
    EXPECT_NEAR(areas[0].max.y, 450, 1e-3);
    EXPECT_NEAR(areas[1].min.x, 200, 1e-3);
    EXPECT_NEAR(areas[1].max.y, 440, 1e-3) << "the second line half a line height lower";
    renderer.drawn.clear();
    engine().ui.draw(renderer);
    ASSERT_EQ(renderer.drawn.size(), 2u);
    EXPECT_EQ(renderer.drawn[1].second, glm::vec2(200, 1080 - 440));
    tap(pixel({200 + 35 * 5 + 2.5f, 445}));  // "Privacy" on the first line
    tap(pixel({100 + 35 * 10 + 5, 490}));      // where it would be unscaled
    EXPECT_EQ(taps, 1);
}

// 40 characters fit on a line. A closing mark that would start the next line takes the character
// before it along, an opening mark at the end of a line goes down with what follows it.
TEST_F(HyperTextTest, WrappedLinesNeverStartWithAClosingMarkOrEndWithAnOpeningOne) {
    auto repeat = [](const char* c, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += c;
        return s;
    };
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {repeat("字", 40) + "。在", {repeat("字", 39), "字。在"}},
        {repeat("字", 39) + "《隐私》", {repeat("字", 39), "《隐私》"}},
        {repeat("字", 39) + "“同意”", {repeat("字", 39), "“同意”"}},
        {repeat("字", 40) + "在", {repeat("字", 40), "在"}},  // between ideographs anywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        label->text = c.text;
        renderer.drawn.clear();
        label->draw(renderer, engine().ui.drawContext(*canvas, renderer));
        std::vector<std::string> lines;
        for (const auto& [text, origin] : renderer.drawn) lines.push_back(text);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(HyperTextTest, DrawsLinksInTheirColour) {
    label->text = "Read the Policy";
    label->AddLink("Policy", [] {}, glm::vec4(1, 0, 0, 1));
    label->draw(renderer, engine().ui.drawContext(*canvas, renderer));
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_EQ(renderer.drawn[0].first, "Read the <color=#ff0000ff>Policy</color>");
    EXPECT_EQ(renderer.drawn[0].second, glm::vec2(100, 1080 - 500));
}

class InputFieldTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* o = image("GiftCode", {960, 540}, {600, 100});
        field = o->AddComponent<UIInputField>();
        GameObject* textObject = element("Text", {300, 50}, {580, 90}, o);
        shown = textObject->AddComponent<UIText>();
        field->textComponent = shown;
        GameObject* hint = element("Placeholder", {300, 50}, {580, 90}, o);
        placeholder = hint->AddComponent<UIText>();
        placeholder->raycastTarget = false;
        shown->raycastTarget = false;
        field->placeholder = Handle<UIGraphic>(placeholder);
        frame();
    }
    void type(std::string_view text) {
        engine().input.injectText(text);
        frame();
    }
    void backspace() {
        engine().input.injectKeyDown(Key::Backspace);
        frame();
        engine().input.injectKeyUp(Key::Backspace);
        frame();
    }
    UIInputField* field = nullptr;
    UIText* shown = nullptr;
    UIText* placeholder = nullptr;
};

TEST_F(InputFieldTest, TypingNeedsTheFieldSelected) {
    // Typed before any tap, so it must be dropped, not kept until the field gets the focus.
    type("abc");
    EXPECT_EQ(field->text(), "");
    tap(pixel({960, 540}));
    EXPECT_TRUE(field->isFocused());
    type("abc");
    type("码");
    EXPECT_EQ(field->text(), "abc码");
    EXPECT_EQ(shown->text, "abc码");
    EXPECT_FALSE(placeholder->enabled());
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndClearEmpties) {
    std::vector<std::string> changes;
    field->onValueChanged = [&](const std::string& t) { changes.push_back(t); };
    tap(pixel({960, 540}));
    type("a码");
    backspace();
    EXPECT_EQ(field->text(), "a");
    backspace();
    // The field is already empty here: nothing is removed and no change is reported.
    backspace();
    EXPECT_EQ(field->text(), "");
    type("xyz");
    field->Clear();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(shown->text, "");
    EXPECT_TRUE(placeholder->enabled());
    // Six actions give five entries, because the third backspace changed nothing. "a码" arrived in
    // one piece and is reported once.
    EXPECT_EQ(changes, (std::vector<std::string>{"a码", "a", "", "xyz", ""}));
}

TEST_F(InputFieldTest, LimitControlCharactersAndBrokenTextAreKeptOut) {
    field->characterLimit = 4;
    tap(pixel({960, 540}));
    // The tab and \x01 are dropped, leaving "abc"; the next bytes are not UTF-8 and add nothing;
    // of "defg" just the "d" still fits the limit of 4.
    type("ab\tc\x01");
    type("\xff\xfe");
    type("defg");
    EXPECT_EQ(field->text(), "abcd");
    // The limit also cuts text set from code.
    field->setText("12345678");
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(cleanTypedText("\xc0\xaf ok \xed\xa0\x80", 0), " ok ") << "overlong forms and surrogates are not text";
}

TEST_F(InputFieldTest, TapElsewhereOrReturnEndsTheEdit) {
    std::string ended;
    field->onEndEdit = [&](const std::string& t) { ended = t; };
    tap(pixel({960, 540}));
    type("CODE1");
    tap(pixel({100, 100}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "CODE1");
    type("zzz");
    EXPECT_EQ(field->text(), "CODE1");

    tap(pixel({960, 540}));
    engine().input.injectKeyDown(Key::Return);
    frame();
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace eng
