#pragma once
#include <string>

#include "engine/toolkit/GTextField.h"

namespace engine {

// A text field the player types into; the prompt shows while it is empty.
class GTextInput : public GTextField {
public:
    std::string promptText;
    bool editable = true;
    int maxLength = 0;  // 0: no limit (counted in bytes)

    // Device side: typed text, appended while editable and within maxLength; raises onChanged.
    void InputText(const std::string& typed);

    EventListener onChanged;

    void Dispose() override;

protected:
    friend class GObject;
    GTextInput() = default;
};

}  // namespace engine
