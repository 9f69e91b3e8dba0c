#pragma once
// The loading overlay: in front of every other panel, with a tip and a turning spinner.
#include <string>

#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class GameObject;
class UIText;
}  // namespace eng

namespace game {

class LoadingPanel : public BasePanelUI {
public:
    eng::Handle<eng::UIText> loadingTip;
    eng::Handle<eng::GameObject> spinner;  // optional: turned 45 degrees clockwise every spinnerStep seconds
    float spinnerStep = 0.1f;

    using BasePanelUI::Show;
    void Show(const std::string& tip);
    void Update() override;

private:
    double nextTurn_ = 0;
};

}  // namespace game
