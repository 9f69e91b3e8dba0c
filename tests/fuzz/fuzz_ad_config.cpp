// The ad configuration answer, in both of its generations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/platform/ads/SDKData.h"
#include "game/platform/ads/SDKDataV2.h"
#include "tests/fuzz/FuzzEngine.h"

// Both parsers get the same bytes, and their results are dropped: bad input may be refused, but it
// must not crash either one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::context();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)game::SDKData::Parse(text, error);
    (void)game::SDKDataV2::Parse(text, error);
    return 0;
}
