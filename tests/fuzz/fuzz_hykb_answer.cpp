// The HYKB services' answers: the version check's and the gift-pack key's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/platform/hykb/HYKBManager.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::context();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)game::CheckUpdateData::Decode(text);
    (void)game::ActivityKeyData::Decode(text);
    (void)game::HYKBManager::LastVersionPart(text);
    return 0;
}
