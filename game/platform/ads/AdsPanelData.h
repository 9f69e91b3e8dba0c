#pragma once
// One entry of the promotion pager.
#include <string>
#include <vector>

#include "game/core/EGameType.h"
#include "game/platform/ads/ETipType.h"

namespace eng {
class EngineContext;
}

namespace game {

struct AdsPanelData {
    ETipType tipType = ETipType::OPEN_URL;
    EGameType gameType = EGameType::None;
    std::string appID;
    std::string url;
    std::string imagePath;  // "UI/Art/AdsImage/" + picture name

    AdsPanelData() = default;
    AdsPanelData(ETipType _tipType, EGameType _gameType, std::string _appID, std::string _url, const std::string& imageName)
        : tipType(_tipType), gameType(_gameType), appID(std::move(_appID)), url(std::move(_url)),
          imagePath("UI/Art/AdsImage/" + imageName) {}
};

// The studio's promotion entries in the pager's order: one of its other titles, then its QQ group.
std::vector<AdsPanelData> buildAdsDataArray(eng::EngineContext& ctx);

}  // namespace game
