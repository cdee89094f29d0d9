/*
 * Fills the gem pack views from the product list and keeps their amounts current. The panel hands
 * each view its product once at start; the view then draws itself and subscribes to three events,
 * each of which runs the same redraw. The product pointer is kept, not copied, so the list has to
 * outlive the views.
 */
#include "game/economy/GemIAP.h"

#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "game/core/TextUtil.h"
#include "game/economy/CheatButton.h"
#include "game/economy/IAPController.h"
#include "game/economy/Product.h"
#include "game/economy/ProductAmountView.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OffersController.h"

void GemIAP::Setup(const IProduct& product) {
    _product = &product;
    _cheatButton = gameObject()->GetComponent<CheatButton>();
    if (_cheatButton) _cheatButton->productID = product.Id();

    // The table's price wins; the product's own label is used just for an id without a row.
    std::string label = IAPController::priceLabel(product.Id());
    if (label.empty()) label = product.Price();
    if (_priceText) _priceText->text = label;

    const auto tag = product.Tag();
    if (_tagObject) _tagObject->SetActive(tag.has_value());
    if (tag && _tagText) _tagText->text = *tag;

    Refresh();
    slots_ = IAPController::MaxBoughtGemsSlotChanged().Subscribe([this] { Refresh(); });
    sale_ = BlackFriday::Instance().Activated.Subscribe([this](bool) { Refresh(); });
    rate_ = OffersController::OfferRateChanged().Subscribe([this](int) { Refresh(); });
}

// Shows the views whose type equals the amount's current type and hides the others. Does nothing
// before Setup has stored a product.
void GemIAP::Refresh() {
    if (!_product) return;
    const std::vector<engine::FormatArg> args{"GemIAP", "Refresh", _product->Index(), _product->Id()};
    engine::Log::Info(TextUtil::Format("{0}.{1}({2}, {3})", &args));
    const Amount amount = _product->Amount();
    for (const Configuration& c : _configurations) {
        ProductAmountView* view = c.View();
        if (!view) continue;
        const bool shown = c.Type() == amount.Type();
        view->gameObject()->SetActive(shown);
        if (shown) view->Setup(amount);
    }
}

void GemsPanel::Start() {
    IAPController* iap = IAPController::instance();
    if (!iap || !iap->_config) return;
    const auto& products = iap->_config->_products;
    // Stops at the shorter list: six products and four views fill four views, and surplus views
    // stay as they are.
    for (std::size_t i = 0; i < products.size() && i < _views.size(); ++i)
        if (GemIAP* view = _views[i].get()) view->Setup(products[i]);
}
