#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Resources;

// Parses JSON that may carry // and /* */ comments. Never throws: malformed text gives nullopt and
// "file:line:column: message" in *error, or as an error line when error is null.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileNameForErrors,
                                        std::string* error);

// Finds a resource (".json" then ".jsonc", see Resources::find) and parses it; a missing resource is
// reported like a parse error.
std::optional<nlohmann::json> loadJsonResource(const Resources& resources, std::string_view resourcePath,
                                               std::string* error);

}  // namespace eng
