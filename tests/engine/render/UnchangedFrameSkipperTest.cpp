#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/UnchangedFrameSkipper.h"

namespace eng {
namespace {

// Writes down what reaches the back end, one word a call.
class CallLog final : public Renderer {
public:
    std::vector<std::string> calls;
    glm::ivec2 size{640, 360};

    bool isNull() const override { return false; }
    glm::ivec2 outputSize() const override { return size; }
    TextureRef texture(std::string_view) override { return TextureRef{7}; }
    glm::ivec2 textureSize(TextureRef) const override { return {8, 8}; }
    bool isPlaceholder(TextureRef) const override { return false; }
    void beginFrame(glm::vec4) override { calls.push_back("begin"); }
    void drawQuad(TextureRef, const QuadVertex (&)[4], glm::vec4) override { calls.push_back("quad"); }
    void fillQuad(const glm::vec2 (&)[4], glm::vec4) override { calls.push_back("fill"); }
    void drawLine(glm::vec2, glm::vec2, float, glm::vec4) override { calls.push_back("line"); }
    void drawText(std::string_view utf8, glm::vec2, const TextStyle&, float) override {
        calls.push_back("text:" + std::string(utf8));
    }
    glm::vec2 measureText(std::string_view, const TextStyle&) override { return {1, 1}; }
    void endFrame() override { calls.push_back("present"); }
    bool capturePng(const std::string&) override {
        calls.push_back("capture");
        return true;
    }
};

struct Scene {
    glm::vec4 clear{0, 0, 0, 1};
    glm::vec2 quadAt{10, 10};
    glm::vec4 quadColor{1, 1, 1, 1};
    std::string text = "START";
    TextStyle style;
    float lineWidth = 2;
};

void draw(Renderer& r, const Scene& s) {
    r.beginFrame(s.clear);
    const glm::vec2 p = s.quadAt;
    const QuadVertex q[4] = {{p, {0, 0}}, {p + glm::vec2(8, 0), {1, 0}}, {p + glm::vec2(8, 8), {1, 1}},
                             {p + glm::vec2(0, 8), {0, 1}}};
    r.drawQuad(TextureRef{7}, q, s.quadColor);
    r.drawText(s.text, {100, 20}, s.style);
    r.drawLine({0, 0}, {5, 5}, s.lineWidth, {1, 0, 0, 1});
    r.endFrame();
}

class UnchangedFrameSkipperTest : public ::testing::Test {
protected:
    UnchangedFrameSkipperTest() : skipper(std::make_unique<CallLog>()), log(static_cast<CallLog&>(skipper.backEnd())) {}
    // True when drawing the scene reached the screen.
    bool presents(const Scene& s) {
        log.calls.clear();
        draw(skipper, s);
        return !log.calls.empty() && log.calls.back() == "present";
    }
    // A frame begun with one plain fill in it, the log cleared before.
    void beginWithOneFill() {
        log.calls.clear();
        skipper.beginFrame(Scene{}.clear);
        const glm::vec2 fill[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        skipper.fillQuad(fill, {1, 1, 1, 1});
    }
    UnchangedFrameSkipper skipper;
    CallLog& log;
};

TEST_F(UnchangedFrameSkipperTest, AStillFrameIsDrawnOnceAndEveryChangeIsDrawn) {
    const Scene base;
    ASSERT_TRUE(presents(base));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "quad", "text:START", "line", "present"}));
    EXPECT_FALSE(presents(base));
    EXPECT_TRUE(log.calls.empty());  // nothing at all reaches the back end

    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    const Change changes[] = {
        {"clear colour", [](Scene& s) { s.clear.g = 0.5f; }},
        {"a quad moved a fraction of a pixel", [](Scene& s) { s.quadAt.x += 0.25f; }},
        {"a quad fading", [](Scene& s) { s.quadColor.a = 0.9f; }},
        {"other text", [](Scene& s) { s.text = "STARS"; }},
        {"longer text", [](Scene& s) { s.text = "START!"; }},
        {"text size", [](Scene& s) { s.style.pixelSize = 33; }},
        {"text colour", [](Scene& s) { s.style.color.r = 0.2f; }},
        {"text alignment", [](Scene& s) { s.style.align = TextAlign::Center; }},
        {"text popping in (its draw scale)", [](Scene& s) { s.style.drawScale = {0.9f, 0.9f}; }},
        {"line width", [](Scene& s) { s.lineWidth = 3; }},
    };
    for (const Change& c : changes) {
        Scene changed = base;
        c.apply(changed);
        EXPECT_TRUE(presents(changed)) << c.what;
        EXPECT_FALSE(presents(changed)) << c.what << ", the second time";
        EXPECT_TRUE(presents(base)) << "back from " << c.what;
    }
}

TEST_F(UnchangedFrameSkipperTest, AFrameWithAnExtraOrAMissingCallIsDrawn) {
    const Scene s;
    presents(s);
    beginWithOneFill();
    skipper.endFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "fill", "present"}));
    EXPECT_TRUE(presents(s));
}

TEST_F(UnchangedFrameSkipperTest, InvalidatingOrResizingDrawsTheSameFrameAgain) {
    const Scene s;
    presents(s);
    skipper.invalidate();
    EXPECT_TRUE(presents(s));
    EXPECT_FALSE(presents(s));
    log.size = {1280, 720};
    EXPECT_TRUE(presents(s));
    EXPECT_EQ(skipper.framesDrawn(), 3u);
    EXPECT_EQ(skipper.framesSkipped(), 1u);
}

TEST_F(UnchangedFrameSkipperTest, ACaptureGetsTheFrameSoFarAndTheRestFollowsBeforeThePresent) {
    const Scene s;
    presents(s);
    beginWithOneFill();
    EXPECT_TRUE(skipper.capturePng("/tmp/unused.png"));
    skipper.drawLine({0, 0}, {1, 1}, 1, {1, 1, 1, 1});
    skipper.endFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "fill", "capture", "line", "present"}));

    // Even a frame equal to the one on screen is drawn for a capture: the back buffer holds nothing.
    for (int i = 0; i < 2; ++i) {
        skipper.beginFrame(s.clear);
        skipper.endFrame();
    }
    log.calls.clear();
    skipper.beginFrame(s.clear);
    skipper.capturePng("/tmp/unused.png");
    skipper.endFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "capture", "present"}));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(UnchangedFrameSkipperTest, NewPixelsInAStreamingTextureAreDrawnThoughTheCallsAreTheSame) {
    const Scene base;
    ASSERT_TRUE(presents(base));
    ASSERT_FALSE(presents(base));
    const uint8_t pixel[4] = {1, 2, 3, 255};
    skipper.updateTexture(TextureRef{7}, pixel, 4);  // a movie's next picture, in the same quad
    EXPECT_TRUE(presents(base));
    EXPECT_FALSE(presents(base));
}

}  // namespace
}  // namespace eng
