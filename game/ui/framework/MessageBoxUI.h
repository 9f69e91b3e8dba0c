#pragma once
// The one message box: a text with one button (OK) or two (OK and cancel). A new request while it
// is open replaces its text, labels and callbacks.
#include <string>

#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class MessageBoxUI : public BasePanelUI {
public:
    eng::UIButton* MainButton() override;
    eng::Handle<eng::UIText> contentText;
    eng::Handle<eng::UIButton> okButton;
    eng::Handle<eng::UIText> okText;
    eng::Handle<eng::UIButton> cancelButton;
    eng::Handle<eng::UIText> cancelText;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    // An empty _okText keeps the OK label as it was.
    void ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack, const std::string& _okText);
    // Empty ok / cancel texts keep those labels as they were.
    void ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                           BtnEventCallBack _okCallBack, BtnEventCallBack _cancelCallBack);
    void BtnEvent() override;
    void OnOKBtnClick();
    void OnCancelBtnClick();
    void OnRealse() override;

    bool CancelShown() const;

private:
    // Alone, the OK button stands in the middle; beside cancel, where the layout puts it.
    void placeOkButton(bool alone);
    bool okHomeKnown_ = false;
    float okHomeX_ = 0;
};

}  // namespace game
