#pragma once
// The gift-code panel: the player types a code and confirms; a code of 10 to 15 characters (white
// space around it dropped) goes to the gift-code client, anything else gets a tip. The panel stays
// open after sending, so a refused code can be corrected.
#include <string>

#include "engine/scene/Handle.h"
#include "game/platform/giftcode/GCResponseData.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/ui/localization/Localization.h"

namespace eng {
class UIButton;
class UIInputField;
class UIText;
}  // namespace eng

namespace game {

class GiftCodeUI : public BasePanelUI {
public:
    eng::Handle<eng::UIButton> backBtn;
    eng::Handle<eng::UIButton> okBtn;
    eng::Handle<eng::UIText> okText;
    eng::Handle<eng::UIInputField> inputField;
    eng::Handle<eng::UIText> tipText;
    GiftCodeCallBack gcCallBack;

    static constexpr size_t kMinLength = 10;
    static constexpr size_t kMaxLength = 15;
    static constexpr float kTipSeconds = 2;

    using BasePanelUI::Show;
    void Show(GiftCodeCallBack cb);
    void BtnEvent() override;

    void OnBackBtnClick();
    void OnOkBtnClick();

    // The texts of the current language (Chinese for its three forms, English otherwise).
    struct Labels {
        std::string ok, prompt, invalidCode;
    };
    Labels CurrentLabels() const;
    static Labels LabelsFor(SystemLanguage language);
    // White space (including the ideographic and no-break spaces) cut from both ends.
    static std::string Trim(const std::string& text);
};

}  // namespace game
