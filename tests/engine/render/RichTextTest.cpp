#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace eng {
namespace {

struct Expected {
    std::string text;
    float size;
    glm::vec4 color;  // alpha 0 here: "no colour of its own"
    bool breakBefore = false;
};

void expectRuns(std::string_view source, const std::vector<Expected>& expected) {
    SCOPED_TRACE(std::string(source));
    std::vector<TextRun> runs;
    parseRichText(source, 32, 1, runs);
    // A failed ASSERT leaves just this helper, before the loop could index past either list; the
    // calling test goes on to its next string.
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(runs[i].text), expected[i].text);
        EXPECT_EQ(runs[i].pixelSize, expected[i].size);
        // An expected alpha of 0 stands for a run that must not carry a colour, so its other
        // channels are not compared.
        const bool ownColor = expected[i].color.a > 0;
        EXPECT_EQ(runs[i].hasColor, ownColor);
        if (ownColor) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], expected[i].color[k], 1e-3f);
        }
        EXPECT_EQ(runs[i].breakBefore, expected[i].breakBefore);
    }
}

const glm::vec4 kNone{0};
const glm::vec4 kRed{1, 0, 0, 1};

TEST(RichTextTest, TagsNestAndCloseInnermostFirst) {
    expectRuns("plain text", {{"plain text", 32, kNone}});
    expectRuns("a<size=40>b<color=red>c</color>d</size>e",
               {{"a", 32, kNone}, {"b", 40, kNone}, {"c", 40, kRed}, {"d", 40, kNone}, {"e", 32, kNone}});
    // Eight hex digits include alpha: 80 is 128 / 255. Closing the inner colour brings back the
    // outer red, not the default.
    expectRuns("<color=#ff0000>r<color=#00ff0080>g</color>r</color>",
               {{"r", 32, kRed}, {"g", 32, {0, 1, 0, 128 / 255.0f}}, {"r", 32, kRed}});
    expectRuns("<size=20><size=50>big</size>small</size>", {{"big", 50, kNone}, {"small", 20, kNone}});
    // Tag names and colour names are matched without regard to case.
    expectRuns("<COLOR=Yellow>y</color>", {{"y", 32, {1, 1, 0, 1}}});
}

TEST(RichTextTest, AnythingNotAWellFormedKnownTagIsShownAsWritten) {
    expectRuns("<b>bold</b>", {{"<b>bold</b>", 32, kNone}});
    expectRuns("a<size=40", {{"a<size=40", 32, kNone}});
    expectRuns("<size=abc>t", {{"<size=abc>t", 32, kNone}});
    expectRuns("<size=-3>t", {{"<size=-3>t", 32, kNone}});
    expectRuns("<color=#12>t", {{"<color=#12>t", 32, kNone}});
    expectRuns("<color=nosuchcolour>t", {{"<color=nosuchcolour>t", 32, kNone}});
    // A closing tag with nothing open is kept as text too.
    expectRuns("</color>x</size>", {{"</color>x</size>", 32, kNone}});
    expectRuns("1 < 2 <color=red>x</color>", {{"1 < 2 ", 32, kNone}, {"x", 32, kRed}});
    // The first "<" does not start a tag and stays as text, while the one right after it still
    // opens the colour.
    expectRuns("a<<color=red>b", {{"a<", 32, kNone}, {"b", 32, kRed}});
}

TEST(RichTextTest, AnUnclosedTagLastsToTheEnd) {
    expectRuns("<color=red>abc", {{"abc", 32, kRed}});
    expectRuns("x<size=10>abc", {{"x", 32, kNone}, {"abc", 10, kNone}});
}

TEST(RichTextTest, LineBreaksSplitRunsAndKeepEmptyLines) {
    expectRuns("one\ntwo", {{"one", 32, kNone}, {"two", 32, kNone, true}});
    // The empty run in the middle stands for the blank line. Without it the two breaks would look
    // like one.
    expectRuns("a\n\nb", {{"a", 32, kNone}, {"", 32, kNone, true}, {"b", 32, kNone, true}});
    // An open tag carries over the break, so the second line is red as well.
    expectRuns("<color=red>a\nb</color>", {{"a", 32, kRed}, {"b", 32, kRed, true}});
    expectRuns("crlf\r\nend", {{"crlf", 32, kNone}, {"end", 32, kNone, true}});
}

TEST(RichTextTest, SizeTagsScaleWithTheCanvas) {
    std::vector<TextRun> runs;
    parseRichText("<size=40>x</size>", 64, 2, runs);
    ASSERT_EQ(runs.size(), 1u);
    // The tag's size is multiplied by the scale, 40 x 2 = 80; the base size of 64 plays no part
    // inside the tag.
    EXPECT_EQ(runs[0].pixelSize, 80);
}

