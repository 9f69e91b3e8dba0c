#pragma once
// The play screen: on-screen controls driven by the unit controller, the hint and pause buttons,
// and the controls' home places, so that a level can put them in each other's places.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "game/player/ButtonPress.h"
#include "game/player/UnitCtrl.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class PlayPanel : public BasePanelUI {
public:
    eng::Handle<UnitCtrl> unitCtrl;
    eng::Handle<eng::UIButton> tipBtn;
    eng::Handle<eng::UIButton> pauseBtn;
    eng::Handle<ButtonPress> leftBtn, rightBtn, jumpBtn;
    glm::vec3 leftBtnPos{0}, rightBtnPos{0}, jumpBtnPos{0};  // home positions, captured at initialisation
    eng::Handle<eng::UIText> levelText;  // optional "Level N" label, refreshed on every Show
    bool editorShortcut = false;         // P wins the level at once (authoring only; off in builds)

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void LateUpdate() override;

    // Left button to the jump button's place, right to the left's, jump to the right's.
    void SetCrlBtnPosWorng();
    // Each button back to its own place.
    void ResetCrlBtn();

    void OnTipBtnPress();
    void OnPauseBtnPress();
    // Desktop: Esc closes the hint, else closes the pause box, else opens it.
    void OnEscape();

    // Where a control stands: the pivot on the canvas for a UI element, else its world position.
    static glm::vec3 ControlPosition(const ButtonPress& button);

private:
    // A UI control's place as its layout rectangle states it, so the places stay right when the
    // window changes shape after they were captured.
    struct Place {
        bool captured = false;
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f};
    };
    static Place CapturePlace(const eng::Handle<ButtonPress>& button);
    static void MoveTo(const eng::Handle<ButtonPress>& button, const Place& place, glm::vec3 position);
    Place leftPlace_, rightPlace_, jumpPlace_;
    // Taken at the end of each frame, so whichever Esc handler runs first this frame, the decision
    // rests on what was on screen before the key went down.
    bool escapeBlocked_ = false;
};

}  // namespace game
