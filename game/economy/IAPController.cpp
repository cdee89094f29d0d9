/*
 * Turns payments into granted goods. An order is recorded, sent to the pay service and answered by
 * callback; a paid answer is matched with its record, marked as granted and then passed by product
 * id to OnPurchaseSuccess, where the by-id, by-pay-id and lost-order entries also end. That method
 * picks the kind of grant from the row and, for real purchases, runs the bookkeeping afterwards.
 * The instance, the cached flags and the grant log live in one shared State, so the static methods
 * work without an instance until something has to be granted.
 */
#include "game/economy/IAPController.h"

#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/CSVLoader.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/SaveController.h"
#include "game/core/shopCustomGiftCSV.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPOrders.h"
#include "game/economy/Product.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/OfferBase.h"
#include "game/progression/LevelController.h"
#include "game/offers/OffersController.h"
#include "game/offers/VipController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/UIController.h"

using ZQ::Scripts::module::CSV::shopCustomGiftCSV;

namespace {
// A string shorter than the prefix is no match and no error: compare() clamps the length, so "off"
// against "offer" gives false.
bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

template <class Pred>
std::shared_ptr<const IAPController::Row> findRow(Pred pred) {
    // A table that is not there looks the same to callers as a row that is not found: both give
    // null.
    auto table = CSVLoader::GetCSV<IAPController::Row>();
    return table ? table->findFirst(pred) : nullptr;
}
}  // namespace

std::string IAPController::priceLabel(const std::string& productId) {
    auto row = findRow([&](const Row& r) { return r.ID == productId; });
    return row ? "￥" + engine::ToText(row->price) : "";
}

IAPController* IAPController::instance() {
    return s().instance.get();
}

