#pragma once
// A one-line text entry. Tapping it selects it; while selected, typed text is appended (up to
// characterLimit characters, 0 for none; control characters and broken UTF-8 are dropped),
// Backspace removes the last character, Return or a tap elsewhere ends the edit. The text shows
// in textComponent; placeholder is shown while the text is empty.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class UIText;
class UIGraphic;

class UIInputField : public Component, public IPointerHandler, public ISelectHandler {
public:
    std::string m_Text;  // level data: "text"
    int characterLimit = 0;
    bool interactable = true;
    Handle<UIText> textComponent;
    Handle<UIGraphic> placeholder;

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return m_Text; }
    // Replaces the text (cut to the limit, cleaned like typing); reports a change.
    void setText(std::string_view text);
    void Clear() { setText(""); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void refresh();
    void changed();
    bool focused_ = false;
};

// Text with control characters and broken UTF-8 removed, cut to `limit` characters (0: no limit).
std::string cleanTypedText(std::string_view utf8, size_t limit);

}  // namespace eng