// Layout with the estimate: Latin half the pixel size wide, CJK a full one.
TextLayout layOut(std::string_view text, float size, float wrap = 0, bool rich = true) {
    ApproximateMetrics metrics;
    TextStyle style;
    style.pixelSize = size;
    style.wrapWidth = wrap;
    style.richText = rich;
    TextLayout out;
    layoutText(text, style, metrics, out);
    return out;
}

std::vector<std::string> lineTexts(const TextLayout& l) {
    // Sized from the line list and not from the pieces, so a line without pieces still yields an
    // empty string.
    std::vector<std::string> lines(l.lines.size());
    for (const TextPiece& p : l.pieces) lines[p.line] += std::string(l.pieceText(p));
    return lines;
}

TEST(TextLayoutTest, WrapsBetweenWordsAndBetweenCjkCharacters) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaaa bbbb", 0, {"aaaa bbbb"}},
        {"aaaa bbbb", 30, {"aaaa ", "bbbb"}},
        {"aaaa bbbb cc", 60, {"aaaa bbbb cc"}},  // exactly full still fits
        {"aaaa bbbb cc", 55, {"aaaa bbbb ", "cc"}},
        {"中文字符", 25, {"中文", "字符"}},
        {"简体中文 / English", 45, {"简体中文 ", "/ English"}},
        {"one\ntwo three", 40, {"one", "two ", "three"}},
        {"toolongword x", 20, {"toolongword ", "x"}},  // a word wider than the line overflows it
        // Closing punctuation never starts a line, an opening bracket never ends one.
        {"中文字。在", 30, {"中文", "字。在"}},
        {"同意。", 20, {"同", "意。"}},
        {"读《隐私", 20, {"读", "《隐", "私"}},
        {"“同意”", 15, {"“同", "意”"}},
        {"Read 《Privacy Policy》.", 80, {"Read 《Privacy ", "Policy》."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lineTexts(layOut(c.text, 10, c.wrap)), c.lines);
    }
}

TEST(TextLayoutTest, SizeCountsLinesAndTheWidestLine) {
    const TextLayout l = layOut("ab\nabcd", 10);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.size.x, 20);
    EXPECT_FLOAT_EQ(l.size.y, 24);  // two lines of 1.2 x 10
    // Offsets are relative to the anchor and use the line's own width: "ab" is 10 wide, so
    // centring moves it by -5 and right alignment by -10.
    EXPECT_FLOAT_EQ(l.lineOffset(l.lines[0], TextAlign::Center), -5);
    EXPECT_FLOAT_EQ(l.lineOffset(l.lines[0], TextAlign::Right), -10);

    // A bigger run makes its line taller; the pieces sit side by side.
    const TextLayout rich = layOut("a<size=20>b</size>c", 10);
    ASSERT_EQ(rich.pieces.size(), 3u);
    EXPECT_FLOAT_EQ(rich.size.y, 24);
    // "a" is 5 wide and "b" at size 20 is 10 wide, so the pieces start at 0, 5 and 15. The height
    // is 1.2 x 20 = 24.
    EXPECT_FLOAT_EQ(rich.pieces[1].x, 5);
    EXPECT_FLOAT_EQ(rich.pieces[2].x, 15);
    EXPECT_EQ(lineTexts(layOut("a<size=20>b</size>c", 10, 0, false)), std::vector<std::string>{"a<size=20>b</size>c"});
}

TEST(TextLayoutTest, CacheReturnsTheSameLayoutAndDropsTheLeastRecentlyUsed) {
    ApproximateMetrics metrics;
    std::vector<std::string> evicted;
    TextLayoutCache cache(2);
    // Records text and size for every layout that leaves the cache, in order.
    cache.onEvict = [&](TextLayout& l) { evicted.push_back(l.text + "@" + std::to_string(int(l.pixelSize))); };
    TextStyle style;
    TextLayout* a = &cache.get("a", style, metrics);
    cache.get("b", style, metrics);
    TextStyle red = style;  // colour and alignment do not shape the layout
    red.color = {1, 0, 0, 1};
    red.align = TextAlign::Right;
    // The same address means a hit. It also marks "a" as recently used, which is why "b" goes
    // next.
    EXPECT_EQ(&cache.get("a", red, metrics), a);
    cache.get("c", style, metrics);  // "b" is the oldest now
    EXPECT_EQ(evicted, std::vector<std::string>{"b@32"});
    TextStyle bigger = style;
    bigger.pixelSize = 40;
    // The cache holds "a" at 32 and "c"; the new size needs room, and "a" at 32 was used longest
    // ago.
    EXPECT_FLOAT_EQ(cache.get("a", bigger, metrics).pixelSize, 40);  // another size is another layout
    EXPECT_EQ(evicted, (std::vector<std::string>{"b@32", "a@32"}));
    EXPECT_EQ(cache.size(), 2u);
    cache.clear();
    // clear() also reports what it drops: two earlier evictions plus the two layouts still held
    // make four.
    EXPECT_EQ(evicted.size(), 4u);
}

}  // namespace
}  // namespace eng
