#include "game/economy/ShopPopup.h"

#include "engine/sdk/PublisherSdk.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/liveops/EventController.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIController.h"
#include "game/services/AdController.h"

#include <utility>

namespace {
void showWhenReady(engine::GameObject* go, const char* placement) {
    if (!go) return;
    const bool ready = AdController::isAdReady(placement);
    if (go->activeSelf() != ready) go->SetActive(ready);
}
}  // namespace

void ShopPopup::Awake() {
    rolled_ = ShopController::SaleRolled().Subscribe([this] { updateView(); });
}

void ShopPopup::updateView() {
    showWhenReady(pigItem.get(), "dj_mfzs");
    showWhenReady(gems2Item.get(), "dj_mfzs");
    const bool byAd = ShopController::chipsSaleAdRefreshReady();
    for (auto [go, on] : {std::pair{chipsSaleRefreshAdButton.get(), byAd}, std::pair{chipsSaleRefreshButton.get(), !byAd}})
        if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShopSaleTimers::Start() {
    ShopController::startSaleTimers();
}

void ShopPopup::OnEnable() {
    updateView();
    showWhenReady(EnergyForAd.get(), "add_energy_mfzs");
}

void ShopEventPopup::OnEnable() {
    showWhenReady(EnergyForAd.get(), "add_energy_mfzs");
}

void EnergyPopCs::OnEnable() {
    showWhenReady(EnergyForAd.get(), "add_energy_mfzs");
    if (EnergyForAdVip && !EnergyForAdVip->activeSelf()) EnergyForAdVip->SetActive(true);
}

void EnergyPopCs::watchVideo() {
    ShopController::watchAd("add_energy_mfzs", [] {
        if (EventController::isEvent()) {
            Currency::AddEventEnergy(10, "ShowVideoEnergy10InPopup", false);
            SDKManager::SendSelfEventTj({{"energy_video", "1"}});
        } else {
            Currency::AddEnergy(10, "ShowVideoEnergy10InPopup", false);
            engine::PublisherSdk::current().sendCustomEvent("self_shop", {{"video_energy", "ShopEnergy10"}});
        }
        UIController::hidePopup("EnergyPopup");
        ShopController::purchaseSound();
    });
}
