/*
 * Shows an offer tier as a pay button or a claim button, depending on its price, and as locked or
 * open, depending on its status. Setup only stores the tier and the offer's id; Refresh has to
 * follow to draw them. Claiming sets the tier's status and does not redraw the button.
 */
#include "game/economy/PurchaseButton.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "game/core/TextUtil.h"
#include "game/economy/CheatButton.h"
#include "game/economy/IAPController.h"
#include "game/offers/OfferIAPId.h"
#include "game/offers/Tier.h"

void PurchaseButton::Setup(Tier* tier, const std::string& offerId) {
    _tier = tier;
    id = offerId;
}

void PurchaseButton::Refresh() {
    if (_freeButton) {
        // Refresh can run again for another tier, so the claim handler of the earlier run goes
        // before the price decides whether one is needed.
        _freeButton->onClick.ClearBound();
        claimBound_ = false;
    }
    RefreshStatus();
    if (!_tier) return;
    const Price& price = _tier->Data().Price();
    if (const auto iap = price.Iap()) {
        if (_freeButton) _freeButton->gameObject()->SetActive(false);
        if (_cheatButton) {
            _cheatButton->gameObject()->SetActive(true);
            _cheatButton->productID = OfferIAPIdNames::ToString(*iap);
        }
        // The fallback price comes from the product's enum value: a value of 10 gives 9.99. A
        // label from the price table replaces it.
        std::string label = TextUtil::Format("${0}", static_cast<float>(static_cast<int>(*iap)) - 0.01f);
        if (std::string table = IAPController::priceLabel(id); !table.empty()) label = table;
        if (_iapText) _iapText->text = label;
        return;
    }
    // For a video price both buttons stay as they are, without a claim handler from here.
    if (price.VideoPrice()) return;
    if (_cheatButton) _cheatButton->gameObject()->SetActive(false);
    if (_freeButton) {
        _freeButton->gameObject()->SetActive(true);
        _freeButton->onClick.Bind(this, [](PurchaseButton& self) { self.ClaimRewards(); });
        claimBound_ = true;
    }
}

void PurchaseButton::RefreshStatus() {
    // Without a tier the button counts as unavailable: the lock shows and neither button reacts.
    const TierStatus status = _tier ? _tier->Status() : TierStatus::Unavailable;
    if (_lockedIndicator) _lockedIndicator->SetActive(status == TierStatus::Unavailable);
    if (_freeButton) _freeButton->interactable = status == TierStatus::Available;
    // nor is a tier not open yet paid for: the payment would claim the tier before it
    if (_cheatButton)
        if (auto* pay = _cheatButton->gameObject()->GetComponent<engine::Button>())
            pay->interactable = status == TierStatus::Available;
    // Relies on the order of TierStatus: Claimed and whatever comes after it hide the container.
    if (_container) _container->SetActive(status < TierStatus::Claimed);
}

void PurchaseButton::ClaimRewards() {
    if (_tier) _tier->Status(TierStatus::Claimed);
}

void PurchaseButton::OnDisable() {
    // The tier is borrowed and may be gone once the offer closes, so Setup must run again before
    // the next use.
    _tier = nullptr;
    if (_freeButton && claimBound_) _freeButton->onClick.ClearBound();
    claimBound_ = false;
}
