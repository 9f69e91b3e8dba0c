// The local services' side of a request: the form body decoded, then handed to each of the three
// services. Every answer is one JSON object the game's decoders can read.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/services/ServiceLogic.h"

namespace {

const services::Config& config() {
    static const services::Config* made = [] {
        std::ifstream in(TRICKDOOR_SOURCE_DIR "/tools/services/services.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto config = services::Config::Parse(text.str(), error);
        if (!config) __builtin_trap();
        return new services::Config(std::move(*config));  // lives for the whole run
    }();
    return *made;
}

void expectObject(const services::Answer& answer) {
    const auto j = nlohmann::json::parse(answer.body, nullptr, false);
    if (!j.is_object() || answer.status < 200 || answer.status > 599) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto form = services::DecodeForm(body);
    if (!form) return 0;
    constexpr long long kNow = 1700000000;
    const char* const kForm = "application/x-www-form-urlencoded";
    services::Services s(config());  // each input from a service that has redeemed nothing
    expectObject(s.GiftCode(*form, kForm, kNow));
    expectObject(s.HykbVersion(*form, kForm, kNow));
    expectObject(s.HykbKey(*form, kForm, kNow));
    return 0;
}
