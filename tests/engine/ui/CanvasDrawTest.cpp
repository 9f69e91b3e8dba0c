// What the canvas draws, in which order, with which colours.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UIFixture.h"

namespace eng {
namespace {

// Records fills (plain images) as "fill name-less" by their top-left corner and colour.
class RecordingRenderer final : public Renderer {
public:
    // Corners are in output pixels with y running down, so a canvas height of 100 is recorded as
    // 1080 - 100.
    struct Fill {
        glm::vec2 topLeft, bottomRight;
        glm::vec4 color;
    };
    bool isNull() const override { return true; }
    glm::ivec2 outputSize() const override { return output; }
    // An empty path gives a default TextureRef and any other path the same dummy handle. The tests
    // find images without a sprite in fills and images with one in quads.
    TextureRef texture(std::string_view path) override { return path.empty() ? TextureRef{} : TextureRef{7}; }
    glm::ivec2 textureSize(TextureRef) const override { return {256, 256}; }
    bool isPlaceholder(TextureRef) const override { return false; }
    void beginFrame(glm::vec4) override {}
    void drawQuad(TextureRef, const QuadVertex (&c)[4], glm::vec4 color) override {
        // quads and uvs grow together, so the same index in both describes one draw call.
        quads.push_back(Fill{c[0].position, c[2].position, color});
        uvs.push_back({c[0].uv, c[2].uv});
    }
    void fillQuad(const glm::vec2 (&c)[4], glm::vec4 color) override { fills.push_back(Fill{c[0], c[2], color}); }
    void drawLine(glm::vec2, glm::vec2, float, glm::vec4) override {}
    void drawText(std::string_view t, glm::vec2 origin, const TextStyle& s, float) override {
        texts.push_back(std::string(t));
        textStyles.push_back(s);
        textOrigins.push_back(origin);
    }
    // Height is one line of the style's pixel size whatever the string holds, which makes the
    // expected text origin easy to work out by hand.
    glm::vec2 measureText(std::string_view utf8, const TextStyle& s) override { return {0, s.pixelSize}; }
    void endFrame() override {}
    bool capturePng(const std::string&) override { return false; }

    glm::ivec2 output{1920, 1080};
    std::vector<Fill> fills, quads;
    std::vector<std::pair<glm::vec2, glm::vec2>> uvs;
    std::vector<std::string> texts;
    std::vector<TextStyle> textStyles;
    std::vector<glm::vec2> textOrigins;
};

class CanvasDrawTest : public test::UIFixture {
protected:
    RecordingRenderer r;
};

TEST_F(CanvasDrawTest, SiblingOrderIsDrawingOrderAndHiddenBranchesAreSkipped) {
    GameObject* a = image("A", {100, 100}, {10, 10});
    GameObject* b = image("B", {200, 100}, {10, 10});
    image("AChild", {0, 0}, {10, 10}, a);
    GameObject* hidden = image("Hidden", {300, 100}, {10, 10});
    image("HiddenChild", {0, 0}, {10, 10}, hidden);
    hidden->SetActive(false);
    b->transform().setAsFirstSibling();
    engine().ui.draw(r);
    ASSERT_EQ(r.fills.size(), 3u);
    EXPECT_EQ(r.fills[0].topLeft.x, 195) << "B was moved first";
    EXPECT_EQ(r.fills[1].topLeft.x, 95);
    EXPECT_EQ(r.fills[2].topLeft.y, 1080 - 100) << "A's child, on A's bottom-left corner, right after A";
}

TEST_F(CanvasDrawTest, CanvasGroupAlphaMultipliesAndCanvasesDrawBySortingOrder) {
    GameObject* panel = element("Panel", {960, 540}, {400, 400});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* bg = image("Bg", {200, 200}, {100, 100}, panel);
    bg->GetComponent<UIImage>()->color = {1, 0, 0, 0.8f};

    GameObject* overlayRoot = GameObject::Create(world(), "Overlay");
    overlayRoot->AddComponent<Canvas>()->sortingOrder = -1;
    GameObject* under = GameObject::Create("Under", overlayRoot->transform());
    under->AddComponent<RectTransform>();
    under->AddComponent<UIImage>()->color = {0, 0, 1, 1};

    engine().ui.draw(r);
    ASSERT_EQ(r.fills.size(), 2u);
    EXPECT_EQ(r.fills[0].color, glm::vec4(0, 0, 1, 1)) << "the lower sorting order first";
    EXPECT_NEAR(r.fills[1].color.a, 0.4f, 1e-6);
}

TEST_F(CanvasDrawTest, CanvasScalesToTheOutput) {
    engine().input.setScreenSize({960, 540});
    r.output = {1920, 1080};  // a back end drawing at twice the window's pixels
    image("Box", {960, 540}, {200, 100});
    engine().ui.draw(r);
    ASSERT_EQ(r.fills.size(), 1u);
    EXPECT_EQ(r.fills[0].topLeft, glm::vec2(860, 490));
    EXPECT_EQ(r.fills[0].bottomRight, glm::vec2(1060, 590));
}

TEST_F(CanvasDrawTest, SlicedImageKeepsItsBordersAndFilledShowsItsFraction) {
    GameObject* o = image("Dialog", {960, 540}, {1000, 600});
    auto* img = o->GetComponent<UIImage>();
    img->sprite = "UI/dialog";
    img->type = ImageType::Sliced;
    img->border = {52, 100, 52, 64};
    engine().ui.draw(r);
    ASSERT_EQ(r.quads.size(), 9u);
    EXPECT_EQ(r.quads[0].topLeft, glm::vec2(460, 240));
    EXPECT_EQ(r.quads[0].bottomRight, glm::vec2(512, 340)) << "top-left corner at its picture size";
    EXPECT_NEAR(r.uvs[0].second.x, 52.0f / 256, 1e-6);
    EXPECT_EQ(r.quads[8].bottomRight, glm::vec2(1460, 840));

    r.quads.clear();
    r.uvs.clear();
    img->type = ImageType::Filled;
    img->fillAmount = 0.25f;
    engine().ui.draw(r);
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].bottomRight.x, 710);
    EXPECT_EQ(r.uvs[0].second.x, 0.25f);
}

