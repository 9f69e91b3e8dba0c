#pragma once
// A decoded picture written straight into 32-bit ARGB8888 rows, as SDL_ConvertSurfaceFormat would
// write them, without the intermediate surfaces that call makes. The renderer decodes a PNG and
// converts it into its texture's own pixels in one pass.
struct SDL_Surface;

namespace eng {

// Writes `from` (any size) into `to`, rows `pitch` bytes apart. False for the kinds this does
// not convert itself (a colour key on a picture without a palette, fewer than 8 bits per index):
// then nothing is written and the caller converts through SDL.
bool convertToArgb(SDL_Surface* from, void* to, int pitch);

// Whether every pixel of the ARGB8888 rows is fully opaque.
bool argbOpaque(const void* pixels, int pitch, int w, int h);

}  // namespace eng
