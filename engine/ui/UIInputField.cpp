#include "engine/ui/UIInputField.h"

#include <SDL.h>

#include "engine/input/Input.h"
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

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string cleanTypedText(std::string_view s, size_t limit) {
    std::string out;
    size_t count = 0;
    size_t i = 0;
    while (i < s.size() && (limit == 0 || count < limit)) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        if (ok) ok = !(len == 2 && cp < 0x80) && !(len == 3 && cp < 0x800) && !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                     !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) { ++i; continue; }
        if (cp >= 0x20 && cp != 0x7F) {
            out.append(s.substr(i, len));
            ++count;
        }
        i += len;
    }
    return out;
}

namespace {
void popCharacter(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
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
    if (EventSystem::selected() != &gameObject()) EventSystem::setSelected(&gameObject());
    if (!focused_) {
        focused_ = true;
        SDL_StartTextInput();
    }
}

void UIInputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    SDL_StopTextInput();
    if (EventSystem::selected() == &gameObject()) EventSystem::setSelected(nullptr);
    if (onEndEdit) onEndEdit(m_Text);
}

void UIInputField::Start() {
    m_Text = cleanTypedText(m_Text, characterLimit > 0 ? size_t(characterLimit) : 0);
    refresh();
}

void UIInputField::Update() {
    if (!focused_) return;
    if (!interactable || !CanvasGroup::interactableOf(gameObject())) { DeactivateInputField(); return; }
    std::string next = m_Text;
    if (Input::getKeyDownOrRepeat(Key::Backspace)) popCharacter(next);
    const std::string& typed = Input::textInput();
    if (!typed.empty()) {
        const size_t have = utf8Length(next);
        if (characterLimit <= 0) next += cleanTypedText(typed, 0);
        else if (have < size_t(characterLimit)) next += cleanTypedText(typed, size_t(characterLimit) - have);
    }
    if (next != m_Text) {
        m_Text = std::move(next);
        changed();
    }
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::KeypadEnter) || Input::getKeyDown(Key::Escape))
        DeactivateInputField();
}

void UIInputField::OnDisable() { DeactivateInputField(); }

void UIInputField::OnPointerClick(const PointerEventData&) {
    if (interactable && CanvasGroup::interactableOf(gameObject())) ActivateInputField();
}

void UIInputField::OnSelect() {}

void UIInputField::OnDeselect() { DeactivateInputField(); }

}  // namespace eng
