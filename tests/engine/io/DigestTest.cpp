/*
 * Checks the hex SHA-1 and MD5 functions against fixed digests, including multi-byte UTF-8 input.
 */
#include "engine/io/Digest.h"

#include <gtest/gtest.h>

namespace {

TEST(DigestTest, KnownVectors) {
    struct Case {
        // A std::string carries its own length. As a C string, the input with the embedded NUL
        // would end after its first character and give another digest.
        std::string input;
        const char* sha1;
        const char* md5;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"你好，世界", "3becb03b015ed48050611c8d7afe4b88f70d5a20", "dbefd3ada018615b35588a01e216ae6e"},
        // An embedded NUL is part of the input, not its end.
        {std::string("a\0b", 3), "4a3dec2d1f8245280855c42db0ee4239f917fdb8", "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::sha1Hex(c.input), c.sha1) << c.input;
        EXPECT_EQ(eng::md5Hex(c.input), c.md5) << c.input;
    }
}

}  // namespace
