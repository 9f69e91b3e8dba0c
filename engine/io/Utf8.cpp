#include "engine/io/Utf8.h"

namespace eng::utf8 {

Decoded decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return Decoded{lead, 1, true};

    // Continuation count and the range the second byte must fall in: the narrower ranges rule
    // out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
    int extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return Decoded{};  // a continuation byte, C0, C1 or F5..FF
    }

    uint32_t length = 1;
    for (int k = 1; k <= extra; ++k, ++length) {
        if (at + length >= text.size()) return Decoded{kReplacement, length, false};  // cut short
        const unsigned char c = byte(at + length);
        const bool fits = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!fits) return Decoded{kReplacement, length, false};
        cp = (cp << 6) | (c & 0x3F);
    }
    return Decoded{cp, length, true};
}

size_t length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) i += decode(text, i).length;
    return n;
}

}  // namespace eng::utf8
