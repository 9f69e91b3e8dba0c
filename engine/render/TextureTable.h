#pragma once
// Resource path -> texture id, looked up by string_view without allocating.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

struct TransparentStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using TextureTable = std::unordered_map<std::string, uint32_t, TransparentStringHash, std::equal_to<>>;

}  // namespace eng
