/*
 * Shows and hides a panel by switching its content root and tells the opener when it is hidden.
 * Start leads through Init to BtnEvent, which wires the close button to the virtual Hide. Hide
 * leaves the panel ready for another Show, while OnClose ends it by destroying the holder.
 */
#include "game/ui/framework/BasePanelUI.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"

namespace game {

// Each call adds another close listener, so it should run once per panel.
void BasePanelUI::Init() { BtnEvent(); }

void BasePanelUI::BtnEvent() {
    eng::UIButton* button = closeBtn.get();
    if (!button) return;
    // Through the virtual table: a panel's own Hide is what its close button runs.
    button->onClick.AddListener([self = eng::Handle<BasePanelUI>(this)] {
        if (BasePanelUI* panel = self.get()) panel->Hide();
    });
}

void BasePanelUI::Show(BtnEventCallBack onHideCallBack) {
    Show();
    // Replaces the earlier callback even when the new one is empty; the plain Show leaves it in
    // place.
    panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show() {
    shown_ = true;
    if (eng::RectTransform* root = rootRect.get()) root->gameObject().SetActive(true);
}

void BasePanelUI::Hide() {
    // The state changes before the callback runs, so a callback that shows the panel again is not
    // undone here.
    shown_ = false;
    if (eng::RectTransform* root = rootRect.get()) root->gameObject().SetActive(false);
    if (panelHideEvent) {
        const BtnEventCallBack callBack = panelHideEvent;  // a callback may show this panel again
        callBack();
    }
}

// Unlike Hide, this does not run panelHideEvent.
void BasePanelUI::OnClose() {
    shown_ = false;
    if (eng::RectTransform* root = rootRect.get()) root->gameObject().SetActive(false);
    OnRealse();
}

void BasePanelUI::OnRealse() { eng::GameObject::Destroy(&gameObject()); }

eng::RectTransform* BasePanelUI::CurRectTransform() {
    if (!curRectLooked_) {
        // Set even when nothing is found, so a holder without a rectangle is searched once and
        // gives null from then on.
        curRectLooked_ = true;
        curRectTransform.reset(GetComponent<eng::RectTransform>());
    }
    return curRectTransform.get();
}

void BasePanelUI::SetAsFirst() {
    if (CurRectTransform()) transform().setAsFirstSibling();
}

void BasePanelUI::SetAsLast() {
    if (CurRectTransform()) transform().setAsLastSibling();
}

bool BasePanelUI::IsShow() const {
    // The root's own switch decides when there is one, so the answer stays right if other code
    // toggles the root directly.
    if (const eng::RectTransform* root = rootRect.get()) return root->gameObject().activeSelf();
    return shown_;
}

TRICKDOOR_REFLECT(BasePanelUI) {
    t.abstract();
    t.field("rootRect", &BasePanelUI::rootRect);
    t.field("closeBtn", &BasePanelUI::closeBtn);
    t.field("closeOnEscape", &BasePanelUI::closeOnEscape);
    t.operation("Show", static_cast<void (BasePanelUI::*)()>(&BasePanelUI::Show));
    t.operation("Hide", &BasePanelUI::Hide);
    t.operation("OnClose", &BasePanelUI::OnClose);
    t.operation("SetAsFirst", &BasePanelUI::SetAsFirst);
    t.operation("SetAsLast", &BasePanelUI::SetAsLast);
}

}  // namespace game
