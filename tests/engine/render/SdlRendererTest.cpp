// The software back end's shortcuts (rectangle blits, prepared copies of pictures: stretched,
// mirrored, turned, tinted) against a plain per-pixel reference and SDL's triangle rasteriser.
#include <SDL.h>
#include "engine/host/EngineContext.h"
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

constexpr glm::ivec2 kOutput{320, 200};
const glm::vec4 kBackdrop{0.2f, 0.3f, 0.5f, 1};

std::vector<uint32_t> grab(SdlRenderer& r) {
    const glm::ivec2 size = r.outputSize();
    std::vector<uint32_t> pixels(size_t(size.x) * size.y);
    SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), size.x * 4);
    return pixels;
}

int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return worst;
}

// How far apart two frames are: the share of pixels whose colour is clearly off, where a pixel
// may match its neighbour (filtering and edge rounding shift outlines by a pixel and move a
// channel by little; a wrong picture, mirror, turn or tint moves whole areas by a lot).
struct Difference {
    double clearlyOff = 0;  // share of pixels with no pixel within one of them closer than 64
    int drawnInEither = 0;  // pixels that differ from the backdrop in one frame or the other
};

Difference compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, uint32_t backdrop, glm::ivec2 size = kOutput) {
    Difference d;
    int off = 0;
    auto offIn = [&](const std::vector<uint32_t>& from, const std::vector<uint32_t>& in, int x, int y) {
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < size.x && ny < size.y)
                    best = std::min(best, channelDistance(from[size_t(y) * size.x + x], in[size_t(ny) * size.x + nx]));
            }
        return best > 64;
    };
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const size_t i = size_t(y) * size.x + x;
            off += offIn(a, b, x, y) || offIn(b, a, x, y);
            d.drawnInEither += (a[i] & 0xffffff) != backdrop || (b[i] & 0xffffff) != backdrop;
        }
    d.clearlyOff = double(off) / double(a.size());
    return d;
}

QuadVertex corner(glm::vec2 p, glm::vec2 uv) { return QuadVertex{p, uv}; }

// A quad at `centre` of `size` pixels, turned by `quarterTurns` x 90 degrees clockwise, mirrored
// along the picture's u when `mirror`, showing the texture window `uv0`..`uv1`.
void quad(const glm::vec2 centre, glm::vec2 size, int quarterTurns, bool mirror, glm::vec2 uv0, glm::vec2 uv1,
          QuadVertex (&out)[4]) {
    const glm::vec2 local[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const glm::vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = local[i] * size;
        if (mirror) p.x = -p.x;
        for (int t = 0; t < quarterTurns; ++t) p = glm::vec2(-p.y, p.x);
        out[i] = corner(centre + p, uv[i]);
    }
}

struct QuadCase {
    const char* name;
    const char* picture;
    glm::vec2 centre, size;
    int quarterTurns;
    bool mirror;
    glm::vec2 uv0, uv1;
    glm::vec4 color;
};

// What the quads should show, worked out pixel by pixel: each pixel centre mapped back into the
// picture (nearest texel), tinted, blended over the backdrop.
std::vector<uint32_t> expectedFrame(const Resources& resources, const std::vector<QuadCase>& cases, uint32_t backdrop) {
    std::vector<uint32_t> out(size_t(kOutput.x) * kOutput.y, 0xff000000u | backdrop);
    for (const QuadCase& c : cases) {
        const auto file = resources.find(c.picture, {".png"});
        if (!file) continue;
        SDL_Surface* loaded = IMG_Load(file->string().c_str());
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        QuadVertex q[4];
        quad(c.centre, c.size, c.quarterTurns, c.mirror, c.uv0, c.uv1, q);
        const glm::vec2 es = q[1].position - q[0].position, et = q[3].position - q[0].position;
        const float det = es.x * et.y - es.y * et.x;
        for (int y = 0; y < kOutput.y; ++y)
            for (int x = 0; x < kOutput.x; ++x) {
                const glm::vec2 p = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - q[0].position;
                const float s = (p.x * et.y - p.y * et.x) / det, t = (es.x * p.y - es.y * p.x) / det;
                if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
                const glm::vec2 uv = q[0].uv + s * (q[1].uv - q[0].uv) + t * (q[3].uv - q[0].uv);
                const int tx = std::clamp(int(uv.x * float(pic->w)), 0, pic->w - 1);
                const int ty = std::clamp(int(uv.y * float(pic->h)), 0, pic->h - 1);
                const uint32_t texel = static_cast<const uint32_t*>(pic->pixels)[size_t(ty) * (pic->pitch / 4) + tx];
                const float alpha = float(texel >> 24) / 255.0f * c.color.a;
                uint32_t& dst = out[size_t(y) * kOutput.x + x];
                uint32_t mixed = 0xff000000u;
                for (int shift = 0, ch = 2; shift < 24; shift += 8, --ch) {
                    const float src = float(texel >> shift & 255) * c.color[ch];
                    mixed |= uint32_t(std::lround(src * alpha + float(dst >> shift & 255) * (1 - alpha))) << shift;
                }
                dst = mixed;
            }
        SDL_FreeSurface(pic);
    }
    return out;
}

class SdlRendererTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fast_ = SdlRenderer::createOffscreen(kOutput.x, kOutput.y);
        ASSERT_NE(fast_, nullptr);
        fast_->useResources(engine().resources);
    }
    // Draws the cases for `frames` frames; keeps the last frame and what it should be.
    void draw(const std::vector<QuadCase>& cases, int frames = 1) {
        expectedFrame_ = expectedFrame(engine().resources, cases, kBackdropBytes);
        for (int f = 0; f < frames; ++f) {
            fast_->beginFrame(kBackdrop);
            for (const QuadCase& c : cases) {
                QuadVertex q[4];
                quad(c.centre, c.size, c.quarterTurns, c.mirror, c.uv0, c.uv1, q);
                fast_->drawQuad(fast_->texture(c.picture), q, c.color);
            }
            if (f + 1 == frames) fastFrame_ = grab(*fast_);
            fast_->endFrame();
        }
    }
    static constexpr uint32_t kBackdropBytes = 0x334d80;
    std::unique_ptr<SdlRenderer> fast_;
    std::vector<uint32_t> fastFrame_, expectedFrame_;
};

TEST_F(SdlRendererTest, ShortcutsDrawWhatEachPixelShouldShow) {
    const glm::vec2 all0{0, 0}, all1{1, 1};
    const glm::vec4 white{1, 1, 1, 1};
    const QuadCase cases[] = {
        {"opaque at its own size", "Sprites/World/ground", {160, 100}, {128, 128}, 0, false, all0, all1, white},
        {"stretched smaller", "Sprites/World/ground", {160, 100}, {72, 72}, 0, false, all0, all1, white},
        {"translucent picture stretched", "Sprites/Character/idle_0", {160, 100}, {96, 96}, 0, false, all0, all1, white},
        {"mirrored", "Sprites/Character/idle_0", {160, 100}, {128, 128}, 0, true, all0, all1, white},
        {"half turn (a camera rolled 180)", "Sprites/World/door", {160, 100}, {128, 192}, 2, false, all0, all1, white},
        {"quarter turn", "Sprites/World/door", {160, 100}, {128, 192}, 1, false, all0, all1, white},
        {"three quarter turn", "Sprites/World/door", {160, 100}, {128, 192}, 3, false, all0, all1, white},
        {"quarter turn, mirrored", "Sprites/World/key", {160, 100}, {128, 64}, 1, true, all0, all1, white},
        {"window of the picture (a clipped tile)", "Sprites/World/ground", {160, 100}, {128, 64}, 0, false, {0, 0.5f}, all1, white},
        {"window, half turn", "Sprites/World/key", {160, 100}, {64, 64}, 2, false, {0.5f, 0}, all1, white},
        {"tinted", "Sprites/World/ground", {160, 100}, {128, 128}, 0, false, all0, all1, {0.3f, 1, 0.3f, 1}},
        {"tinted, stretched, mirrored", "Sprites/World/ground", {160, 100}, {90, 90}, 0, true, all0, all1, {1, 0.2f, 1, 1}},
        {"tinted and faded", "Sprites/World/key", {160, 100}, {128, 64}, 2, false, all0, all1, {1, 0.3f, 0.3f, 0.5f}},
        {"faded opaque picture", "Sprites/World/ground", {160, 100}, {100, 100}, 2, false, all0, all1, {1, 1, 1, 0.5f}},
        {"across the left edge", "Sprites/World/ground", {10, 100}, {72, 72}, 0, false, all0, all1, white},
        {"across the top edge, turned", "Sprites/World/door", {160, 5}, {128, 192}, 1, false, all0, all1, white},
        {"across the bottom right corner", "Sprites/World/key", {310, 195}, {96, 48}, 2, false, all0, all1, white},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        draw({c});
        const Difference d = compare(fastFrame_, expectedFrame_, kBackdropBytes);
        EXPECT_GT(d.drawnInEither, 300);  // the quad reached the frame
        EXPECT_LT(d.clearlyOff, 0.002);
    }
}

