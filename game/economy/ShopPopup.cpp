/*
 * Shows the ad-bound products while their placement has a video ready, and pays coins or energy
 * once a video was watched. The payouts sit in the callbacks handed to ShopController::watchAd, so
 * a tap alone grants nothing. ShopPopup checks its products on enable and again whenever
 * SaleRolled fires. Its two free-coin videos are chained by secondOffered_, which the first sets
 * and the second uses up.
 */
#include "game/economy/ShopPopup.h"

#include "engine/sdk/PublisherSdk.h"
#include "game/core/AudioController.h"
#include "game/core/LocalizationText.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/liveops/EventController.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIController.h"
#include "game/services/AdController.h"

#include <utility>

namespace {
// Whether it switched.
bool showWhenReady(engine::GameObject* go, const char* placement) {
    // An unset object counts as unchanged, so it never causes a new layout in updateView.
    if (!go) return false;
    const bool ready = AdController::isAdReady(placement);
    if (go->activeSelf() == ready) return false;
    go->SetActive(ready);
    return true;
}

void coinsSound() {
    if (auto* audio = AudioController::instance()) AudioController::play(audio->coinsSound.get());
}
}  // namespace

void ShopPopup::Awake() {
    rolled_ = ShopController::SaleRolled().Subscribe([this] { updateView(); });
}

void ShopPopup::updateView() {
    showWhenReady(pigItem.get(), "dj_mfzs");
    showWhenReady(gems2Item.get(), "dj_mfzs");
    bool moved = showWhenReady(freeCoinsTimer ? freeCoinsTimer->gameObject() : nullptr, "coin_mfzs");
    // The |= still makes this call when the timer has already switched; a short-circuiting ||
    // would leave the content in its old state.
    moved |= showWhenReady(freeCoinsContent.get(), "coin_mfzs");
    if (moved) ShopController::layoutSections(content.get());
    // The two refresh buttons exclude each other: the ad one while a free refresh is ready, else
    // the one for gems.
    const bool byAd = ShopController::chipsSaleAdRefreshReady();
    for (auto [go, on] : {std::pair{chipsSaleRefreshAdButton.get(), byAd}, std::pair{chipsSaleRefreshButton.get(), !byAd}})
        if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShopSaleTimers::Start() {
    ShopController::startSaleTimers();
    if (Timer* wait = shop ? shop->freeCoinsTimer.get() : nullptr) {
        TimerController::Register(wait->title, wait);
        wait->init(false);
    }
}

void ShopPopup::freeCoinsWatch1() {
    engine::Ref<ShopPopup> self = this;
    ShopController::watchAd("coin_mfzs", [self] {
        Currency::AddCoin(60, "free_coins_1", false);
        UIController::showPopup("FreeCoins1Popup");
        coinsSound();
        engine::PublisherSdk::current().sendCustomEvent("self_shop", {{"video_coins", "free_coins_1"}});
        // The popup may be gone when the video ends. The coins are paid by then; what follows
        // touches its members and needs it alive.
        if (!self) return;
        self->secondOffered_ = true;
        if (self->freeCoinsTimer) self->freeCoinsTimer->startTimer();
    });
}

void ShopPopup::freeCoinsWatch2() {
    if (!secondOffered_) return;  // a tap on the closing popup after its video was paid
    engine::Ref<ShopPopup> self = this;
    ShopController::watchAd("coin_mfzs", [self] {
        // Checked again because two taps could each start a video while the offer stood: the first
        // to finish clears the flag and the other pays nothing.
        if (!self || !self->secondOffered_) return;
        self->secondOffered_ = false;
        Currency::AddCoin(90, "free_coins_2", false);
        UIController::hidePopup("FreeCoins1Popup");
        UIController::showPopup("FreeCoins2Popup");
        coinsSound();
        engine::PublisherSdk::current().sendCustomEvent("self_shop", {{"video_coins", "free_coins_2"}});
    });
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
    const bool spent = Currency::GetValue(EventController::isEvent() ? ItemType::EventEnergy : ItemType::Energy) <= 0;
    LocalizationText::write(titleText.get(), spent ? "Out of energy" : "More energy");
}

void EnergyPopCs::watchVideo() {
    ShopController::watchAd("add_energy_mfzs", [] {
        // The event is looked up when the video ends, not at the tap, so the reward goes to the
        // energy in use at that moment.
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
