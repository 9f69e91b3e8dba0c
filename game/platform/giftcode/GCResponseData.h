#pragma once
// The gift-code service's answers: the success record of a 200 answer and the error record of any
// other. Decoding is lenient about missing keys (they keep their defaults) and strict about kinds:
// a key of the wrong kind, or text that is not one JSON object, is not an answer.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GCResponseContent {
    std::string name;
    int number = 0;
};

struct GCResponseData {
    std::string activity_id;
    std::string nonce_str;
    long long timestamp = 0;
    std::optional<GCResponseContent> content;  // absent when the answer names no item
    std::vector<GCResponseContent> content_obj;
    std::string sign;
    std::string c_sign;
    int error = 0;
    bool success = false;

    static std::optional<GCResponseData> Decode(std::string_view body, std::string& why);
};

struct GCErrorInfo {
    std::string dev_message;
    std::string hint;
};

struct GCErrorData {
    std::string error;
    std::string message;
    GCErrorInfo info;

    static std::optional<GCErrorData> Decode(std::string_view body, std::string& why);
};

// Receives the decoded success answer; invoked once, on success only.
using GiftCodeCallBack = std::function<void(const GCResponseData&)>;

}  // namespace game
