/*
 * Awake claims the singleton instance; InitSDK copies the key and orientation from SDKManagerV2's
 * data, so later changes there need another call.
 */
#include "game/platform/ads/Game4399SDK.h"

#include "engine/reflect/Reflect.h"
#include "game/platform/ads/SDKManagerV2.h"

namespace game {

void Game4399SDK::Awake() { claimInstance(); }

void Game4399SDK::InitSDK() {
    const SDKDataV2& data = SDKManagerV2::Instance(world())->SdkData();
    gameKey = data.game4399Id;
    orientation = data.appOri;
}

TRICKDOOR_REFLECT(Game4399SDK) { t.operation("InitSDK", &Game4399SDK::InitSDK); }

}  // namespace game
