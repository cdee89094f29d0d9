/*
 * Passes a typed name to whoever opened the popup: Setup keeps the caller's handler and empties
 * the field, Confirm calls the handler and closes, and the cancel buttons close without calling
 * it.
 */
#include "game/liveops/EditNamePopup.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "game/ui/Popup.h"

namespace Tournaments {

namespace {
void hide(engine::Behaviour& b) {
    if (Popup* popup = b.GetComponent<Popup>()) popup->hidePopup();
}
}  // namespace

void EditNamePopup::Awake() {
    for (auto& button : _cancelButtons)
        if (button) button->onClick.Bind(this, [](EditNamePopup& p) { hide(p); });
    if (_confirmButton) _confirmButton->onClick.Bind(this, [](EditNamePopup& p) { p.Confirm(); });
}

void EditNamePopup::Setup(EditNameParameters data) {
    _data = std::move(data);
    if (_inputField) _inputField->setText("");
}

void EditNamePopup::Confirm() {
    // Runs on a copy, so a handler that calls Setup again does not replace the function being
    // executed.
    if (auto handler = _data.EditHandler) handler(_inputField ? _inputField->text() : std::string());
    hide(*this);
}

}  // namespace Tournaments
