// Draws a small scene on the off-screen software target and reads the picture back.
#include <SDL.h>
#include "engine/host/EngineContext.h"
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

constexpr const char* kPicture = "/tmp/trickdoor_render_test.png";
const glm::vec4 kSky{0.2f, 0.3f, 0.5f, 1};

// Reads one pixel of a PNG as 0xRRGGBB.
class Picture {
public:
    // A failed load leaves surface_ null, which ok() reports. Conversion gives a fixed layout of
    // one 32-bit value per pixel and returns a new surface, so the loaded one is freed here. If
    // the conversion fails, surface_ becomes null as well.
    explicit Picture(const char* path) : surface_(IMG_Load(path)) {
        if (surface_) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface_);
            surface_ = c;
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    // Like at() and countOther(), this reads through surface_, so ok() has to be checked first.
    glm::ivec2 size() const { return {surface_->w, surface_->h}; }
    uint32_t at(int x, int y) const {
        // The pitch is the length of a row in bytes and can include padding, so it is divided by 4
        // to step in pixels instead of using the width. The mask drops alpha. Coordinates are not
        // checked against the size.
        return static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x] & 0xffffffu;
    }
    // Pixels in the rectangle that differ from `background`.
    int countOther(glm::ivec2 from, glm::ivec2 to, uint32_t background) const {
        int n = 0;
        // `to` is exclusive: {120, 56} to {320, 90} covers 200 x 34 pixels. Each comparison adds 0
        // or 1 to the count.
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x) n += at(x, y) != background;
        return n;
    }

private:
    SDL_Surface* surface_;
};

class RenderPictureTest : public test::EngineFixture {
protected:
    void TearDown() override {
        engine().installRenderer(nullptr);
        EngineFixture::TearDown();
    }
    SpriteRenderer* sprite(const char* path, glm::vec3 position, float roll = 0, int order = 0) {
        GameObject* o = GameObject::Create(world(), path);
        o->transform().setPosition(position);
        o->transform().setEulerAngles({0, 0, roll});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = path;
        s->sortingOrder = order;
        return s;
    }
};

TEST_F(RenderPictureTest, SpritesAndCjkTextReachThePicture) {
    auto owned = SdlRenderer::createOffscreen(640, 360);
    ASSERT_NE(owned, nullptr);
    SdlRenderer& renderer = *owned;
    engine().installRenderer(std::move(owned));

    GameObject* camObject = GameObject::Create(world(), "Main Camera");
    camObject->transform().setPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 3;  // 60 pixels per unit
    cam->backgroundColor = kSky;

    SpriteRenderer* floor = sprite("Sprites/World/floor", {0, -2.5f, 0});
    floor->drawMode = SpriteDrawMode::Tiled;
    floor->size = {10.5f, 1};
    sprite("Sprites/Character/idle_0", {-3, -1.5f, 0});
    sprite("Sprites/World/key", {0, -1.5f, 0}, 30);
    SpriteRenderer* mirrored = sprite("Sprites/Character/run_1", {3, -1.5f, 0});
    mirrored->transform().setEulerAngles({0, 180, 0});
    sprite("Sprites/World/door", {4.5f, -1.25f, 0});
    LogCapture log(engine().log);
    sprite("Sprites/World/not_there", {-4.5f, 1.5f, 0});

    GameObject* title = GameObject::Create(world(), "Title");
    title->transform().setPosition({0, 1.8f, 0});
    auto* text = title->AddComponent<TextMesh>();
    text->text = "简体中文 / 繁體中文 / English";
    text->characterSize = 0.6f;
    text->color = {1, 1, 1, 1};

    GameObject* note = GameObject::Create(world(), "Note");
    note->transform().setPosition({0, 0.6f, 0});
    auto* rich = note->AddComponent<TextMesh>();
    rich->text = "<color=#ffc83d>金钥匙</color> <size=20>key</size>";
    rich->characterSize = 0.4f;

    GameObject* lineObject = GameObject::Create(world(), "Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->points = {{-5, 0, 0}, {-3.5f, 0.5f, 0}};
    line->width = 0.08f;
    line->color = {1, 0.3f, 0.3f, 1};

    runFor(0.04f);
    renderer.beginFrame(engine().renderSystem.clearColor());
    engine().renderSystem.drawWorld(renderer);
    renderer.endFrame();
    ASSERT_TRUE(renderer.capturePng(kPicture));
    EXPECT_TRUE(log.contains("missing texture \"Sprites/World/not_there\""));

    Picture pic(kPicture);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.size(), glm::ivec2(640, 360));
    const uint32_t sky = 0x334d80;  // kSky in bytes
    EXPECT_EQ(pic.at(320, 250), sky);  // empty sky between the text and the sprites
    EXPECT_EQ(pic.at(5, 5), sky);
    // The title: one line centred at (320, 72), 36 pixels high.
    EXPECT_GT(pic.countOther({120, 56}, {320, 90}, sky), 200);  // the CJK half
    EXPECT_GT(pic.countOther({320, 56}, {520, 90}, sky), 200);  // the Latin half
    // The hero at world (-3, -1.5): screen (140, 270).
    EXPECT_NE(pic.at(140, 270), sky);
    // The floor spans x 5..635 (10.5 units of whole tiles and a clipped half one), no further.
    EXPECT_NE(pic.at(8, 340), sky);
    EXPECT_NE(pic.at(632, 340), sky);
    EXPECT_EQ(pic.at(2, 340), sky);
    EXPECT_EQ(pic.at(638, 340), sky);
    // The missing picture is a magenta square at world (-4.5, 1.5): screen (50, 90).
    EXPECT_EQ(pic.at(50, 90), 0xff00ffu);
    // The rich-text note has its gold run.
    EXPECT_GT(pic.countOther({200, 130}, {440, 160}, sky), 50);
}

