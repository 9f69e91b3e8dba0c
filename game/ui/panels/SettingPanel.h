#pragma once
// Grows into the full SettingPanel; keep these members.
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class SettingPanel : public BasePanelUI {};

}  // namespace game
