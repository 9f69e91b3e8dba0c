// The renderer's own conversion of decoded pictures must write what SDL_ConvertSurfaceFormat
// writes, pixel for pixel: every shipped picture, and the palette cases SDL treats specially.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/PictureConvert.h"

namespace eng {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converts both ways; returns the first differing pixel as text, or "" when they agree.
std::string compareWithSdl(SDL_Surface* from) {
    SurfacePtr sdl(SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!sdl) return std::string("SDL cannot convert: ") + SDL_GetError();
    const int pitch = from->w * 4 + 12;  // rows not packed, as a texture's may not be
    std::vector<uint8_t> ours(size_t(pitch) * size_t(from->h), 0xcd);
    if (!convertToArgb(from, ours.data(), pitch)) return "not converted";
    for (int y = 0; y < from->h; ++y)
        for (int x = 0; x < from->w; ++x) {
            uint32_t a, b;
            std::memcpy(&a, static_cast<const uint8_t*>(sdl->pixels) + y * sdl->pitch + x * 4, 4);
            std::memcpy(&b, ours.data() + size_t(y) * size_t(pitch) + size_t(x) * 4, 4);
            if (a != b) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): SDL %08x, ours %08x", x, y, a, b);
                return text;
            }
        }
    const bool opaque = argbOpaque(ours.data(), pitch, from->w, from->h);
    bool sdlOpaque = true;
    for (int y = 0; y < sdl->h; ++y)
        for (int x = 0; x < sdl->w; ++x)
            sdlOpaque &= (static_cast<const uint32_t*>(sdl->pixels)[y * sdl->pitch / 4 + x] >> 24) == 0xff;
    if (opaque != sdlOpaque) return "opaque differs";
    return "";
}

TEST(PictureConvert, EveryShippedPictureConvertsAsSdlDoes) {
    int pictures = 0, paletted = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TRICKDOOR_RESOURCE_DIR)) {
        if (entry.path().extension() != ".png") continue;
        SurfacePtr loaded(IMG_Load(entry.path().string().c_str()), SDL_FreeSurface);
        ASSERT_TRUE(loaded) << entry.path() << ": " << IMG_GetError();
        ++pictures;
        paletted += loaded->format->palette != nullptr;
        EXPECT_EQ(compareWithSdl(loaded.get()), "") << entry.path();
    }
    EXPECT_GT(pictures, 50);
    EXPECT_GT(paletted, 0) << "the shipped pictures no longer cover the palette path";
}

// An 8-bit picture with palette `colours`, pixels 0..n-1 in a row, and optionally a colour key.
SurfacePtr palettePicture(const std::vector<SDL_Color>& colours, int key) {
    const int n = int(colours.size());
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, n, 2, 8, SDL_PIXELFORMAT_INDEX8), SDL_FreeSurface);
    SDL_SetPaletteColors(s->format->palette, colours.data(), 0, n);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < n; ++x) static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = uint8_t(y == 0 ? x : n - 1 - x);
    if (key >= 0) SDL_SetColorKey(s.get(), SDL_TRUE, Uint32(key));
    return s;
}

TEST(PictureConvert, PaletteCasesMatchSdl) {
    struct Case {
        const char* what;
        std::vector<SDL_Color> colours;
        int key;
    };
    const SDL_Color red{200, 10, 20, 255}, green{5, 220, 30, 255}, blue{1, 2, 250, 255};
    const Case cases[] = {
        {"opaque palette, no key", {red, green, blue}, -1},
        {"a colour key", {red, green, blue}, 1},
        {"a key whose colour another index shares", {red, green, blue, {5, 220, 30, 255}}, 1},
        {"a key past the palette", {red, green}, 7},
        {"every entry fully clear counts as opaque", {{1, 2, 3, 0}, {4, 5, 6, 0}}, -1},
        {"some entries translucent", {{1, 2, 3, 128}, {4, 5, 6, 255}, {7, 8, 9, 0}}, -1},
        {"translucent entries and a key", {{1, 2, 3, 128}, {4, 5, 6, 255}, {7, 8, 9, 0}}, 0},
    };
    for (const Case& c : cases) {
        SurfacePtr s = palettePicture(c.colours, c.key);
        EXPECT_EQ(compareWithSdl(s.get()), "") << c.what;
    }
}

TEST(PictureConvert, KindsItLeavesToSdlWriteNothing) {
    // A colour key on a picture without a palette is SDL's to convert.
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    SDL_SetColorKey(rgb.get(), SDL_TRUE, 0);
    std::vector<uint32_t> out(9, 0xdeadbeef);
    EXPECT_FALSE(convertToArgb(rgb.get(), out.data(), 12));
    EXPECT_EQ(out, std::vector<uint32_t>(9, 0xdeadbeef));
    EXPECT_FALSE(convertToArgb(nullptr, out.data(), 12));
}

}  // namespace
}  // namespace eng
