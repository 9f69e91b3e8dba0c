#pragma once
// Grows into the full ResultPanel; keep these members.
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class ResultPanel : public BasePanelUI {};

}  // namespace game
