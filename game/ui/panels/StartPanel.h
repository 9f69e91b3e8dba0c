#pragma once
// Grows into the full StartPanel; keep these members.
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class StartPanel : public BasePanelUI {};

}  // namespace game
