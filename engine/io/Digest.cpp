/*
 * Computes SHA-1 and MD5 digests through OpenSSL's one-shot EVP call and spells them as lowercase
 * hex, throwing if OpenSSL reports failure.
 */
#include "engine/io/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace eng {

namespace {

std::string digestHex(const EVP_MD* algorithm, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, algorithm, nullptr) != 1)
        throw std::runtime_error("digest: OpenSSL could not compute the digest");
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so byte 0x3F becomes "3f"; a 20-byte SHA-1 digest gives
        // 40 characters.
        hex[2 * i] = hexDigits[digest[i] >> 4];
        hex[2 * i + 1] = hexDigits[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace

std::string sha1Hex(std::string_view utf8) { return digestHex(EVP_sha1(), utf8); }
std::string md5Hex(std::string_view utf8) { return digestHex(EVP_md5(), utf8); }

}  // namespace eng
