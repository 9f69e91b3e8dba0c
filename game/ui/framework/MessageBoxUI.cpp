/*
 * Puts a question or notice into one reusable box and routes the answer to the caller. Each
 * request stores its callbacks, rewrites the labels, sets the cancel button and the place of OK,
 * and then shows the box. The button handlers run the stored callback and hide the box afterwards.
 */
#include "game/ui/framework/MessageBoxUI.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/localization/LocalizationText.h"

namespace game {

namespace {
// A label the box writes stops following its language key, or showing the box would put the
// default text back over the one just set.
void setLabel(const eng::Handle<eng::UIText>& label, const std::string& text) {
    // A box laid out without this label is left alone.
    eng::UIText* t = label.get();
    if (!t) return;
    if (auto* localized = t->GetComponent<LocalizationText>()) localized->setEnabled(false);
    t->text = text;
}
}  // namespace

void MessageBoxUI::ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack, const std::string& _okText) {
    // Replaced even by an empty callback, so the reaction to an earlier request cannot run for
    // this one.
    OKCallBack = std::move(callBack);
    setLabel(contentText, content);
    if (eng::UIButton* cancel = cancelButton.get()) cancel->gameObject().SetActive(false);
    // A kept label shows whatever was last written, which may come from an earlier request.
    if (!_okText.empty()) setLabel(okText, _okText);
    placeOkButton(true);
    Show();
}

void MessageBoxUI::ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                                     BtnEventCallBack _okCallBack, BtnEventCallBack _cancelCallBack) {
    OKCallBack = std::move(_okCallBack);
    CancelCallBack = std::move(_cancelCallBack);
    // An earlier one-button request may have switched cancel off.
    if (eng::UIButton* c = cancelButton.get()) c->gameObject().SetActive(true);
    setLabel(contentText, content);
    if (!ok.empty()) setLabel(okText, ok);
    if (!cancel.empty()) setLabel(cancelText, cancel);
    placeOkButton(false);
    // Comes last, so the box appears with its texts and buttons already in place.
    Show();
}

void MessageBoxUI::BtnEvent() {
    // Keeps the close button, which goes straight to Hide and runs neither the OK nor the cancel
    // callback.
    BasePanelUI::BtnEvent();
    eng::Handle<MessageBoxUI> self(this);
    if (eng::UIButton* b = okButton.get())
        b->onClick.AddListener([self] { if (MessageBoxUI* box = self.get()) box->OnOKBtnClick(); });
    if (eng::UIButton* b = cancelButton.get())
        b->onClick.AddListener([self] { if (MessageBoxUI* box = self.get()) box->OnCancelBtnClick(); });
}

void MessageBoxUI::OnOKBtnClick() {
    if (OKCallBack) {
        // The callback may assign a new OKCallBack while it runs; the copy keeps the running
        // targets alive.
        const BtnEventCallBack callBack = OKCallBack;
        callBack();
    }
    Hide();
}

void MessageBoxUI::OnCancelBtnClick() {
    if (CancelCallBack) {
        const BtnEventCallBack callBack = CancelCallBack;
        callBack();
    }
    Hide();
}

void MessageBoxUI::OnRealse() {
    BasePanelUI::OnRealse();
    // Releases whatever the callbacks captured.
    OKCallBack.clear();
    CancelCallBack.clear();
}

void MessageBoxUI::placeOkButton(bool alone) {
    eng::UIButton* ok = okButton.get();
    eng::RectTransform* rt = ok ? ok->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return;
    // The laid-out x is recorded once, before the first move. With OK at x = 160, a one-button
    // request moves it to 0 and a later two-button request puts it back at 160; recording on every
    // call would take the 0 for its home.
    if (!okHomeKnown_) {
        okHomeKnown_ = true;
        okHomeX_ = rt->anchoredPosition.x;
    }
    rt->anchoredPosition.x = alone ? 0.0f : okHomeX_;
}

bool MessageBoxUI::CancelShown() const {
    const eng::UIButton* c = cancelButton.get();
    // Tells which kind of request was made last, not whether the box itself is on screen: only the
    // button's own switch is read.
    return c && c->gameObject().activeSelf();
}

TRICKDOOR_REFLECT(MessageBoxUI) {
    t.base<BasePanelUI>();
    t.field("contentText", &MessageBoxUI::contentText);
    t.field("okButton", &MessageBoxUI::okButton);
    t.field("okText", &MessageBoxUI::okText);
    t.field("cancelButton", &MessageBoxUI::cancelButton);
    t.field("cancelText", &MessageBoxUI::cancelText);
    t.operation("OnOKBtnClick", &MessageBoxUI::OnOKBtnClick);
    t.operation("OnCancelBtnClick", &MessageBoxUI::OnCancelBtnClick);
}

}  // namespace game

namespace game {
// The confirm key stands for OK in both kinds of box.
eng::UIButton* MessageBoxUI::MainButton() { return okButton.get(); }
}  // namespace game