TEST_F(SdlRendererTest, TheComparisonTellsAWrongTurnApart) {
    // Without this the test above could pass on a measure too coarse to notice a mirrored picture.
    const glm::vec4 white{1, 1, 1, 1};
    draw({{"quarter turn", "Sprites/World/door", {160, 100}, {128, 192}, 1, false, {0, 0}, {1, 1}, white}});
    const std::vector<uint32_t> quarter = fastFrame_;
    draw({{"three quarters", "Sprites/World/door", {160, 100}, {128, 192}, 3, false, {0, 0}, {1, 1}, white}});
    EXPECT_GT(compare(quarter, expectedFrame_, kBackdropBytes).clearlyOff, 0.02);
}

TEST_F(SdlRendererTest, OffTheOutputDrawsNothingAndTheEdgesStayDrawn) {
    const glm::vec4 white{1, 1, 1, 1};
    // Just beyond each edge: nothing of them reaches the frame.
    draw({{"left", "Sprites/World/ground", {-36.5f, 100}, {72, 72}, 0, false, {0, 0}, {1, 1}, white},
          {"right", "Sprites/World/ground", {356.5f, 100}, {72, 72}, 2, false, {0, 0}, {1, 1}, white},
          {"above", "Sprites/World/door", {160, -64.5f}, {128, 192}, 1, false, {0, 0}, {1, 1}, white},
          {"below", "Sprites/World/key", {160, 233}, {128, 64}, 0, true, {0, 0}, {1, 1}, white}});
    EXPECT_EQ(compare(fastFrame_, expectedFrame_, kBackdropBytes).drawnInEither, 0);
    // One pixel inside each edge: that row or column is drawn, as the rasteriser draws it.
    draw({{"left", "Sprites/World/ground", {-35, 100}, {72, 72}, 0, false, {0, 0}, {1, 1}, white},
          {"right", "Sprites/World/ground", {355, 100}, {72, 72}, 2, false, {0, 0}, {1, 1}, white},
          {"above", "Sprites/World/door", {160, -63}, {128, 192}, 1, false, {0, 0}, {1, 1}, white},
          {"below", "Sprites/World/key", {160, 231}, {128, 64}, 0, true, {0, 0}, {1, 1}, white}});
    auto at = [](const std::vector<uint32_t>& f, int x, int y) { return f[size_t(y) * kOutput.x + x] & 0xffffff; };
    for (const std::vector<uint32_t>* f : {&fastFrame_, &expectedFrame_}) {  // the reference agrees
        EXPECT_NE(at(*f, 0, 100), kBackdropBytes);
        EXPECT_NE(at(*f, kOutput.x - 1, 100), kBackdropBytes);
        EXPECT_EQ(at(*f, 1, 100), kBackdropBytes);
        EXPECT_EQ(at(*f, kOutput.x - 2, 100), kBackdropBytes);
    }
    EXPECT_LT(compare(fastFrame_, expectedFrame_, kBackdropBytes).clearlyOff, 0.004);
}

