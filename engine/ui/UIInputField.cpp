#include "engine/ui/UIInputField.h"
#include "engine/host/EngineContext.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/io/Utf8.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"

namespace eng {

TRICKDOOR_REFLECT(UIInputField) {
    t.field("text", &UIInputField::m_Text);
    t.field("characterLimit", &UIInputField::characterLimit);
    t.field("interactable", &UIInputField::interactable);
    t.field("textComponent", &UIInputField::textComponent);
    t.field("placeholder", &UIInputField::placeholder);
    t.operation("Clear", &UIInputField::Clear);
}

std::string cleanTypedText(std::string_view s, size_t limit) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < s.size() && (limit == 0 || count < limit);) {
        const utf8::Decoded d = utf8::decode(s, i);
        if (d.valid && d.codePoint >= 0x20 && d.codePoint != 0x7F) {
            out.append(s.substr(i, d.length));
            ++count;
        }
        i += d.length;
    }
    return out;
}

namespace {
// Drops the last character (the text is clean: whole characters only).
void popCharacter(std::string& s) {
    // UTF-8 is walked from the front to find where the last character starts: for "aé", 3 bytes,
    // last ends at 1 and "a" remains. An empty string stays empty.
    size_t last = 0;
    for (size_t i = 0; i < s.size(); i += utf8::decode(s, i).length) last = i;
    s.erase(last);
}
}  // namespace

void UIInputField::setText(std::string_view value) {
    std::string cleaned = cleanTypedText(value, characterLimit > 0 ? size_t(characterLimit) : 0);
    if (cleaned == m_Text) { refresh(); return; }
    m_Text = std::move(cleaned);
    changed();
}

void UIInputField::changed() {
    refresh();
    if (onValueChanged) onValueChanged(m_Text);
}

void UIInputField::refresh() {
    if (UIText* t = textComponent.get()) t->text = m_Text;
    if (UIGraphic* p = placeholder.get()) p->setEnabled(m_Text.empty());
}

void UIInputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (engine().eventSystem.selected() != &gameObject()) engine().eventSystem.setSelected(&gameObject());
    if (!focused_) {
        focused_ = true;
        SDL_StartTextInput();
    }
}

void UIInputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    SDL_StopTextInput();
    if (engine().eventSystem.selected() == &gameObject()) engine().eventSystem.setSelected(nullptr);
    if (onEndEdit) onEndEdit(m_Text);
}

void UIInputField::Start() {
    // Level data bypasses setText, so it is cleaned here, without a call to onValueChanged.
    m_Text = cleanTypedText(m_Text, characterLimit > 0 ? size_t(characterLimit) : 0);
    refresh();
}

void UIInputField::Update() {
    if (!focused_) return;
    if (!interactable || !CanvasGroup::interactableOf(gameObject())) { DeactivateInputField(); return; }
    std::string next = m_Text;
    if (engine().input.getKeyDownOrRepeat(Key::Backspace)) popCharacter(next);
    const std::string& typed = engine().input.textInput();
    if (!typed.empty()) {
        const size_t have = utf8::length(next);
        if (characterLimit <= 0) next += cleanTypedText(typed, 0);
        else if (have < size_t(characterLimit)) next += cleanTypedText(typed, size_t(characterLimit) - have);
    }
    if (next != m_Text) {
        m_Text = std::move(next);
        changed();
    }
    if (engine().input.getKeyDown(Key::Return) || engine().input.getKeyDown(Key::KeypadEnter) || engine().input.getKeyDown(Key::Escape))
        DeactivateInputField();
}

void UIInputField::OnDisable() { DeactivateInputField(); }

void UIInputField::OnPointerClick(const PointerEventData&) {
    if (interactable && CanvasGroup::interactableOf(gameObject())) ActivateInputField();
}

void UIInputField::OnSelect() {}

void UIInputField::OnDeselect() { DeactivateInputField(); }

}  // namespace eng