void IAPController::Awake() {
    // A second instance destroys its own object and leaves the registered one in place.
    if (IAPController* other = instance(); other && other != this) {
        engine::Destroy(gameObject());
        return;
    }
    s().instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void IAPController::OnDestroy() {
    // The check matters for a duplicate: when it is destroyed, the surviving instance must stay
    // registered.
    if (s().instance.get() == this) s().instance = nullptr;
}

// ---- the grant path ---------------------------------------------------------------------------------

void IAPController::OnPurchaseByLapID(const std::string& lapID, bool isPurchase, bool isGetLost) {
    std::string id = lapID;
    if (startsWith(id, "offer")) {
        OfferBase* offer = OfferBase::instance();
        if (!offer) {
            engine::Log::Error("IAPController: no current offer for " + lapID);
            return;
        }
        // From here on the current offer's own id is used, since the next step searches the ID
        // column and not lapID.
        id = offer->id;
    }
    OnOnPurchaseByID(id, isPurchase, isGetLost);
}

void IAPController::OnOnPurchaseByID(const std::string& ID, bool isPurchase, bool isGetLost) {
    auto row = findRow([&](const Row& r) { return r.ID == ID; });
    if (!row) {
        engine::Log::Error("IAPController: no product " + ID);
        return;
    }
    OnPurchaseSuccess(*row, isPurchase, isGetLost);
}

void IAPController::OnOnPurchaseByPayID(int payID, bool isPurchase, bool isGetLost) {
    auto row = findRow([&](const Row& r) { return r.payID == payID; });
    if (!row) {
        engine::Log::Error("IAPController: no product of pay id " + std::to_string(payID));
        return;
    }
    OnPurchaseSuccess(*row, isPurchase, isGetLost);
}

void IAPController::OnPurchaseSuccess(const Row& config, bool isPurchase, bool isGetLost) {
    // Logged before the grant is tried, so grants() also holds rows whose grant then failed.
    s().grants.push_back({config.ID, config.payID, isPurchase, isGetLost});
    engine::Log::Info("IAPController.OnPurchaseSuccess " + config.ID + (isPurchase ? " paid" : "") +
                      (isGetLost ? " restored" : ""));
    // Gem packs and custom gifts can turn this false, which skips the bookkeeping. A row that
    // matches no branch leaves it true.
    bool granted = true;
    // The order of the tests decides: an offer row whose pay id is above 1000 goes to the offers
    // and never reaches the custom gift branch, and the same holds for a "gems" id.
    if (startsWith(config.lapID, "offer")) {
        if (auto* offers = OffersController::instance())
            offers->buyOffer(config.ID, isPurchase, isGetLost);
        else
            engine::Log::Error("IAPController: no offers to grant " + config.ID);
    } else if (config.ID == GoldenPassController::kProductId) {
        GoldenPassController::buyGoldenPass();
    } else if (config.ID == VipController::kProductId) {
        VipController::buyVip();
    } else if (startsWith(config.ID, "gems")) {
        granted = grantGemPack(config, isPurchase);
    } else if (config.payID > 1000) {
        granted = grantCustomGift(config, isPurchase);
    }
    if (granted && isPurchase) bookkeeping(config);
}

bool IAPController::grantGemPack(const Row& config, bool isPurchase) {
    // Pay ids of gem packs count from 1, so pay id 3 uses _products[2] and Icon[2]. Pay id 0 gives
    // -1 and is refused below.
    const int index = config.payID - 1;
    if (!_config || index < 0 || index >= static_cast<int>(_config->_products.size()) ||
        index >= static_cast<int>(Icon.size())) {
        engine::Log::Error("IAPController: gem pack " + std::to_string(config.payID) + " has no product or icon");
        return false;
    }
    const Product& product = _config->_products[static_cast<std::size_t>(index)];
    // The slot comes from the product and need not equal the list index. It is checked against
    // rates before any gem is added, so a refused pack leaves nothing half granted.
    const int slot = product.Index();
    if (slot < 0 || slot >= static_cast<int>(std::size(rates))) {
        engine::Log::Error("IAPController: gem pack " + product.Id() + " has slot " + std::to_string(slot));
        return false;
    }
    RewardPopup::iconGO() = Icon[static_cast<std::size_t>(index)].get();
    const int n = product.Amount().Current();  // before the bookkeeping moves the bought slot
    RewardPopup::count() = n;
    RewardPopup::title() = "";
    Currency::AddGem(n, "ShopIAP", isPurchase);
    UIController::showPopup("RewardPopup");
    // An unpaid grant, such as a redemption code, gives the gems and the popup but moves neither
    // the offer rate nor the bought slot.
    if (!isPurchase) return true;
    // Slot 2, for example, raises the rate by 20.
    OffersController::offerRate(OffersController::offerRate() + rates[slot]);
    // The stored slot only rises here: buying slot 1 after slot 3 keeps 3 and fires no change
    // event.
    if (maxBoughtGemsSlot() < slot) maxBoughtGemsSlot(slot);
    return true;
}

bool IAPController::grantCustomGift(const Row& config, bool isPurchase) {
    auto gifts = CSVLoader::GetCSV<shopCustomGiftCSV>();
    // The gift table is keyed by the pay id as text, so pay id 1001 looks up "1001".
    auto gift = gifts ? gifts->find(std::to_string(config.payID)) : nullptr;
    if (!gift) {
        engine::Log::Error("未找到数据，请检查！！");
        return false;
    }
    // Ids are resolved to items before the first one is granted. An unknown id is logged and left
    // out, and the rest of the gift is still given.
    std::vector<std::pair<Item*, int>> items;
    for (const auto& [id, count] : SplitRewards(gift->rewards)) {
        if (Item* item = ItemsController::GetItemByID(id))
            items.emplace_back(item, count);
        else
            engine::Log::Error("IAPController: gift " + gift->ID + " names no item " + id);
    }
    engine::GameObject* parent = nullptr;
    // Stays null without a UI controller or splash; the chips are then created with no parent.
    if (auto* ui = UIController::instance(); ui && ui->splash) parent = ui->splash->gameObject()->parent();
    for (const auto& [item, c] : items) {
        // Board items get one chip per unit, so a count of 3 makes three chips, and the chip
        // itself delivers the item. Currencies are added directly and get a single chip, whatever
        // the count.
        if (!Item::isCurrency(item->type)) {
            for (int i = 0; i < c; ++i) {
                engine::Log::Info("加道具啦：" + item->id);
                Chip::createAndClaimChip(item, parent, {0, 0, 0}, 0, true);
            }
            continue;
        }
        if (item->type == ItemType::InfiniteEnergy2) {
            engine::Log::Info("购买活动无限体力：" + std::to_string(item->count));
            // Each unit is worth 300, so a count of 2 adds 600. The event goes out after the time
            // is added, so listeners already find the new value.
            Currency::AddInfiniteEnergyTime2(c * 300);
            EventManager::GetInstance().DispatchEvent(CustomEventType::INFINITE);
        } else if (item->type == ItemType::InfiniteEnergy) {
            engine::Log::Info("购买无限体力：" + std::to_string(item->count));
            Currency::AddInfiniteEnergyTime(c * 300);
            EventManager::GetInstance().DispatchEvent(CustomEventType::INFINITE);
        } else {
            engine::Log::Info("购买 " + ItemTypeNames::ToString(item->type));
            Currency::Add(item->type, c, gift->ID, isPurchase);
        }
        Chip::createAndClaimChip(item, parent, {0, 0, 0}, 0, false);  // for show: granted above
    }
    if (isPurchase) EventManager::GetInstance().DispatchEvent(CustomEventType::PAY_CUSTOM_GIFT, *gift);
    return true;
}

void IAPController::bookkeeping(const Row& config) {
    // Has to run before the flag is set below, otherwise the first purchase could not be told from
    // later ones. The days are fractional: 6.9 does not count, 7.0 does.
    if (!firstPurchase()) {
        const double days = (engine::Clocks::Now() - AnalyticsController::installDate()).TotalDays();
        if (days >= 7) setFirstPurchaseAfter7Days(true);
    }
    setFirstPurchase(true);
    for (const char* name : {"ShopPopup", "ShopEventPopup"}) {
        Popup* shop = UIController::popups().find(name);
        // A popup that is closed or was never registered is left alone; an open one is switched
        // off and on so that it goes through enabling again.
        if (!shop || !shop->gameObject()->activeSelf()) continue;
        shop->gameObject()->SetActive(false);
        shop->gameObject()->SetActive(true);
    }
    engine::PublisherSdk::current().sendCustomEvent(
        "self_shop", {{startsWith(config.ID, "gems") ? "gems" : "offer", config.ID}});
}

// "a:5;b:x;a:7" gives one entry, a with 7: b has no whole number and is dropped, and the later a
// overwrites the count but keeps the first one's place.
std::vector<std::pair<std::string, int>> IAPController::SplitRewards(const std::string& reward) {
    std::vector<std::pair<std::string, int>> out;
    std::size_t start = 0;
    // The <= lets an empty string through once; its empty entry has no colon, so the result is an
    // empty list. After the last entry start is size + 1, which ends the loop.
    while (start <= reward.size()) {
        std::size_t end = reward.find(';', start);
        if (end == std::string::npos) end = reward.size();
        const std::string entry = reward.substr(start, end - start);
        const std::size_t colon = entry.find(':');
        int count = 0;
        if (colon != std::string::npos && engine::TryParse(std::string_view(entry).substr(colon + 1), count)) {
            std::string id = entry.substr(0, colon);
            auto same = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == id; });
            if (same != out.end())
                same->second = count;  // as a map would keep it
            else
                out.emplace_back(std::move(id), count);
        }
        start = end + 1;
    }
    return out;
}

