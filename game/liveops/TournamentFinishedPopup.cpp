/*
 * Shows the panels whose range holds the player's place and turns any way of closing into a single
 * claim of the result. A panel's Accepted event and the popup's own close buttons both end in
 * OnRewardsAccepted, which _isOpen lets through once per Setup. The claim coroutine then takes the
 * reward, waits for the flight if there is one, and hides the popup.
 */
#include "game/liveops/TournamentFinishedPopup.h"

#include "engine/canvas/Button.h"
#include "game/core/Debuger.h"
#include "game/ui/Popup.h"
#include "game/ui/TargetForFly.h"

namespace Tournaments {

void TournamentFinishedPopup::Awake() {
    for (const PanelSetting& setting : _panels)
        if (TournamentFinishedPanel* panel = setting.Panel())
            accepted_.push_back(panel->Accepted.Subscribe([this](TournamentFinishedPanel* p) { OnRewardsAccepted(p); }));
    for (auto& button : _closeButtons)
        if (button) button->onClick.Bind(this, [](TournamentFinishedPopup& p) { p.OnBeforeClose(); });
}

void TournamentFinishedPopup::Setup(std::shared_ptr<IRewardModel> data) {
    _isOpen = true;
    _data = std::move(data);
    // Without data the place counts as 0, and no panel is filled.
    const int place = _data ? _data->Data().Place() : 0;
    for (const PanelSetting& setting : _panels) {
        TournamentFinishedPanel* panel = setting.Panel();
        if (!panel) continue;
        // Every panel is switched on or off, so one left visible by an earlier Setup does not
        // remain.
        const bool shown = setting.Range().Contains(place);
        panel->gameObject()->SetActive(shown);
        if (shown && _data) panel->Setup(*_data);
    }
}

void TournamentFinishedPopup::OnBeforeClose() {
    for (const PanelSetting& setting : _panels)
        if (TournamentFinishedPanel* panel = setting.Panel(); panel && panel->isActiveAndEnabled()) {
            OnRewardsAccepted(panel);
            return;
        }
    // no panel for the place: nothing to pay from, and nothing keeps the player here
    Debuger::LogWarning("TournamentFinishedPopup: no panel for the place; the result is taken without a reward");
    OnRewardsAccepted(nullptr);
}

void TournamentFinishedPopup::OnRewardsAccepted(TournamentFinishedPanel* panel) {
    if (!_isOpen) return;
    // Cleared before the coroutine starts, so another click during the flight cannot claim the
    // result a second time.
    _isOpen = false;
    StartCoroutine(claim(panel));
}

engine::Routine TournamentFinishedPopup::claim(TournamentFinishedPanel* panel) {
    const bool flown = _data && _data->Claim(panel ? panel->RewardsSpawn() : nullptr);
    // The popup stays up while the pieces fly; when Claim returns false or there is no data, it
    // closes without waiting.
    if (flown) co_await engine::WaitForSeconds(TargetForFly::FlightSeconds);
    if (Popup* popup = GetComponent<Popup>()) popup->hidePopup();
}

}  // namespace Tournaments
