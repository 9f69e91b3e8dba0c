/*
 * Keeps a list of tappable phrases with their callbacks and rebuilds the label's links from it
 * whenever a phrase is added.
 */
#include "game/ui/privacy/PrivacyHyperText.h"

#include "engine/reflect/Reflect.h"

namespace game {

void PrivacyHyperText::OnClick(const std::string& clickStr, std::function<void(const std::string&)> onClick) {
    OnClick(clickStr, color, std::move(onClick));
}

void PrivacyHyperText::OnClick(const std::string& clickStr, glm::vec4 c, std::function<void(const std::string&)> onClick) {
    if (!onClick || clickStr.empty()) return;
    entries_.emplace_back(clickStr, c, std::move(onClick));
    AddListeners();
}

// Clears the old links first; otherwise adding a third phrase would link the first two again. The
// entries themselves stay.
void PrivacyHyperText::AddListeners() {
    RemoveLinks();
    for (const Entry& e : entries_) {
        const std::string phrase = e.ClickStr;
        // Copied, since entries_ may reallocate as it grows.
        auto callback = e.Callback;
        AddLink(phrase, [phrase, callback] { callback(phrase); }, e.Color);
    }
}

void PrivacyHyperText::RemoveListeners() {
    RemoveLinks();
    entries_.clear();
}

TRICKDOOR_REFLECT(PrivacyHyperText) { t.base<eng::UIHyperText>(); }

}  // namespace game
