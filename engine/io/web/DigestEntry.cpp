// The digests the web requests are signed with, computed by OpenSSL inside libtrickdoor_web.so so
// that the cryptography library is mapped only with the web client, never at start-up.
#include <openssl/evp.h>

#include <cstddef>
#include <cstring>

// `algorithm` is "sha1" or "md5"; `hex` receives the lowercase digits and a terminating zero
// (41 bytes are enough for both). False when the algorithm is unknown or OpenSSL fails.
extern "C" __attribute__((visibility("default"))) bool trickdoor_web_digest(const char* algorithm, const char* bytes,
                                                                            std::size_t size, char* hex,
                                                                            std::size_t hexSize) {
    const EVP_MD* md = std::strcmp(algorithm, "sha1") == 0 ? EVP_sha1()
                       : std::strcmp(algorithm, "md5") == 0 ? EVP_md5()
                                                            : nullptr;
    if (md == nullptr) return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes, size, digest, &length, md, nullptr) != 1) return false;
    if (hexSize < 2 * std::size_t{length} + 1) return false;
    static constexpr char kHexDigits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = kHexDigits[digest[i] >> 4];
        hex[2 * i + 1] = kHexDigits[digest[i] & 0x0F];
    }
    hex[2 * length] = '\0';
    return true;
}
