/*
 * Registers the type for reflection without any fields or operations.
 */
#include "game/platform/ads/GdtSDK.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(GdtSDK) {}

}  // namespace game
