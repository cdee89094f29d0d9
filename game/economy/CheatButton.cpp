#include "game/economy/CheatButton.h"

#include <cmath>

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/core/CSVLoader.h"
#include "game/core/InitData.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/economy/IAPController.h"
#include "game/economy/IAPOrders.h"
#include "game/liveops/EventController.h"
#include "game/offers/OfferBase.h"
#include "game/progression/LevelController.h"

using ZQ::Scripts::module::CSV::ShopDiamondCSV;

void CheatButton::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Bind(this, [](CheatButton& self) { self.pay(); });
}

void CheatButton::pay() {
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

    std::string id = productID;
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

    // fen, rounded half to even as the pay service expects
    const int price = static_cast<int>(std::nearbyint(row->price * 100.0f));
    const bool gems = row->type == 0;
    // The order remembers what was bought: the answer grants that, whatever offer shows by then.
    const int order = IAPOrders::open(row->payID, row->ID);
    engine::PublisherSdk::current().pay(
        row->payID, price, std::to_string(row->payID), gems ? "2" : "1", 1, std::to_string(LevelController::level()),
        gems ? "gem" : "", "", [order](int status, int payId, const std::string&, const std::string& tradeId) {
            IAPController::OnPayResult(order, status, payId, tradeId);
        });
}
