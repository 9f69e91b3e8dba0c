#pragma once
// Rows of 32-bit pixels (ARGB8888 pictures onto an ARGB8888 or XRGB8888 target) written the way
// SDL's software renderer writes them, but with SIMD and ordinary stores. The software back end
// draws its big copies, blends and fills with these; it checks once per target format that SDL
// writes exactly the same pixels (rowsMatchSdl) and leaves the drawing to SDL if not.
#include <cstdint>

namespace eng::pixelrows {

// A colour and alpha modulation, as SDL_SetTextureColorMod / SDL_SetTextureAlphaMod take it.
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

void copy(const uint32_t* from, uint32_t* to, int n);
void fill(uint32_t* to, int n, uint32_t pixel);
// SDL_BLENDMODE_BLEND of an unmodulated picture: a clear pixel leaves the target, an opaque one
// replaces it, the rest mix each channel as (s * a >> 8) + (d * (255 - a) >> 8).
void blend(const uint32_t* from, uint32_t* to, int n);
// SDL_BLENDMODE_BLEND with a modulation: the source is tinted and premultiplied with exact
// divisions by 255, then d = s + d * (255 - a) / 255.
void blendTinted(const uint32_t* from, uint32_t* to, int n, Tint tint);

// Whether SDL's software renderer, drawing ARGB8888 streaming textures onto a surface of
// `format`, writes what the rows above write (the bits of the format's channels compared).
// Makes a small surface and renderer of its own for it.
bool rowsMatchSdl(uint32_t format);

}  // namespace eng::pixelrows
