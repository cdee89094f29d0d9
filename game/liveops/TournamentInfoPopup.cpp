/*
 * Wires the invitation's buttons, hands the model's timer to the countdown view and closes through
 * the Popup component on the same object; a view or button that is not set is skipped.
 */
#include "game/liveops/TournamentInfoPopup.h"

#include "engine/canvas/Button.h"
#include "game/ui/Popup.h"

namespace Tournaments {

namespace {
void hide(engine::Behaviour& b) {
    if (Popup* popup = b.GetComponent<Popup>()) popup->hidePopup();
}
}  // namespace

void TournamentInfoPopup::Awake() {
    for (auto& button : _cancelButtons)
        if (button) button->onClick.Bind(this, [](TournamentInfoPopup& p) { hide(p); });
    if (_acceptButton) _acceptButton->onClick.Bind(this, [](TournamentInfoPopup& p) { p.Accept(); });
}

void TournamentInfoPopup::Setup(TournamentInfoModel data) {
    _data = std::move(data);
    if (_timerView) _timerView->Setup(_data.Timer.get());
}

// The handler is copied before the call, so a Setup made from inside it cannot destroy the
// function while it runs.
void TournamentInfoPopup::Accept() {
    // the handler may switch screens; the popup goes all the same
    if (auto handler = _data.Handler) handler();
    hide(*this);
}

}  // namespace Tournaments
