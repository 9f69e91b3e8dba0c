#include "engine/io/Digest.h"

#include "engine/host/Module.h"

namespace eng {

namespace {

using DigestFn = bool (*)(const char* algorithm, const char* bytes, std::size_t size, char* hex, std::size_t hexSize);

// The web client module computes them (OpenSSL is linked there); opening it again once it is loaded
// only counts a reference. Empty when the module or the digest is unavailable: a request signed
// with it is refused, as one without the web client would be.
std::string digestHex(const char* algorithm, std::string_view bytes) {
    Module module = Module::open("libtrickdoor_web.so", "TRICKDOOR_WEB_MODULE", "web client");
    auto digest = reinterpret_cast<DigestFn>(module.symbol("trickdoor_web_digest"));
    char hex[2 * 64 + 1];
    if (digest == nullptr || !digest(algorithm, bytes.data(), bytes.size(), hex, sizeof hex)) return {};
    return hex;
}

}  // namespace

std::string sha1Hex(std::string_view utf8) { return digestHex("sha1", utf8); }
std::string md5Hex(std::string_view utf8) { return digestHex("md5", utf8); }

}  // namespace eng