TEST_F(RenderPictureTest, SteadyFramesReuseTheirTextTextures) {
    auto owned = SdlRenderer::createOffscreen(320, 180);
    ASSERT_NE(owned, nullptr);
    SdlRenderer& renderer = *owned;
    TextStyle style;
    style.pixelSize = 24;
    for (int frame = 0; frame < 3; ++frame) {
        renderer.beginFrame({0, 0, 0, 1});
        // Alpha goes 1, 0.7, 0.4 over the three frames. Were alpha part of the cache key, the
        // first text alone would leave three entries instead of one.
        style.color.a = 1.0f - 0.3f * float(frame);  // a fade keeps the same texture
        renderer.drawText("分数 123", {10, 10}, style);
        renderer.drawText("Level 1", {10, 50}, style, 15);
        renderer.endFrame();
    }
    EXPECT_EQ(renderer.cachedTextCount(), 2u);
    EXPECT_GT(renderer.measureText("分数 123", style).x, renderer.measureText("分数", style).x);
}

TEST_F(RenderPictureTest, CachedTextIsCappedAndOldOnesGo) {
    auto renderer = SdlRenderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    renderer->setTextCacheCapacity(8);
    TextStyle style;
    // Fifty different strings each need an entry of their own, so the cache passes its capacity of
    // 8 many times over and has to end exactly at it.
    for (int i = 0; i < 50; ++i) renderer->drawText("n" + std::to_string(i), {0, 0}, style);
    EXPECT_EQ(renderer->cachedTextCount(), 8u);
}


TEST_F(RenderPictureTest, ARolledCameraTurnsSpritesAndTextTogether) {
    auto owned = SdlRenderer::createOffscreen(640, 360);
    ASSERT_NE(owned, nullptr);
    SdlRenderer& renderer = *owned;
    engine().installRenderer(std::move(owned));

    GameObject* camObject = GameObject::Create(world(), "Main Camera");
    camObject->transform().setPosition({0, 0, -10});
    camObject->transform().setEulerAngles({0, 0, 15});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 3;
    cam->backgroundColor = kSky;
    SpriteRenderer* hero = sprite("Sprites/Character/idle_0", {-3, -1.5f, 0});
    GameObject* title = GameObject::Create(world(), "Title");
    title->transform().setPosition({0, 1.5f, 0});
    auto* text = title->AddComponent<TextMesh>();
    text->text = "繁體中文 English";
    text->characterSize = 0.6f;

    const TextMesh::Placement placed = text->placement(renderer, cam->view(glm::vec2(640, 360)));
    EXPECT_NEAR(placed.angleDegrees, 15, 1e-3f);  // the world turns clockwise on screen

    runFor(0.02f);
    renderer.beginFrame(engine().renderSystem.clearColor());
    engine().renderSystem.drawWorld(renderer);
    ASSERT_TRUE(renderer.capturePng("/tmp/trickdoor_render_rolled.png"));
    Picture pic("/tmp/trickdoor_render_rolled.png");
    ASSERT_TRUE(pic.ok());
    const uint32_t sky = 0x334d80;
    const glm::vec3 heroOnScreen = cam->WorldToScreenPoint(hero->transform().position(), {640, 360});
    EXPECT_NE(pic.at(int(heroOnScreen.x), int(heroOnScreen.y)), sky);
    const glm::vec3 titleOnScreen = cam->WorldToScreenPoint(title->transform().position(), {640, 360});
    EXPECT_GT(pic.countOther(glm::ivec2(titleOnScreen) - glm::ivec2(100, 20), glm::ivec2(titleOnScreen) + glm::ivec2(100, 20), sky), 300);
}

}  // namespace
}  // namespace eng
