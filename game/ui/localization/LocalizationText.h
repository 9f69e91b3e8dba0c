#pragma once
// Puts the text of a fixed key into a label each time the label is enabled (only then: a label
// that stays enabled keeps its text after a language change). Switched off, it leaves the label alone.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class UIText;
}

namespace game {

class LocalizationText : public eng::Component {
public:
    eng::Handle<eng::UIText> text;  // the label on the same element when not set
    std::string key;

    void OnEnable() override;
    void UpdateTextStr();
};

}  // namespace game