// A tiled strip whose last tile is clipped (its texture window off whole pixels, so it goes to the
// triangle rasteriser) against a whole tile drawn as a rectangle: wherever their shared edge falls
// between pixels, no row between them is left uncovered.
TEST_F(SdlRendererTest, AClippedTileMeetsItsNeighbourWithoutASeam) {
    const glm::vec4 white{1, 1, 1, 1};
    for (const float edge : {100.0f, 100.25f, 100.4f, 100.5f, 100.6f, 100.75f, 100.9f}) {
        SCOPED_TRACE(edge);
        const float clipped = 14.4f;  // 0.2 of a 72-pixel tile, above the edge
        draw({{"clipped", "Sprites/World/ground", {160, edge - clipped / 2}, {200, clipped}, 0, false, {0, 0.8f}, {1, 1}, white},
              {"whole", "Sprites/World/ground", {160, edge + 36}, {200, 72}, 0, false, {0, 0}, {1, 1}, white}});
        for (int y = int(std::ceil(edge - clipped)) + 1; y < int(edge + 72) - 1; ++y)
            EXPECT_NE(fastFrame_[size_t(y) * kOutput.x + 160] & 0xffffff, kBackdropBytes) << "row " << y << " left bare";
    }
}

TEST_F(SdlRendererTest, SteadyFramesMakeNoCopiesAndAnAnimatedSizeMakesFew) {
    const glm::vec4 tint{0.82f, 0.9f, 1, 1};
    std::vector<QuadCase> tiles;
    for (int i = 0; i < 6; ++i)
        tiles.push_back({"tile", "Sprites/World/ground", {36.0f + 72.0f * float(i), 100}, {72, 72}, 2, false, {0, 0}, {1, 1}, tint});
    draw(tiles);
    const uint64_t afterFirst = fast_->preparedCopiesMade();
    EXPECT_EQ(afterFirst, 1u);  // six tiles alike share one copy
    draw(tiles, 5);
    EXPECT_EQ(fast_->preparedCopiesMade(), afterFirst);

    // A picture growing every frame: a few copies, then it is drawn without one, still right.
    for (int f = 0; f < 30; ++f) draw({{"growing", "Sprites/World/key", {160, 100}, {100.0f + float(f), 50}, 0, false, {0, 0}, {1, 1}, tint}});
    EXPECT_LE(fast_->preparedCopiesMade(), afterFirst + 8);
    EXPECT_LT(compare(fastFrame_, expectedFrame_, kBackdropBytes).clearlyOff, 0.004);
}

// Text drawn with a draw scale covers its unscaled ink box scaled about the origin, each axis on
// its own, from the one layout (and font) of its rest size.
TEST_F(SdlRendererTest, ScaledTextShrinksAboutItsOriginWithoutANewLayout) {
    const uint32_t backdrop = kBackdropBytes;
    struct Box { int x0, y0, x1, y1; };
    const glm::vec2 origin{20, 30};
    auto inkOf = [&](glm::vec2 scale) {
        TextStyle style;
        style.pixelSize = 40;
        style.drawScale = scale;
        fast_->beginFrame(kBackdrop);
        fast_->drawText("Rain Drum", origin, style);
        const std::vector<uint32_t> px = grab(*fast_);
        fast_->endFrame();
        Box b{kOutput.x, kOutput.y, -1, -1};
        for (int y = 0; y < kOutput.y; ++y)
            for (int x = 0; x < kOutput.x; ++x)
                if (channelDistance(px[size_t(y) * kOutput.x + x], backdrop) > 64)
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
        return b;
    };
    const Box rest = inkOf({1, 1});
    ASSERT_GT(rest.x1, rest.x0) << "no font here";
    const size_t layouts = fast_->cachedTextCount();
    const glm::vec2 scales[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {1, 0.5f}, {0.5f, 1}, {1.5f, 1.5f}};
    for (const glm::vec2 k : scales) {
        SCOPED_TRACE(testing::Message() << "scale " << k.x << " x " << k.y);
        const Box got = inkOf(k);
        auto near = [](int px, float want) { EXPECT_NEAR(float(px), want, 2.0f); };
        near(got.x0, origin.x + (float(rest.x0) - origin.x) * k.x);
        near(got.x1, origin.x + (float(rest.x1) - origin.x) * k.x);
        near(got.y0, origin.y + (float(rest.y0) - origin.y) * k.y);
        near(got.y1, origin.y + (float(rest.y1) - origin.y) * k.y);
    }
    EXPECT_EQ(fast_->cachedTextCount(), layouts) << "a scale is no new layout";
    EXPECT_EQ(inkOf({0, 1}).x1, -1) << "a text shrunk to nothing draws nothing";
}

