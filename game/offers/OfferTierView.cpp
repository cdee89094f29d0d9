/*
 * Shows one tier's rewards, background and button, and plays its claim animation. The Setup
 * overloads chain from the tier to its data to its item lines, so a caller with only data or items
 * can enter further down and leave the button alone. PlayAnimationAsync shrinks the container to
 * zero, and OnEnable restores it for the next use.
 */
#include "game/offers/OfferTierView.h"

#include "engine/canvas/Image.h"
#include "engine/tween/Tween.h"
#include "game/board/ItemView.h"
#include "game/economy/PurchaseButton.h"
#include "game/offers/Tier.h"
#include "game/offers/TierData.h"

void OfferTierView::Setup(Tier* tier, const std::string& id) {
    tier_ = tier;
    if (!tier) return;
    Setup(tier->Data());
    if (PurchaseButton* button = _purchaseButton.get()) {
        button->Setup(tier, id);
        button->Refresh();
    }
}

void OfferTierView::Setup(const TierData& data) {
    Setup(std::vector<OfferItem>(data.Items()));
    // An empty background name keeps the sprite already there.
    if (_background && !data.Background().empty()) _background->sprite = data.Background();
}

void OfferTierView::Setup(const std::vector<OfferItem>& items) {
    // With three views and two items the third view hides; with five items the last two are not
    // shown.
    const std::size_t n = std::min(_viewItems.size(), items.size());
    for (std::size_t i = 0; i < _viewItems.size(); ++i) {
        ItemView* view = _viewItems[i].get();
        if (!view) continue;
        view->gameObject()->SetActive(i < n);
        if (i < n) view->Setup(items[i]);
    }
}

void OfferTierView::Refresh() {
    if (PurchaseButton* button = _purchaseButton.get()) button->Refresh();
}

engine::Routine OfferTierView::PlayAnimationAsync() {
    for (auto& view : _viewItems)
        if (view && view->gameObject()->activeInHierarchy()) view->PlayAnimation();
    engine::GameObject* container = _animationContainer.get();
    if (!container) co_return;
    // a named wait: the compiler mishandles a capturing temporary inside co_await
    engine::WaitUntil shrunk([shrink = engine::Tween::Scale(container, 0.0f, _animationDuraton)] {
        return !shrink.IsActive();
    });
    co_await shrunk;
}

void OfferTierView::OnEnable() {
    if (engine::GameObject* container = _animationContainer.get()) container->transform().localScale = {1, 1, 1};
}

void OfferTierView::OnDisable() {
    tier_ = nullptr;
    // Stops a shrink still running, so it cannot go on scaling the container after OnEnable resets
    // it.
    if (engine::GameObject* container = _animationContainer.get()) engine::Tween::KillAll(container);
}
