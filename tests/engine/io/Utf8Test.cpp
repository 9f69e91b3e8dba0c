/*
 * Pins down how UTF-8 bytes turn into code points, one sequence at a time and across a whole text.
 * A broken sequence yields the replacement character together with the number of bytes to skip,
 * and next relies on that length to move its index forward. The length is therefore as important
 * as the code point: too long would swallow good characters, too short would report one break
 * several times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Utf8.h"

namespace eng::utf8 {
namespace {

struct DecodeCase {
    const char* what;
    std::string bytes;
    char32_t codePoint;
    // Bytes consumed from the start. For a broken sequence it covers the part that could still
    // have become a character: F0 9F 98 gives 3, but E0 80 gives 1 because 80 cannot follow E0.
    uint32_t length;
    bool valid;
};

TEST(Utf8, DecodesOneCharacterOrOneBrokenSequence) {
    const DecodeCase cases[] = {
        {"ASCII", "A", U'A', 1, true},
        {"NUL is a character", std::string(1, '\0'), 0, 1, true},
        {"two bytes", "\xC3\xA9", U'é', 2, true},
        {"three bytes", "\xE9\x97\xA8", U'门', 3, true},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4, true},
        {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
        {"lowest four-byte code point", "\xF0\x90\x80\x80", 0x10000, 4, true},
        {"stray continuation byte", "\x80", kReplacement, 1, false},
        {"lead byte that is never used (C0)", "\xC0\xAF", kReplacement, 1, false},
        {"lead byte that is never used (F5)", "\xF5\x80\x80\x80", kReplacement, 1, false},
        {"FF", "\xFF", kReplacement, 1, false},
        {"overlong three-byte form", "\xE0\x80\xAF", kReplacement, 1, false},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", kReplacement, 1, false},
        {"surrogate", "\xED\xA0\x80", kReplacement, 1, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kReplacement, 1, false},
        {"two-byte lead at the end", "\xC3", kReplacement, 1, false},
        {"four bytes cut after three", "\xF0\x9F\x98", kReplacement, 3, false},
        {"three bytes cut after two", "\xE9\x97", kReplacement, 2, false},
        {"a lead interrupted by ASCII keeps the ASCII", "\xE9\x97" "A", kReplacement, 2, false},
        {"a lead interrupted by another lead keeps that lead", "\xF0\x9F\xC3\xA9", kReplacement, 2, false},
    };
    for (const DecodeCase& c : cases) {
        const Decoded d = decode(c.bytes, 0);
        EXPECT_EQ(uint32_t(d.codePoint), uint32_t(c.codePoint)) << c.what;
        EXPECT_EQ(d.length, c.length) << c.what;
        EXPECT_EQ(d.valid, c.valid) << c.what;
    }
}

TEST(Utf8, WalkingATextResumesRightAfterEachBrokenSequence) {
    // The literal is split before "b" because a hex escape would otherwise take the b as another
    // digit. The pieces start at bytes 0, 1, 3, 4, 5 and 9, which makes six characters, two of
    // them single broken bytes.
    const std::string text = "a\xE9\x97" "b\x80\xF0\x9F\x98\x80\xC3";
    std::vector<char32_t> read;
    // next moves i itself, so the loop has no step of its own and ends only if broken input also
    // advances it.
    for (size_t i = 0; i < text.size();) read.push_back(next(text, i));
    EXPECT_EQ(read, (std::vector<char32_t>{U'a', kReplacement, U'b', kReplacement, 0x1F600, kReplacement}));
    EXPECT_EQ(length(text), 6u);
    EXPECT_EQ(length(""), 0u);
    EXPECT_EQ(decode(text, 5).codePoint, 0x1F600u) << "decoding from the middle of a text";
}

}  // namespace
}  // namespace eng::utf8
