/*
 * Wraps a price in layers that share its value and payment and add a reaction. A refresh of the
 * innermost price climbs through each layer's own event, so a listener needs only the outermost
 * one. The functions at the end build the layers and hand back the price unwrapped when there is
 * nothing to add.
 */
#include "game/economy/PriceDecorator.h"

#include "game/board/Chip.h"

PriceDecorator::PriceDecorator(std::shared_ptr<IProductPrice> price) : _price(std::move(price)) {
    // Subscribes through the member, since the parameter has been moved from by now.
    inner_ = _price->Refreshed().Subscribe([this] { refreshed_.Invoke(); });
}

RefreshablePrice::RefreshablePrice(std::shared_ptr<IProductPrice> price, std::shared_ptr<ITrigger> trigger)
    : PriceDecorator(std::move(price)), trigger_(std::move(trigger)) {
    triggered_ = trigger_->Triggered.Subscribe([this] { refreshed_.Invoke(); });
}

bool OnPricePayed::Pay() {
    const bool paid = _price->Pay();
    // Runs after a failed payment too; with nested layers the inner handler runs first.
    if (_onPayed) _onPayed(paid);
    return paid;
}

namespace PriceExtensions {

ChipSelectedTrigger::ChipSelectedTrigger() {
    selected_ = Chip::Selected().Subscribe([this](Chip* chip) {
        if (chip) Triggered.Invoke();
    });
}

std::shared_ptr<IProductPrice> OnChipSelected(std::shared_ptr<IProductPrice> price) {
    return OnTriggered(std::move(price), std::make_shared<ChipSelectedTrigger>());
}

std::shared_ptr<IProductPrice> OnTriggered(std::shared_ptr<IProductPrice> price, std::shared_ptr<ITrigger> trigger) {
    if (!price || !trigger) return price;
    return std::make_shared<RefreshablePrice>(std::move(price), std::move(trigger));
}

std::shared_ptr<IProductPrice> OnPayed(std::shared_ptr<IProductPrice> price, std::function<void(bool)> handler) {
    if (!price || !handler) return price;
    return std::make_shared<OnPricePayed>(std::move(price), std::move(handler));
}

std::shared_ptr<IProductPrice> OnPayed(std::shared_ptr<IProductPrice> price, std::function<void()> onSuccess) {
    if (!onSuccess) return price;
    // A missing price needs no check here, because the overload called returns it as it is.
    return OnPayed(std::move(price), std::function<void(bool)>([onSuccess](bool paid) {
                       if (paid) onSuccess();
                   }));
}

}  // namespace PriceExtensions
