#include "engine/io/JsonFile.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace eng {

namespace {

// The library's message without its "[json.exception...] parse error at line L, column C: " prefix,
// since the location is given in the file:line:column form instead.
std::string bareMessage(const std::string& what) {
    const size_t afterColumn = what.find("column ");
    size_t start = what.find(": ", afterColumn == std::string::npos ? 0 : afterColumn);
    if (start == std::string::npos) return what;
    return what.substr(start + 2);
}

void report(std::string message, std::string* error) {
    if (error != nullptr) *error = std::move(message);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileNameForErrors,
                                        std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                     /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& failure) {
        // failure.byte counts from 1 and points at the character that broke the parse.
        const size_t offset = std::min(failure.byte == 0 ? 0 : failure.byte - 1, text.size());
        const std::string_view before = text.substr(0, offset);
        const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n');
        const size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        report(std::string(fileNameForErrors) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                   ": " + bareMessage(failure.what()),
               error);
    } catch (const nlohmann::json::exception& failure) {
        // A number too large for a double: the library names no place for it.
        std::string message = failure.what();
        if (message.starts_with("[json.exception.")) message.erase(0, message.find("] ") + 2);
        report(std::string(fileNameForErrors) + ": " + message, error);
    } catch (const std::exception& failure) {
        report(std::string(fileNameForErrors) + ": " + failure.what(), error);
    }
    return std::nullopt;
}

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileNameForErrors, Log& log) {
    std::string error;
    std::optional<nlohmann::json> parsed = parseJson(text, fileNameForErrors, &error);
    if (!parsed) log.error(error);
    return parsed;
}

std::optional<nlohmann::json> loadJsonResource(const Resources& resources, std::string_view resourcePath,
                                               std::string* error) {
    std::optional<std::filesystem::path> path = resources.find(resourcePath, {".json", ".jsonc"});
    if (!path) {
        report(std::string(resourcePath) + ": no such JSON resource under " + resources.root().string(), error);
        return std::nullopt;
    }
    // Errors name the file as the level designer knows it: "Level/Level_Easy.json".
    const std::string shownName = path->lexically_relative(resources.root()).generic_string();
    std::optional<std::string> text = resources.readFile(*path);
    if (!text) {
        report(shownName + ": cannot read", error);
        return std::nullopt;
    }
    return parseJson(*text, shownName, error);
}

}  // namespace eng