// A frame leaves out the quads (and the clear) that opaque ones drawn after them cover: an opaque
// backdrop, an opaque fill, and the solid part of a darkness layer with a hole, whose copy keeps
// only the box round the hole. Against the same quads each drawn on its own (nothing hidden),
// every pixel must be the same.
TEST_F(SdlRendererTest, QuadsHiddenByLaterOpaqueOnesAreLeftOutWithoutChangingAPixel) {
    struct Step {
        const char* picture;  // empty: a fill
        glm::vec2 centre, size;
        int quarterTurns;
        bool mirror;
        glm::vec4 color;
    };
    const glm::vec4 white{1, 1, 1, 1};
    std::vector<Step> backdrop;
    for (float x = 0; x < 400; x += 144)
        for (float y = 0; y < 300; y += 144) backdrop.push_back({"UI/start_bg_tile", {x + 10, y - 20}, {144, 144}, 0, false, white});
    auto with = [&](std::vector<Step> top) {
        std::vector<Step> all = backdrop;
        all.insert(all.end(), top.begin(), top.end());
        return all;
    };
    struct Scene {
        const char* name;
        std::vector<Step> steps;
        bool somethingHidden;
    };
    const std::vector<Scene> scenes{
        {"backdrop and sprites", with({{"Sprites/World/key", {100, 80}, {128, 64}, 0, false, white},
                                       {"Sprites/World/door", {220, 120}, {96, 144}, 1, true, {1, 0.8f, 0.8f, 1}},
                                       {"", {160, 100}, {90, 40}, 0, false, {0, 0, 0, 0.5f}}}),
         true},
        {"darkness with a hole", with({{"Sprites/World/key", {60, 40}, {128, 64}, 0, false, white},
                                       {"Sprites/World/ground", {170, 110}, {72, 72}, 0, false, white},
                                       {"Sprites/World/dark_mask", {300, 100}, {1100, 1100}, 0, false, white},
                                       {"Sprites/World/key", {40, 180}, {64, 32}, 0, false, white}}),
         true},
        {"an opaque fill over part", {{"Sprites/World/ground", {40, 40}, {72, 72}, 2, false, {0.8f, 0.9f, 1, 1}},
                                      {"Sprites/World/key", {200, 150}, {128, 64}, 0, true, white},
                                      {"", {60, 60}, {120, 120}, 0, false, {0.3f, 0.6f, 0.2f, 1}},
                                      {"Sprites/World/key", {60, 60}, {64, 32}, 0, false, {1, 1, 1, 0.6f}}},
         true},
        {"nothing opaque on top", {{"Sprites/World/key", {100, 80}, {128, 64}, 0, false, white},
                                   {"Sprites/World/key", {110, 90}, {128, 64}, 3, false, {1, 1, 1, 0.7f}}},
         false},
    };
    auto drawScene = [](SdlRenderer& r, const Scene& scene, bool eachOnItsOwn) {
        for (int frame = 0; frame < 2; ++frame) {  // the second frame counts on copies the first made
            r.beginFrame(kBackdrop);
            for (const Step& s : scene.steps) {
                QuadVertex q[4];
                quad(s.centre, s.size, s.quarterTurns, s.mirror, {0, 0}, {1, 1}, q);
                if (*s.picture) {
                    r.drawQuad(r.texture(s.picture), q, s.color);
                } else {
                    const glm::vec2 corners[4] = {q[0].position, q[1].position, q[2].position, q[3].position};
                    r.fillQuad(corners, s.color);
                }
                if (eachOnItsOwn) r.sdl();  // draws what the frame holds: nothing later can hide it
            }
            if (frame == 1) return grab(r);
            r.endFrame();
        }
        return std::vector<uint32_t>{};
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        auto fast = SdlRenderer::createOffscreen(kOutput.x, kOutput.y);
        auto each = SdlRenderer::createOffscreen(kOutput.x, kOutput.y);
        ASSERT_TRUE(fast && each);
        fast->useResources(engine().resources);
        each->useResources(engine().resources);
        const std::vector<uint32_t> left = drawScene(*fast, scene, false), all = drawScene(*each, scene, true);
        EXPECT_EQ(each->quadsHidden(), 0u);
        EXPECT_EQ(fast->quadsHidden() > 0, scene.somethingHidden);
        size_t differing = 0;
        for (size_t i = 0; i < all.size(); ++i) differing += left[i] != all[i];
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(compare(all, std::vector<uint32_t>(all.size(), 0xff000000u | kBackdropBytes), kBackdropBytes).drawnInEither, 0);
    }
}

