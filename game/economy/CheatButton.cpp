/*
 * Turns a tap into a purchase: pay settles the product id, then either grants it directly in a
 * cheat build or finds its row in the product table and places an order for it.
 */
#include "game/economy/CheatButton.h"

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/CSVLoader.h"
#include "game/core/InitData.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/economy/IAPController.h"
#include "game/liveops/EventController.h"
#include "game/offers/OfferBase.h"

using ZQ::Scripts::module::CSV::ShopDiamondCSV;

void CheatButton::Start() {
    // A repeated Start must not bind the tap twice, or one tap would pay twice.
    if (bound_) return;
    bound_ = true;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Bind(this, [](CheatButton& self) { self.pay(); });
}

void CheatButton::pay() {
    // The object's name wins over a productID set elsewhere.
    const std::string& name = gameObject()->name();
    if (name == "WeekButton")
        productID = "week";
    else if (name == "MonthButton")
        productID = "month";
    if (productID == "eventshop_custom1" && EventController::currentEventId() == 2)
        productID = "eventshop_custom1_event2";

    if (InitData::Cheat()) {
        if (IAPController* iap = IAPController::instance()) iap->OnPurchaseByLapID(productID, true, false);
        return;
    }

    // Works on a copy, so productID keeps its "offer" form and the next tap resolves the offer
    // current by then.
    std::string id = productID;
    // Only the prefix counts: "offer10" becomes the current offer's id, whatever its digits. An id
    // shorter than five characters just fails to match.
    if (id.compare(0, 5, "offer") == 0) {
        OfferBase* offer = OfferBase::instance();
        if (!offer) {
            engine::Log::Error(id + ": no current offer");
            return;
        }
        id = offer->id;
    }
    engine::Log::Error(id);
    auto table = CSVLoader::GetCSV<ShopDiamondCSV>();
    auto row = table ? table->findFirst([&](const ShopDiamondCSV& r) { return r.ID == id; }) : nullptr;
    if (!row) return;

    IAPController::PlaceOrder(*row);
}
