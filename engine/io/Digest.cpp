#include "engine/io/Digest.h"

#include <array>
#include <cmath>
#include <cstdint>

// SHA-1 and MD5 are small enough to compute here: the game needs them only to sign a few web
// requests, and a cryptography library would be mapped at every start for them.

namespace eng {

namespace {

constexpr uint32_t rotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Both digests take 64-byte blocks and close the message the same way: a 1 bit, zeros up to 56
// bytes into the last block, then the message's length in bits (big-endian for SHA-1, little-endian
// for MD5). `process` gets each block.
template <typename Process>
void forEachBlock(std::string_view bytes, bool bigEndianLength, Process process) {
    const size_t whole = bytes.size() / 64;
    for (size_t i = 0; i < whole; ++i) process(reinterpret_cast<const uint8_t*>(bytes.data() + i * 64));
    std::array<uint8_t, 128> tail{};
    const size_t rest = bytes.size() % 64;
    for (size_t i = 0; i < rest; ++i) tail[i] = static_cast<uint8_t>(bytes[whole * 64 + i]);
    tail[rest] = 0x80;
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i) {
        const auto byte = static_cast<uint8_t>(bits >> (8 * i));
        tail[bigEndianLength ? tailSize - 1 - i : tailSize - 8 + i] = byte;
    }
    for (size_t offset = 0; offset < tailSize; offset += 64) process(tail.data() + offset);
}

template <size_t N>
std::string hex(const std::array<uint32_t, N>& words, bool bigEndian) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(N * 8);
    for (uint32_t word : words) {
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint8_t>(word >> (bigEndian ? 24 - 8 * i : 8 * i));
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string sha1Hex(std::string_view utf8) {
    std::array<uint32_t, 5> h{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    forEachBlock(utf8, true, [&h](const uint8_t* block) {
        uint32_t w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
                   uint32_t(block[4 * i + 3]);
        for (int i = 16; i < 80; ++i) w[i] = rotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            uint32_t f = 0;
            uint32_t k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999u;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1u;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDCu;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6u;
            }
            const uint32_t next = rotateLeft(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = rotateLeft(b, 30);
            b = a;
            a = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    });
    return hex(h, true);
}

std::string md5Hex(std::string_view utf8) {
    static constexpr int shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    // The round constants: the integer part of |sin(i + 1)| * 2^32.
    uint32_t constants[64];
    for (int i = 0; i < 64; ++i) constants[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
    std::array<uint32_t, 4> h{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    forEachBlock(utf8, false, [&](const uint8_t* block) {
        uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
                   uint32_t(block[4 * i + 3]) << 24;
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f = 0;
            int g = 0;
            switch (i / 16) {
                case 0: f = (b & c) | (~b & d); g = i; break;
                case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
                case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
                default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
            }
            f += a + constants[i] + m[g];
            a = d;
            d = c;
            c = b;
            b += rotateLeft(f, shifts[i / 16][i % 4]);
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    });
    return hex(h, false);
}

}  // namespace eng
