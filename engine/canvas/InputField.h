#pragma once
#include <string>
#include <string_view>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UiEvent.h"
#include "engine/core/Ref.h"

namespace engine {

// A text the player types. A tap on it gives it the focus (it becomes the selected object); typed
// characters arrive through EventSystem::TypeText, Backspace removes the last character, and Return or
// a press elsewhere ends the edit. Its text shows in textComponent; the placeholder shows while it is
// empty.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0 is no limit
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed characters, kept to the limit.
    void AppendText(std::string_view typed);

    void Awake() override { show(); }
    void Update() override;
    void OnDisable() override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

private:
    void set(std::string text, bool notify);
    void show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
