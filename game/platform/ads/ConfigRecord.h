#pragma once
// Reading the ad and platform configuration records (SDKData, SDKDataV2): one JSON object whose
// fields are all optional. A missing or null field keeps its default; a field of the wrong kind
// fails the record with the first such problem. Values are never quoted in a message: a field may
// hold a credential.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Resources;
}

namespace game {

class ConfigReader {
public:
    ConfigReader(const nlohmann::json& record, std::string& error) : record_(record), error_(error) {}

    void text(const char* name, std::string& out);
    void flag(const char* name, bool& out);
    void integer(const char* name, int& out);

    // The field, or null when it is missing or null; for kinds of field the reader lacks.
    const nlohmann::json* find(const char* name) const;
    void fail(const char* name, const char* expected);
    bool ok() const { return error_.empty(); }

private:
    const nlohmann::json& record_;
    std::string& error_;
};

// The text as one JSON object; nullopt with `error` saying why (without what the parser last read,
// which may be part of a credential). `what` names the record in the parser's messages.
std::optional<nlohmann::json> parseConfigRecord(std::string_view text, const char* what, std::string& error);

// Reads a record from a resource with T::Parse; a missing or broken resource gives one error line
// ("NAME: the configuration resource PATH is missing<missingNote>" / "NAME: PATH is broken (why)").
template <class T>
std::optional<T> loadConfigRecord(const eng::Resources& resources, std::string_view resourcePath, const char* name,
                                  const char* missingNote = "");

// Out of line, so that the log and resources stay out of this header.
std::optional<std::string> readConfigResource(const eng::Resources& resources, std::string_view resourcePath, const char* name,
                                              const char* missingNote);
void reportBrokenConfig(const eng::Resources& resources, std::string_view resourcePath, const char* name, const std::string& error);

template <class T>
std::optional<T> loadConfigRecord(const eng::Resources& resources, std::string_view resourcePath, const char* name,
                                  const char* missingNote) {
    const std::optional<std::string> text = readConfigResource(resources, resourcePath, name, missingNote);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<T> record = T::Parse(*text, error);
    if (!record) reportBrokenConfig(resources, resourcePath, name, error);
    return record;
}

}  // namespace game
