#include "game/platform/ads/SDKManagerV2.h"

#include "engine/reflect/Reflect.h"

namespace game {

void SDKManagerV2::LoadInterAd() { ++loadInterAdCalls; }
void SDKManagerV2::LoadRewardVideo() { ++loadRewardVideoCalls; }
void SDKManagerV2::ShowInterAd() { ++showInterAdCalls; }

TRICKDOOR_REFLECT(SDKManagerV2) {}

}  // namespace game
