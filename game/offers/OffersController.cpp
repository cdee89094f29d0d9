#include "game/offers/OffersController.h"

#include "engine/core/GameObject.h"
#include "game/core/SaveController.h"
#include "game/offers/OfferBase.h"

OffersController* OffersController::instance() {
    return s().instance.get();
}
std::vector<OfferBase*>& OffersController::offers() {
    return s().offers;
}

bool OffersController::offerOnCell(int cellId, GameMode mode) {
    for (OfferBase* offer : s().offers)
        if (offer && offer->gameMode() == mode && offer->cellId() == cellId) return true;
    return false;
}

int OffersController::offerRate() {
    if (s().offerRate == -1) s().offerRate = engine::App::current().prefs().GetInt("OFFER_RATE", 0);
    return s().offerRate;
}

void OffersController::offerRate(int value) {
    SaveController::save("OFFER_RATE", value);
    s().offerRate = value;
    s().offerRateChanged.Invoke(value);
}

engine::Event<int>& OffersController::OfferRateChanged() {
    return s().offerRateChanged;
}

void OffersController::buyOffer(const std::string& id, bool isPurchase, bool isGetLost) {
    for (OfferBase* offer : s().offers)
        if (offer && offer->id == id) {
            offer->buy(isPurchase, isGetLost);
            return;
        }
}

void OffersController::Awake() {
    s().instance = this;
}

void OffersController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}
