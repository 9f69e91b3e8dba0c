#pragma once
// A promotion message panel with only the framework's behaviour.
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class MessageAdsUI : public BasePanelUI {};

}  // namespace game
