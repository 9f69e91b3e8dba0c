/*
 * Lets the player type a gift code, checks it and passes it to GiftCodeManager. Show(cb) stores
 * the caller's callback and prepares the labels; the OK button trims and measures the code, then
 * forwards it with that callback. Texts are chosen from the current language each time they are
 * needed.
 */
#include "game/platform/giftcode/GiftCodeUI.h"

#include "engine/io/Utf8.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/platform/giftcode/GiftCodeManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/LocalizationText.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

namespace {

// Disables a LocalizationText on the label before setting the text, so the label carries the text
// given here. An empty handle is skipped.
void setLabel(const eng::Handle<eng::UIText>& label, const std::string& text) {
    eng::UIText* t = label.get();
    if (!t) return;
    if (auto* localized = t->GetComponent<LocalizationText>()) localized->setEnabled(false);
    t->text = text;
}

// The length of a white-space sequence at the start of `s`, 0 when there is none.
size_t spaceAt(std::string_view s) {
    if (s.empty()) return 0;
    const unsigned char c = static_cast<unsigned char>(s[0]);
    // The range from tab to carriage return covers bytes 9 to 13, which includes line feed,
    // vertical tab and form feed.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (s.substr(0, 2) == "\xC2\xA0") return 2;      // no-break space
    if (s.substr(0, 3) == "\xE3\x80\x80") return 3;  // ideographic space
    return 0;
}

// Tries the last one, two and three bytes and accepts a tail only if a single space sequence fills
// it exactly. A tail of a space followed by two letters gives 1, not 3, and is refused.
size_t spaceBefore(std::string_view s) {
    for (size_t n : {size_t(1), size_t(2), size_t(3)})
        if (s.size() >= n && spaceAt(s.substr(s.size() - n)) == n) return n;
    return 0;
}

}  // namespace

GiftCodeUI::Labels GiftCodeUI::CurrentLabels() const { return LabelsFor(Localization::Instance(world())->curLanguage); }

GiftCodeUI::Labels GiftCodeUI::LabelsFor(SystemLanguage language) {
    if (Localization::IsChinese(language))
        return {"确定", "请输入兑换码", "请输入正确的兑换码"};
    return {"OK", "Please Enter The Code", "Please Enter The Correct Code"};
}

// Strips both ends and keeps inner spaces: an ideographic space, "AB 12" and a line feed give "AB
// 12". Text made only of spaces becomes empty.
std::string GiftCodeUI::Trim(const std::string& text) {
    std::string_view s = text;
    while (size_t n = spaceAt(s)) s.remove_prefix(n);
    while (size_t n = spaceBefore(s)) s.remove_suffix(n);
    return std::string(s);
}

// Each opening starts with a cleared field, replaces the previous callback and sets the labels
// again, so a language change shows the next time.
void GiftCodeUI::Show(GiftCodeCallBack cb) {
    if (eng::UIInputField* input = inputField.get()) input->Clear();
    Show();
    SetAsLast();
    gcCallBack = std::move(cb);
    const Labels labels = CurrentLabels();
    setLabel(okText, labels.ok);
    setLabel(tipText, labels.prompt);
}

void GiftCodeUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(backBtn, this, &GiftCodeUI::OnBackBtnClick);
    PanelUtil::OnClick(okBtn, this, &GiftCodeUI::OnOkBtnClick);
}

void GiftCodeUI::OnBackBtnClick() { Hide(); }

void GiftCodeUI::OnOkBtnClick() {
    eng::UIInputField* input = inputField.get();
    const std::string code = Trim(input ? input->text() : std::string());
    const size_t length = eng::utf8::length(code);
    // Both limits are inclusive and apply to the trimmed code, measured by utf8::length and not in
    // bytes. A missing input field counts as an empty code and ends here too.
    if (code.empty() || length < kMinLength || length > kMaxLength) {
        UIManager::Instance(world())->ShowFlyTip(CurrentLabels().invalidCode, kTipSeconds);
        if (input) input->Clear();
        return;
    }
    // Passes a copy of the callback and leaves the panel open, so the player can try another code
    // after a refusal.
    GiftCodeManager::Instance(world())->UseGiftCode(code, gcCallBack);
}

TRICKDOOR_REFLECT(GiftCodeUI) {
    t.base<BasePanelUI>();
    t.field("backBtn", &GiftCodeUI::backBtn);
    t.field("okBtn", &GiftCodeUI::okBtn);
    t.field("okText", &GiftCodeUI::okText);
    t.field("inputField", &GiftCodeUI::inputField);
    t.field("tipText", &GiftCodeUI::tipText);
    t.operation("OnBackBtnClick", &GiftCodeUI::OnBackBtnClick);
    t.operation("OnOkBtnClick", &GiftCodeUI::OnOkBtnClick);
}

}  // namespace game