// The software back end writes its copies, blends and fills into the target with its own rows.
// Each scene, drawn so and drawn all through SDL, must give the same pixels, every one: an
// exactness that a slip in a formula, a missed edge clip or a row drawn out of order breaks.
TEST_F(SdlRendererTest, OwnRowsWriteExactlyWhatSdlWrites) {
    struct Step {
        const char* picture;  // empty: a fill; starting with '#': the text after it
        glm::vec2 centre, size;
        int quarterTurns;
        glm::vec4 color;
    };
    const glm::vec4 white{1, 1, 1, 1};
    const std::vector<std::pair<const char*, std::vector<Step>>> scenes{
        {"opaque tiles across every edge",
         {{"UI/start_bg_tile", {20, 30}, {144, 144}, 0, white},
          {"UI/start_bg_tile", {300, 190}, {144, 144}, 0, white},
          {"Sprites/World/ground", {160, 100}, {72, 72}, 0, white}}},
        {"translucent sprites: plain, faded, tinted, turned, off the edge",
         {{"UI/start_bg_tile", {160, 100}, {144, 144}, 0, white},
          {"Sprites/Character/idle_0", {150, 90}, {128, 128}, 0, white},
          {"Sprites/World/key", {100, 60}, {128, 64}, 0, {1, 1, 1, 0.5f}},
          {"Sprites/World/door", {230, 120}, {96, 144}, 1, {1, 0.7f, 0.4f, 0.8f}},
          {"Sprites/World/key", {-20, 190}, {128, 64}, 0, white},
          {"Sprites/World/ground", {160, 100}, {90, 90}, 2, {0.2f, 0.9f, 0.4f, 1}}}},
        {"text in colours, faded, off the edge",
         {{"Sprites/World/ground", {60, 50}, {128, 128}, 0, white},
          {"#Level 7 分数", {20, 20}, {28, 0}, 0, {0.9f, 0.6f, 0.1f, 1}},
          {"#faded", {40, 90}, {40, 0}, 0, {1, 1, 1, 0.4f}},
          {"#off the right edge", {250, 150}, {36, 0}, 0, {0.2f, 0.4f, 1, 0.9f}}}},
        {"darkness with a hole",
         {{"UI/start_bg_tile", {100, 100}, {144, 144}, 0, white},
          {"Sprites/World/key", {170, 110}, {128, 64}, 0, white},
          {"Sprites/World/dark_mask", {180, 110}, {1100, 1100}, 0, white},
          {"Sprites/World/key", {40, 180}, {64, 32}, 0, white}}},
        {"fills: opaque across the edge, translucent, over a sprite",
         {{"Sprites/World/key", {100, 80}, {128, 64}, 0, white},
          {"", {10, 10}, {80, 60}, 0, {0.3f, 0.6f, 0.2f, 1}},
          {"", {120, 90}, {90, 40}, 0, {0, 0, 0, 0.5f}},
          {"", {100, 80}, {30, 30}, 0, {1, 0.2f, 0.2f, 1}}}},
    };
    auto drawScene = [](SdlRenderer& r, const std::vector<Step>& steps) {
        for (int frame = 0; frame < 2; ++frame) {  // the second frame draws the copies the first made
            r.beginFrame(kBackdrop);
            for (const Step& s : steps) {
                QuadVertex q[4];
                quad(s.centre, s.size, s.quarterTurns, false, {0, 0}, {1, 1}, q);
                if (*s.picture == '#') {
                    TextStyle style;
                    style.pixelSize = s.size.x;
                    style.color = s.color;
                    r.drawText(s.picture + 1, s.centre, style);
                } else if (*s.picture) {
                    r.drawQuad(r.texture(s.picture), q, s.color);
                } else {
                    const glm::vec2 corners[4] = {q[0].position, q[1].position, q[2].position, q[3].position};
                    r.fillQuad(corners, s.color);
                }
            }
            if (frame == 1) return grab(r);
            r.endFrame();
        }
        return std::vector<uint32_t>{};
    };
    for (const auto& [name, steps] : scenes) {
        SCOPED_TRACE(name);
        auto own = SdlRenderer::createOffscreen(kOutput.x, kOutput.y);
        auto sdl = SdlRenderer::createOffscreen(kOutput.x, kOutput.y);
        ASSERT_TRUE(own && sdl);
        own->useResources(engine().resources);
        sdl->useResources(engine().resources);
        sdl->setDirectDrawing(false);
        const std::vector<uint32_t> ours = drawScene(*own, steps), theirs = drawScene(*sdl, steps);
        EXPECT_GT(own->directDraws(), 0u);
        EXPECT_EQ(sdl->directDraws(), 0u);
        size_t differing = 0;
        for (size_t i = 0; i < theirs.size(); ++i) differing += ours[i] != theirs[i];
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(compare(theirs, std::vector<uint32_t>(theirs.size(), 0xff000000u | kBackdropBytes), kBackdropBytes).drawnInEither, 0);
    }
}

