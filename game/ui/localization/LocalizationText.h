#pragma once
// Puts the text of a fixed key into a label each time the label is enabled, and again whenever the
// language changes ("language_change" on the bus) while it is enabled, so a label on screen
// follows a switch at once. Switched off, it leaves the label alone.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscription.h"

namespace eng {
class UIText;
}

namespace game {

class LocalizationText : public eng::Component {
public:
    eng::Handle<eng::UIText> text;  // the label on the same element when not set
    std::string key;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTextStr();

private:
    NBEvent::Subscription languageChange_;
};

}  // namespace game
