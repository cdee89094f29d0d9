/*
 * Appends typed text to an editable field, up to maxLength, and reports changes through onChanged.
 */
#include "engine/toolkit/GTextInput.h"

namespace engine {

void GTextInput::InputText(const std::string& typed) {
    if (!editable || isDisposed() || typed.empty()) return;
    std::string value = text() + typed;
    if (maxLength > 0 && static_cast<int>(value.size()) > maxLength)
        value.resize(static_cast<std::size_t>(maxLength));
    // Typing into a full field is cut back to the old text, so onChanged stays silent.
    if (value == text()) return;
    setText(value);
    EventContext context;
    context.sender = this;
    onChanged.Call(context);
}

void GTextInput::Dispose() {
    onChanged.Clear();
    GTextField::Dispose();
}

}  // namespace engine
