#pragma once
// Grows into the full LevelPanel; keep these members.
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class LevelPanel : public BasePanelUI {};

}  // namespace game
