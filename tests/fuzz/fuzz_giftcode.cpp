// The gift-code service's answers: the success record and the refusal record, each decoded from
// any body (the service may send either shape with any status).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/platform/giftcode/GCResponseData.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::context();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (auto answer = game::GCResponseData::Decode(body, why)) {
        // What the client reads of a success: the item and its count.
        if (answer->content) (void)std::to_string(answer->content->number);
        for (const auto& item : answer->content_obj) (void)item.name.size();
    } else if (why.empty()) {
        __builtin_trap();  // a refusal of the answer always says why
    }
    (void)game::GCErrorData::Decode(body, why);
    return 0;
}
