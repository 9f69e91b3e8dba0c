#pragma once
// The privacy-consent dialog: a text naming the game and its privacy policy and user agreement,
// the two titles tappable inside it (they open the build's fixed pages), agree and refuse.
// It only presents and reports: whoever shows it decides what agreeing and refusing mean.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "game/core/Subscription.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

namespace NBEvent {
struct Event;
}
class PrivacyHyperText;

class PrivacyUI : public BasePanelUI {
public:
    static constexpr const char* privacyStr = "《隐私政策》";
    static constexpr const char* userAgreementStr = "《用户协议》";
    static constexpr const char* kGameNamePlaceholder = "GameName";

    eng::Handle<PrivacyHyperText> hyperText;
    glm::vec4 hyperColor{0.18f, 0.45f, 0.95f, 1.0f};
    eng::Handle<eng::UIText> privacyText;  // the consent label (usually the hypertext itself)
    // The consent text's language key; empty: the label's own text as laid out.
    std::string textKey;
    eng::Handle<eng::UIButton> okButton;
    eng::Handle<eng::UIText> okText;
    eng::Handle<eng::UIButton> cancelButton;
    eng::Handle<eng::UIText> cancelText;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    void BtnEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    // Empty ok / cancel keep those labels as they are.
    void ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack _okCallBack,
                       BtnEventCallBack _cancelCallBack);
    void OnAgree();
    void OnRefuse();

    // The running title's name as the consent text shows it.
    std::string GameName() const;
    // Fills the consent text (the language's text, or the label's) with the title's name.
    void UpdateContent();

private:
    void OnLanguageChange(const std::any& sender, const NBEvent::Event& e);
    void openPage(const std::string& url);
    NBEvent::Subscription languageChange_;
    std::string okLabel_, cancelLabel_;  // the caller's labels, kept across a language change
};

}  // namespace game
