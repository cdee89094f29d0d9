#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ShopDiamondCSV.h"

struct ProductsConfig;

// The one grant path of real-money products: paid orders, restored unfinished orders, redemption codes
// and the capsule machine's packs. A row is an offer ("offer..." in lapID), the golden pass
// ("golden_pass"), VIP ("vip"), a gem pack ("gems..."), a custom gift pack (pay id above 1000) or
// another product, for which only the bookkeeping runs.
// One instance lives in the main scene and survives scene loads.
class IAPController : public engine::Behaviour {
public:
    using Row = ZQ::Scripts::module::CSV::ShopDiamondCSV;
    // The offer-rate increment of a bought gem pack, by slot.
    static constexpr int rates[6] = {5, 10, 20, 30, 45, 60};

    // Editor-set.
    ProductsConfig* _config = nullptr;  // the gem packs (a data asset)
    // Entry n - 1 is the picture the reward popup shows for gem pack n.
    std::vector<engine::Ref<engine::GameObject>> Icon;

    static IAPController* instance();

    // An id beginning with "offer" stands for the current offer.
    void OnPurchaseByLapID(const std::string& lapID, bool isPurchase, bool isGetLost);
    void OnOnPurchaseByID(const std::string& ID, bool isPurchase, bool isGetLost);
    void OnOnPurchaseByPayID(int payID, bool isPurchase, bool isGetLost);
    // Grants one product row. isPurchase: real money was paid (the bookkeeping runs and currencies
    // count as bought); isGetLost: an order restored from the pay service's unfinished list.
    void OnPurchaseSuccess(const Row& config, bool isPurchase, bool isGetLost);

    // ---- orders ----
    // Orders the product row from the pay service, its price in fen; the answer comes to OnPayResult
    // for the order it opens, so it grants what was ordered.
    static void PlaceOrder(const Row& row);
    // The pay service's answer to the game's order number `order`. Only a paid status (1) grants, and
    // only the order it answers, once: a second answer, an answer for another pay id and a payment
    // already granted from the unfinished list grant nothing. A failure or a cancel closes the order.
    static void OnPayResult(int order, int status, int payId, const std::string& tradeId);
    enum class LostOrder { Granted, AlreadyGranted, UnknownProduct };
    // An unfinished order the pay service reports: granted unless its payment was granted before.
    LostOrder OnLostOrder(int payId, const std::string& tradeId);

    // The price a pay button shows for the product row of that id ("￥30"); "" for an id without one.
    static std::string priceLabel(const std::string& productId);

    // "itemId:count;itemId:count" to an ordered list; an entry without a whole-number count is left out.
    static std::vector<std::pair<std::string, int>> SplitRewards(const std::string& reward);

    // A paid product was granted at least once ("FIRST_PURCHASE").
    static bool firstPurchase();
    static void setFirstPurchase(bool on);
    // The first paid grant came 7 or more days after the install ("FIRST_PURCHASE_AFTER_7DAYS").
    static bool firstPurchaseAfter7Days();
    static void setFirstPurchaseAfter7Days(bool on);
    // The highest gem-pack slot ever bought ("MAX_BOUGHT_GEMS_SLOT", -1: none).
    static int maxBoughtGemsSlot();
    static void maxBoughtGemsSlot(int value);
    static engine::Event<>& MaxBoughtGemsSlotChanged();

    struct Grant {
        std::string id;
        int payID = 0;
        bool isPurchase = false;
        bool isGetLost = false;
    };
    // The rows handed to the grant path in this run, oldest first.
    static const std::vector<Grant>& grants() { return s().grants; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool grantGemPack(const Row& config, bool isPurchase);
    bool grantCustomGift(const Row& config, bool isPurchase);
    void bookkeeping(const Row& config);

    struct State {
        engine::Ref<IAPController> instance;
        bool firstPurchase = false;
        bool firstPurchaseLoaded = false;
        bool after7Days = false;
        bool after7DaysLoaded = false;
        int maxBoughtGemsSlot = -2;  // -2: not read yet
        engine::Event<> maxBoughtGemsSlotChanged;
        std::vector<Grant> grants;
    };
    static State& s() { return engine::App::statics<State>(); }
};
