/*
 * Registers the panel with its base so that reflection includes BasePanelUI's members.
 */
#include "game/platform/ads/MessageAdsUI.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(MessageAdsUI) { t.base<BasePanelUI>(); }

}  // namespace game
