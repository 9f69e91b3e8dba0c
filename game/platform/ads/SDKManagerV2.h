#pragma once
// Grows into the full SDKManagerV2 (ad scheduling); keep these members.
// For now the three operations the game controller calls are no-ops that count their calls, so
// the interstitial cadence can be tested. The ads engineer extends this file in place.
#include "game/core/Singleton.h"

namespace game {

class SDKManagerV2 : public Singleton<SDKManagerV2> {
public:
    // Start loading an interstitial / a rewarded video so they are ready later.
    void LoadInterAd();
    void LoadRewardVideo();
    // Show a loaded interstitial if there is one.
    void ShowInterAd();

    // Calls so far (read by tests).
    int loadInterAdCalls = 0;
    int loadRewardVideoCalls = 0;
    int showInterAdCalls = 0;
};

}  // namespace game
