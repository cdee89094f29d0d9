#include "game/economy/IAPController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/SaveController.h"

IAPController* IAPController::instance() {
    return s().instance.get();
}

void IAPController::Awake() {
    if (IAPController* other = instance(); other && other != this) {
        engine::Destroy(gameObject());
        return;
    }
    s().instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void IAPController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

void IAPController::OnPurchaseSuccess(const Row& config, bool isPurchase, bool isGetLost) {
    s().grants.push_back({config.ID, config.payID, isPurchase, isGetLost});
    // The goods of each kind of product come with the shop's purchases.
    engine::Log::Info("IAPController.OnPurchaseSuccess " + config.ID + (isPurchase ? " paid" : "") +
                      (isGetLost ? " restored" : ""));
}

bool IAPController::firstPurchase() {
    if (!s().firstPurchaseLoaded) {
        s().firstPurchase = engine::App::current().prefs().GetInt("FIRST_PURCHASE", 0) == 1;
        s().firstPurchaseLoaded = true;
    }
    return s().firstPurchase;
}

void IAPController::setFirstPurchase(bool on) {
    s().firstPurchase = on;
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
