#include "engine/render/PictureConvert.h"

#include <SDL.h>

#include <cstdint>

namespace eng {

namespace {

uint32_t argb(const SDL_Color& c, uint8_t a) { return uint32_t(a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// One byte per pixel through the palette. SDL treats a palette whose entries are all fully clear as
// one without alpha, and makes the colour key's index clear, keeping its colour (another index of
// the same colour stays as it is).
void fromPalette(SDL_Surface* from, uint32_t* to, int pitch) {
    const SDL_Palette* palette = from->format->palette;
    uint32_t map[256];
    bool allClear = palette->ncolors > 0;
    for (int i = 0; i < palette->ncolors; ++i) allClear &= palette->colors[i].a == SDL_ALPHA_TRANSPARENT;
    for (int i = 0; i < 256; ++i) {
        if (i < palette->ncolors) {
            const SDL_Color& c = palette->colors[i];
            map[i] = argb(c, allClear ? SDL_ALPHA_OPAQUE : c.a);
        } else {
            map[i] = 0xff000000u;  // an index past the palette: SDL maps it to opaque black
        }
    }
    Uint32 key = 0;
    if (SDL_GetColorKey(from, &key) == 0) map[key & 0xff] &= 0x00ffffffu;
    for (int y = 0; y < from->h; ++y) {
        const auto* in = static_cast<const uint8_t*>(from->pixels) + size_t(y) * size_t(from->pitch);
        auto* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to) + size_t(y) * size_t(pitch));
        for (int x = 0; x < from->w; ++x) out[x] = map[in[x]];
    }
}

}  // namespace

bool convertToArgb(SDL_Surface* from, void* to, int pitch) {
    if (!from || !to || !from->format) return false;
    if (SDL_MUSTLOCK(from)) return false;
    if (from->format->palette) {
        if (from->format->BitsPerPixel != 8) return false;
        fromPalette(from, static_cast<uint32_t*>(to), pitch);
        return true;
    }
    if (SDL_HasColorKey(from)) return false;
    return SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels, from->pitch, SDL_PIXELFORMAT_ARGB8888, to,
                             pitch) == 0;
}

bool argbOpaque(const void* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch));
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

}  // namespace eng
