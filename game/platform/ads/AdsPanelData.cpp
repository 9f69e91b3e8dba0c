#include "game/platform/ads/AdsPanelData.h"

#include "game/services/Util.h"

namespace game {

std::vector<AdsPanelData> buildAdsDataArray(eng::EngineContext& ctx) {
    return {
        AdsPanelData(ETipType::OPEN_URL, EGameType::None, "com.nubogames.trickdoor2",
                     "https://www.taptap.cn/app/nubogames-trickdoor2", "ad_1"),
        AdsPanelData(ETipType::QUN, EGameType::None, "null", Util::QQGroupUrl(ctx), "QQ"),
    };
}

}  // namespace game
