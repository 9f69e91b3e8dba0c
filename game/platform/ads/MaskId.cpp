#include "game/platform/ads/MaskId.h"

namespace game {

std::string MaskId(std::string_view id) {
    if (id.empty()) return "<empty>";
    // Short ids would be given away by their first characters; show only their length.
    const size_t shown = id.size() >= 12 ? 4 : 0;
    return std::string(id.substr(0, shown)) + "***(" + std::to_string(id.size()) + ")";
}

}  // namespace game
