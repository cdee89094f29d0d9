/*
 * Holds the typed text and the focus, and keeps the shown text, the placeholder and the event
 * system's selection in step with them. Every change of text goes through set, which applies the
 * limit, stores, shows and then notifies. Focus and selection can each start the other, so
 * focused_ is switched before the selection is touched.
 */
#include "engine/canvas/InputField.h"

#include "engine/canvas/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {
// The first `limit` characters of a UTF-8 text.
std::string limited(std::string text, int limit) {
    // Cuts at a character boundary, so a character of several bytes is never split.
    if (limit > 0) text.resize(utf8::prefixBytes(text, static_cast<std::size_t>(limit)));
    return text;
}
}  // namespace

void InputField::setText(std::string text) {
    set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    set(std::move(text), false);
}

void InputField::set(std::string text, bool notify) {
    text = limited(std::move(text), characterLimit);
    // Compared after the cut, so typing into a full field changes nothing and raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::show() {
    if (auto* t = textComponent.get()) t->text = text_;
    if (auto* p = placeholder.get(); p && p->enabled() != text_.empty()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set first: selecting this object can come back through OnSelect, which must then find the
    // work done.
    focused_ = true;
    auto* es = EventSystem::current();
    if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first for the same reason, so a return through OnDeselect cannot raise onEndEdit
    // twice.
    focused_ = false;
    auto* es = EventSystem::current();
    if (es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
    if (!focused_) return;
    std::string clean;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;  // no control characters
    if (!clean.empty()) setText(text_ + clean);
}

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Steps back to the character's first byte: for a two-byte character at the end, i moves
        // back once and both bytes go.
        std::size_t i = text_.size() - 1;
        while (i > 0 && utf8::continuation(text_[i])) --i;
        setText(text_.substr(0, i));
    }
    // Comes after Backspace, so onEndEdit carries the shortened text when both keys go down in one
    // frame.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine
