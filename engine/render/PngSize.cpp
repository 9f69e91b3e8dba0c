/*
 * Learns a picture's size from the first 24 bytes of its file, so no pixels are decoded.
 */
#include "engine/render/PngSize.h"

#include <cstring>
#include <fstream>

namespace eng {

std::optional<glm::ivec2> readPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk's type sits at byte 12, behind the signature and a 4-byte length.
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               uint32_t(header[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    // A side of 65536 still passes; larger ones never reach the casts to int.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
    return glm::ivec2(int(w), int(h));
}

}  // namespace eng
