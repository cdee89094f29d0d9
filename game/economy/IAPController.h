#pragma once
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ShopDiamondCSV.h"

// The one grant path of real-money products: paid orders, restored unfinished orders, redemption codes.
// One instance lives in the main scene and survives scene loads.
class IAPController : public engine::Behaviour {
public:
    using Row = ZQ::Scripts::module::CSV::ShopDiamondCSV;

    static IAPController* instance();

    // Grants one product row. isPurchase: real money was paid; isGetLost: an order restored from the
    // pay service's unfinished list.
    void OnPurchaseSuccess(const Row& config, bool isPurchase, bool isGetLost);

    // A paid product was granted at least once ("FIRST_PURCHASE").
    static bool firstPurchase();
    static void setFirstPurchase(bool on);
    // The first paid grant came 7 or more days after the install ("FIRST_PURCHASE_AFTER_7DAYS").
    static bool firstPurchaseAfter7Days();
    static void setFirstPurchaseAfter7Days(bool on);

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
    struct State {
        engine::Ref<IAPController> instance;
        bool firstPurchase = false;
        bool firstPurchaseLoaded = false;
        bool after7Days = false;
        bool after7DaysLoaded = false;
        std::vector<Grant> grants;
    };
    static State& s() { return engine::App::statics<State>(); }
};
