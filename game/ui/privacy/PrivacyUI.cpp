#include "game/ui/privacy/PrivacyUI.h"

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/framework/DialogLabel.h"
#include "game/core/EventManager.h"
#include "game/core/Main.h"
#include "game/core/UConst.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/privacy/PrivacyHyperText.h"

namespace game {

namespace {
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}
}  // namespace

void PrivacyUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (PrivacyHyperText* text = hyperText.get()) {
        // The pages are the build's fixed addresses (resources/Config/Urls.json), opened through
        // the platform's checked opener; the tapped text itself is not used.
        eng::Handle<PrivacyUI> self(this);
        auto privacy = [self](const std::string&) { if (PrivacyUI* p = self.get()) p->openPage(UConst::PrivacyUrl(p->engine())); };
        auto agreement = [self](const std::string&) { if (PrivacyUI* p = self.get()) p->openPage(UConst::UserAgreementUrl(p->engine())); };
        text->OnClick(privacyStr, hyperColor, privacy);
        text->OnClick(userAgreementStr, hyperColor, agreement);
        // The titles as the other shipped languages write them in the consent text.
        text->OnClick("《Privacy Policy》", hyperColor, privacy);
        text->OnClick("《User Agreement》", hyperColor, agreement);
        text->OnClick("《隱私政策》", hyperColor, privacy);
        text->OnClick("《用戶協議》", hyperColor, agreement);
    }
    eng::Handle<PrivacyUI> me(this);
    if (eng::UIButton* b = okButton.get()) b->onClick.AddListener([me] { if (PrivacyUI* p = me.get()) p->OnAgree(); });
    if (eng::UIButton* b = cancelButton.get())
        b->onClick.AddListener([me] { if (PrivacyUI* p = me.get()) p->OnRefuse(); });
}

void PrivacyUI::OnEnable() {
    // The subscription is held from here until OnDisable resets it.
    languageChange_ = EventManager::Instance(world())->Register(
        UConst::Event_LanguageChanage, NBEvent::EventHandler::bind(this, &PrivacyUI::OnLanguageChange));
}

void PrivacyUI::OnDisable() { languageChange_.reset(); }

void PrivacyUI::OnLanguageChange(const std::any&, const NBEvent::Event&) {
    if (!IsShow()) return;
    UpdateContent();
    Localization* loc = Localization::Instance(world());
    SetDialogLabel(okText, okLabel_.empty() ? loc->GetString("UI_Agree") : okLabel_);
    SetDialogLabel(cancelText, cancelLabel_.empty() ? loc->GetString("UI_Refuse") : cancelLabel_);
}

void PrivacyUI::openPage(const std::string& url) { engine().platform.openUrl(url); }

std::string PrivacyUI::GameName() const {
    // The running title's record in the studio catalogue (kept as Main's curGameData): its Chinese
    // name in the Chinese texts, its English one in the others. The catalogue writes the Chinese
    // name in simplified characters only: the traditional texts take the title as their own
    // language file writes it. Without a record, the language file's title as well.
    const Localization& loc = *Localization::Instance(world());
    const std::string title = loc.GetString("UI_GameTitle");
    if (Main* main = world().findFirst<Main>()) {
        if (const NuboGameData* data = main->GetCurNuboGameData()) {
            std::string name = data->GameName(loc.curLanguage);
            if (loc.curLanguage == SystemLanguage::ChineseTraditional && !title.empty()) name = title;
            if (name.empty()) name = data->name;
            if (!name.empty()) return name;
        }
    }
    return title.empty() ? "机关门" : title;
}

// Picks the label, then the text, then inserts the name. The hypertext stands in when privacyText
// is unset, and the label's present text is kept when there is no key or the key yields nothing.
void PrivacyUI::UpdateContent() {
    eng::UIText* label = privacyText.get();
    if (!label && hyperText.get()) label = hyperText.get();
    if (!label) return;
    std::string text = textKey.empty() ? label->text : Localization::Instance(world())->GetString(textKey);
    if (text.empty()) text = label->text;
    replaceAll(text, kGameNamePlaceholder, GameName());
    label->text = text;
}

void PrivacyUI::ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack _okCallBack,
                              BtnEventCallBack _cancelCallBack) {
    UpdateContent();
    OKCallBack = std::move(_okCallBack);
    CancelCallBack = std::move(_cancelCallBack);
    okLabel_ = ok;
    cancelLabel_ = cancel;
    if (!ok.empty()) SetDialogLabel(okText, ok);
    if (!cancel.empty()) SetDialogLabel(cancelText, cancel);
    Show();
}

void PrivacyUI::OnAgree() {
    OKCallBack();  // runs a copy of its targets: one may replace it
    Hide();
}

void PrivacyUI::OnRefuse() {
    CancelCallBack();  // runs a copy of its targets: one may replace it
}

TRICKDOOR_REFLECT(PrivacyUI) {
    t.base<BasePanelUI>();
    t.field("hyperText", &PrivacyUI::hyperText);
    t.field("hyperColor", &PrivacyUI::hyperColor);
    t.field("privacyText", &PrivacyUI::privacyText);
    t.field("textKey", &PrivacyUI::textKey);
    t.field("okButton", &PrivacyUI::okButton);
    t.field("okText", &PrivacyUI::okText);
    t.field("cancelButton", &PrivacyUI::cancelButton);
    t.field("cancelText", &PrivacyUI::cancelText);
    t.operation("OnAgree", &PrivacyUI::OnAgree);
    t.operation("OnRefuse", &PrivacyUI::OnRefuse);
}

}  // namespace game
