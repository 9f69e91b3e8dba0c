#include "game/platform/ads/ConfigRecord.h"

#include "engine/io/JsonFile.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace game {

const nlohmann::json* ConfigReader::find(const char* name) const {
    const auto it = record_.find(name);
    if (it == record_.end() || it->is_null()) return nullptr;
    return &*it;
}

void ConfigReader::fail(const char* name, const char* expected) {
    // Only the first problem is kept; later fields are still read but cannot replace the message.
    if (error_.empty()) error_ = std::string("field \"") + name + "\" must be " + expected;
}

void ConfigReader::text(const char* name, std::string& out) {
    if (const nlohmann::json* v = find(name)) {
        if (v->is_string()) out = v->get<std::string>();
        else fail(name, "a text");
    }
}

void ConfigReader::flag(const char* name, bool& out) {
    if (const nlohmann::json* v = find(name)) {
        if (v->is_boolean()) out = v->get<bool>();
        else fail(name, "true or false");
    }
}

void ConfigReader::integer(const char* name, int& out) {
    if (const nlohmann::json* v = find(name)) {
        // A number written as 3.0 is stored as floating point and fails here, as does the text
        // "3".
        if (v->is_number_integer()) out = v->get<int>();
        else fail(name, "an integer");
    }
}

std::optional<nlohmann::json> parseConfigRecord(std::string_view text, const char* what, std::string& error) {
    error.clear();
    std::string parseError;
    std::optional<nlohmann::json> j = eng::parseJson(text, what, &parseError);
    if (!j) {
        // Cuts off the part quoting the parser's last input. Without that marker, find gives npos
        // and the whole message is kept.
        error = parseError.substr(0, parseError.find("; last read"));
        return std::nullopt;
    }
    if (!j->is_object()) {
        error = "the record must be a JSON object";
        return std::nullopt;
    }
    return j;
}

std::optional<std::string> readConfigResource(const eng::Resources& resources, std::string_view resourcePath, const char* name,
                                              const char* missingNote) {
    std::optional<std::string> text = resources.readText(resourcePath);
    if (!text)
        resources.log().error(std::string(name) + ": the configuration resource " + std::string(resourcePath) + " is missing" +
                        missingNote);
    return text;
}

void reportBrokenConfig(const eng::Resources& resources, std::string_view resourcePath, const char* name, const std::string& error) {
    resources.log().error(std::string(name) + ": " + std::string(resourcePath) + " is broken (" + error + ")");
}

}  // namespace game
