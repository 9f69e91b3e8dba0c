#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Resources;
class Log;

// Parses JSON that may carry // and /* */ comments. Never throws: malformed text gives nullopt and
// "file:line:column: message" in *error (when error is given).
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileNameForErrors,
                                        std::string* error);
// The same, the message said as an error line of the log instead.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileNameForErrors, Log& log);

// Finds a resource (".json" then ".jsonc", see Resources::find) and parses it; a missing resource is
// reported like a parse error.
std::optional<nlohmann::json> loadJsonResource(const Resources& resources, std::string_view resourcePath,
                                               std::string* error);

}  // namespace eng