// ---- orders -----------------------------------------------------------------------------------------

void IAPController::PlaceOrder(const Row& row) {
    // fen, rounded half to even as the pay service expects
    const int price = static_cast<int>(std::nearbyint(row.price * 100.0f));
    const bool gems = row.type == 0;
    // Opened before pay() is called, so the record is already stored when the answer comes,
    // however quickly that is. The callback captures just this number, not a component that might
    // be gone by then.
    const int order = IAPOrders::open(row.payID, row.ID);
    engine::PublisherSdk::current().pay(
        row.payID, price, std::to_string(row.payID), gems ? "2" : "1", 1, std::to_string(LevelController::level()),
        gems ? "gem" : "", "", [order](int status, int payId, const std::string&, const std::string& tradeId) {
            IAPController::OnPayResult(order, status, payId, tradeId);
        });
}

void IAPController::OnPayResult(int order, int status, int payId, const std::string& tradeId) {
    if (status == 0 || status == -1) {
        engine::Log::Info("IAPController: order " + std::to_string(order) + (status == 0 ? " failed" : " cancelled"));
        IAPOrders::close(order);
        return;
    }
    if (status != 1) {
        // Not a refusal either: the order stays open, and the pay service's unfinished list settles it.
        engine::Log::Error("IAPController: order " + std::to_string(order) + " answered with the unknown status " +
                           std::to_string(status) + "; nothing is granted");
        return;
    }
    // Tested before the order is taken, because the unfinished list may have granted this payment
    // already. The order is closed so that it does not linger as pending.
    if (IAPOrders::granted(tradeId)) {
        engine::Log::Error("IAPController: payment " + tradeId + " was granted before");
        IAPOrders::close(order);
        return;
    }
    IAPController* iap = instance();
    // Also comes before take(), which removes the record: without an instance the order must
    // remain open to be settled later.
    if (!iap) {
        engine::Log::Error("IAPController: no grant path for order " + std::to_string(order) + "; it stays open");
        return;
    }
    // Number and pay id must both match. A second answer to the same order finds no record and
    // stops here.
    const auto open = IAPOrders::take(order, payId);
    if (!open) {
        engine::Log::Error("IAPController: a payment of pay id " + std::to_string(payId) +
                           " answers no open order; nothing is granted");
        return;
    }
    // Marked ahead of the grant, so any later report of this trade id is recognised as granted.
    IAPOrders::markGranted(tradeId);
    // Grants the product id recorded when the order was placed, not one looked up from the
    // answer's pay id.
    iap->OnOnPurchaseByID(open->id, true, false);
    SDKManager::TJChargeResult(tradeId);
}

