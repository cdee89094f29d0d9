#include "game/offers/OfferBase.h"

#include "game/core/SaveController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
engine::Prefs& prefs() {
    return engine::App::current().prefs();
}
}  // namespace

OfferBase* OfferBase::instance() {
    return s().instance;
}
OfferBase* OfferBase::prevOffer() {
    return s().prevOffer;
}

void OfferBase::instance(OfferBase* offer) {
    s().prevOffer = s().instance;
    s().instance = offer;
}

OfferStatus OfferBase::Status() {
    if (status_ == OfferStatus::None) {
        const int stored = prefs().GetInt("OFFER_" + id + "_STATUS", 0);
        status_ = stored >= 0 && stored <= 2 ? static_cast<OfferStatus>(stored) : OfferStatus::Inactive;
    }
    return status_;
}

void OfferBase::Status(OfferStatus value) {
    status_ = value;
    SaveController::save("OFFER_" + id + "_STATUS", static_cast<int>(value));
}

int OfferBase::cellId() {
    if (cellId_ == -2) cellId_ = prefs().GetInt("OFFER_" + id + "_CELL_ID", -1);
    return cellId_;
}

void OfferBase::cellId(int value) {
    cellId_ = value;
    SaveController::save("OFFER_" + id + "_CELL_ID", value);
}

void OfferBase::deactivate(float delay) {
    Status(OfferStatus::Finished);
    cellId(100);
    if (instance() == this) {
        if (Popup* popup = UIController::popups().find("OfferPopup")) popup->hidePopup(delay);
    }
    Deactivated.Invoke(*this);
}

void OfferBase::OnEnable() {
    cellId_ = -2;
    status_ = OfferStatus::None;
}