// A scaled element (a dialog shrunk to fit its screen, a label popping in) is drawn as its rest
// size scaled: the text keeps its font size and line width and gets the scale to draw with, the
// sliced frame's borders shrink with the dialog.
TEST_F(CanvasDrawTest, ScaledElementsDrawTheirTextAndBordersAtTheirRestSizeScaled) {
    struct Case {
        const char* what;
        glm::vec2 dialog, label;  // local scales
    };
    const Case cases[] = {
        {"at rest", {1, 1}, {1, 1}},
        {"dialog shrunk to fit", {0.5f, 0.5f}, {1, 1}},
        {"label popping in", {1, 1}, {0.3f, 0.3f}},
        {"both, unevenly", {0.5f, 0.5f}, {1, 0.5f}},
        {"dialog mirrored", {-1, 1}, {1, 1}},  // its label stays at its centre, reading the right way
    };
    float restHeight = -1;  // the label's preferred height at rest, in its own units
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* dialog = image("Dialog", {960, 540}, {1000, 600});
        auto* frame = dialog->GetComponent<UIImage>();
        frame->sprite = "UI/dialog";
        frame->type = ImageType::Sliced;
        frame->border = {52, 100, 52, 64};
        dialog->transform().setLocalScale({c.dialog.x, c.dialog.y, 1});
        GameObject* label = element("Name", {500, 300}, {600, 200}, dialog);  // the dialog's centre
        label->transform().setLocalScale({c.label.x, c.label.y, 1});
        auto* t = label->AddComponent<UIText>();
        t->text = "Rain Drum";
        t->fontSize = 50;
        t->alignment = TextAnchor::MiddleCenter;
        r.quads.clear();
        r.texts.clear(), r.textStyles.clear(), r.textOrigins.clear();
        engine().ui.draw(r);

        const glm::vec2 k = glm::abs(c.dialog * c.label);
        ASSERT_EQ(r.textStyles.size(), 1u);
        EXPECT_FLOAT_EQ(r.textStyles[0].pixelSize, 50) << "the rest size's font";
        EXPECT_FLOAT_EQ(r.textStyles[0].wrapWidth, 600) << "lines broken at the rest width";
        EXPECT_EQ(r.textStyles[0].drawScale, k);
        EXPECT_EQ(r.textOrigins[0], glm::vec2(960, 540 - 25 * k.y)) << "centred by its drawn height";
        if (restHeight < 0) restHeight = t->preferredSize().y;
        EXPECT_NEAR(t->preferredSize().y, restHeight, 1e-4) << "in the label's own units, whatever its scale";

        ASSERT_EQ(r.quads.size(), 9u);
        const glm::vec2 cornerSize = r.quads[0].bottomRight - r.quads[0].topLeft;
        EXPECT_NEAR(cornerSize.x, 52 * std::abs(c.dialog.x), 1e-3);
        EXPECT_NEAR(cornerSize.y, 100 * std::abs(c.dialog.y), 1e-3);
        GameObject::Destroy(dialog);
        world().flushDestroyed();
    }
    // Popped to nothing, the label draws no text at all.
    GameObject* label = element("Name", {960, 540}, {600, 200});
    label->transform().setLocalScale({0, 0, 1});
    label->AddComponent<UIText>()->text = "Rain Drum";
    r.texts.clear();
    engine().ui.draw(r);
    EXPECT_TRUE(r.texts.empty());
}

TEST_F(CanvasDrawTest, TextIsPlacedByItsAlignment) {
    GameObject* o = element("Title", {960, 540}, {600, 200});
    auto* t = o->AddComponent<UIText>();
    t->text = "<size=40>Level 1</size>";
    t->fontSize = 50;
    t->alignment = TextAnchor::MiddleCenter;
    engine().ui.draw(r);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0], "<size=40>Level 1</size>");
    EXPECT_TRUE(r.textStyles[0].richText);
    EXPECT_EQ(r.textStyles[0].align, TextAlign::Center);
    EXPECT_EQ(r.textStyles[0].wrapWidth, 600);
    EXPECT_EQ(r.textOrigins[0], glm::vec2(960, 540 - 25));
}

TEST_F(CanvasDrawTest, RichTextSizesScaleWithTheTextOnASmallerScreen) {
    GameObject* o = element("Letter", {960, 540}, {600, 200});
    auto* t = o->AddComponent<UIText>();
    t->text = "<size=40>Title</size> body";
    t->fontSize = 50;
    r.output = {960, 540};
    engine().ui.draw(r);
    ASSERT_EQ(r.textStyles.size(), 1u);
    // The title keeps its size next to the body: both are halved on a half-size screen.
    EXPECT_FLOAT_EQ(r.textStyles[0].pixelSize, 25);
    EXPECT_FLOAT_EQ(r.textStyles[0].sizeTagScale, 0.5f);
}

}  // namespace
}  // namespace eng
