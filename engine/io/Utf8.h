#pragma once
// Reading UTF-8 text one character at a time: the one decoder of the text layout, the hypertext
// label and the input field.
//
// A broken sequence (a stray continuation byte, a lead byte without enough continuation bytes,
// an overlong form, a surrogate, a value past U+10FFFF) reads as one U+FFFD that covers the bytes
// of its longest start that could still have become a character. So a broken byte never swallows
// the start of the character after it, and two decoders that resume at the same byte agree.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint = kReplacement;  // kReplacement for a broken sequence
    uint32_t length = 1;                // bytes it covers, at least 1
    bool valid = false;
};

// The character that starts at byte `at`; `at` must be inside the text.
Decoded decode(std::string_view text, size_t at);

// The character at `at`, moving `at` past it.
inline char32_t next(std::string_view text, size_t& at) {
    const Decoded d = decode(text, at);
    at += d.length;
    return d.codePoint;
}

// Characters in the text, a broken sequence counting as one.
size_t length(std::string_view text);

}  // namespace eng::utf8
