#include "engine/io/Digest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/services/ServiceLogic.h"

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

// Every length around the block edges (55 and 56 bytes change how the length is padded, 64 opens
// a second block) and a long input, against the local services' digests (OpenSSL's).
TEST(DigestTest, EveryLengthAcrossBlockEdgesMatchesTheServicesDigests) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    for (size_t length = 0; length <= bytes.size(); ++length) {
        const std::string_view input(bytes.data(), length);
        EXPECT_EQ(eng::sha1Hex(input), services::sha1Hex(input)) << length << " bytes";
        EXPECT_EQ(eng::md5Hex(input), services::md5Hex(input)) << length << " bytes";
    }
    const std::string million(1000000, 'a');
    EXPECT_EQ(eng::sha1Hex(million), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(eng::md5Hex(million), "7707d6ae4e027c70eea2a935c2296f21");
}

// Without the web client module there is no digest to sign with: an empty one (a request signed
// with it is refused by the server, as one sent without the web client fails) and no crash.
TEST(DigestTest, WithoutTheWebClientModuleTheDigestIsEmpty) {
    setenv("TRICKDOOR_WEB_MODULE", "/nonexistent/libtrickdoor_web.so", 1);
    const std::string sha1 = eng::sha1Hex("abc"), md5 = eng::md5Hex("abc");
    unsetenv("TRICKDOOR_WEB_MODULE");
    EXPECT_EQ(sha1, "");
    EXPECT_EQ(md5, "");
    EXPECT_EQ(eng::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");  // and back once it is found
}

}  // namespace
