#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>

namespace eng {

// Width and height from a PNG file's header; nullopt when it is not a readable PNG.
std::optional<glm::ivec2> readPngSize(const std::filesystem::path& file);

}  // namespace eng