class RolledCameraTest : public test::EngineFixture {
protected:
    void TearDown() override {
        engine().installRenderer(nullptr);
        EngineFixture::TearDown();
    }
    std::vector<uint32_t> frame(bool trianglesOnly, float roll) {
        auto owned = SdlRenderer::createOffscreen(640, 360);
        SdlRenderer& r = *owned;
        r.setTrianglesOnly(trianglesOnly);
        engine().installRenderer(std::move(owned));
        engine().world.clear();
        GameObject* camObject = GameObject::Create(world(), "Main Camera");
        camObject->transform().setPosition({0, 0, -10});
        camObject->transform().setEulerAngles({0, 0, roll});
        auto* cam = camObject->AddComponent<Camera>();
        cam->orthographicSize = 3;
        cam->backgroundColor = kBackdrop;
        auto sprite = [this](const char* path, glm::vec3 at, SpriteDrawMode mode, glm::vec2 size, glm::vec4 color) {
            GameObject* o = GameObject::Create(world(), path);
            o->transform().setPosition(at);
            auto* s = o->AddComponent<SpriteRenderer>();
            s->sprite = path;
            s->drawMode = mode;
            s->size = size;
            s->setColor(color);
        };
        sprite("Sprites/World/ground", {0, 0, 20}, SpriteDrawMode::Tiled, {30, 30}, {0.82f, 0.9f, 1, 1});
        sprite("Sprites/World/ground", {0, -2.5f, 0}, SpriteDrawMode::Tiled, {10.3f, 1.5f}, {1, 1, 1, 1});
        sprite("Sprites/World/door", {3.5f, -1.25f, 0}, SpriteDrawMode::Simple, {0, 0}, {1, 1, 1, 1});
        sprite("Sprites/Character/idle_0", {-3, -1.25f, 0}, SpriteDrawMode::Simple, {0, 0}, {1, 1, 1, 0.7f});
        r.beginFrame(engine().renderSystem.clearColor());
        engine().renderSystem.drawWorld(r);
        std::vector<uint32_t> pixels = grab(r);
        r.endFrame();
        return pixels;
    }
};

TEST_F(RolledCameraTest, ARolledWorldMatchesTheTriangleRasteriser) {
    for (float roll : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f}) {
        SCOPED_TRACE("roll " + std::to_string(roll));
        const std::vector<uint32_t> fast = frame(false, roll), reference = frame(true, roll);
        EXPECT_LT(compare(fast, reference, 0x334d80, {640, 360}).clearlyOff, 0.002);
    }
}

}  // namespace
}  // namespace eng