IAPController::LostOrder IAPController::OnLostOrder(int payId, const std::string& tradeId) {
    auto row = findRow([&](const Row& r) { return r.payID == payId; });
    // Leaves before anything is marked or closed, so a pay id without a row can still be granted
    // once the table has one.
    if (!row) return LostOrder::UnknownProduct;
    if (IAPOrders::granted(tradeId)) {
        engine::Log::Error("LostOrderDealed: payment " + tradeId + " was granted before");
        return LostOrder::AlreadyGranted;
    }
    // The report carries no order number, so the oldest open order of that pay id is closed.
    // Finding none is fine: the result is ignored and the grant goes ahead.
    IAPOrders::takeOldest(payId);
    IAPOrders::markGranted(tradeId);
    OnPurchaseSuccess(*row, true, true);
    return LostOrder::Granted;
}

// ---- stored flags -----------------------------------------------------------------------------------

bool IAPController::firstPurchase() {
    // Read from the preferences on first use and answered from State afterwards.
    if (!s().firstPurchaseLoaded) {
        s().firstPurchase = engine::App::current().prefs().GetInt("FIRST_PURCHASE", 0) == 1;
        s().firstPurchaseLoaded = true;
    }
    return s().firstPurchase;
}

void IAPController::setFirstPurchase(bool on) {
    s().firstPurchase = on;
    // Marks the cache as valid, so a getter called later does not replace the new value with a
    // stored one.
    s().firstPurchaseLoaded = true;
    SaveController::save("FIRST_PURCHASE", on ? 1 : 0);
}

bool IAPController::firstPurchaseAfter7Days() {
    if (!s().after7DaysLoaded) {
        s().after7Days = engine::App::current().prefs().GetInt("FIRST_PURCHASE_AFTER_7DAYS", 0) == 1;
        s().after7DaysLoaded = true;
    }
    return s().after7Days;
}

void IAPController::setFirstPurchaseAfter7Days(bool on) {
    s().after7Days = on;
    s().after7DaysLoaded = true;
    SaveController::save("FIRST_PURCHASE_AFTER_7DAYS", on ? 1 : 0);
}

int IAPController::maxBoughtGemsSlot() {
    // -1 is a real answer, meaning none was bought, so "not read yet" needs its own value, -2.
    if (s().maxBoughtGemsSlot == -2)
        s().maxBoughtGemsSlot = engine::App::current().prefs().GetInt("MAX_BOUGHT_GEMS_SLOT", -1);
    return s().maxBoughtGemsSlot;
}

// Stores whatever it is given, even a lower slot; keeping the maximum is up to the caller. The
// event fires last, so subscribers that read the slot get the new value.
void IAPController::maxBoughtGemsSlot(int value) {
    s().maxBoughtGemsSlot = value;
    SaveController::save("MAX_BOUGHT_GEMS_SLOT", value);
    s().maxBoughtGemsSlotChanged.Invoke();
}

engine::Event<>& IAPController::MaxBoughtGemsSlotChanged() {
    return s().maxBoughtGemsSlotChanged;
}
