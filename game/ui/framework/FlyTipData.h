#pragma once
// One pending fly tip.
#include <string>

namespace game {

struct FlyTipData {
    std::string tip;
    float duration = 0;

    FlyTipData() = default;
    FlyTipData(std::string _tip, float dur) : tip(std::move(_tip)), duration(dur) {}
};

}  // namespace game
