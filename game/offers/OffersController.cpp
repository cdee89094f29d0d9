/*
 * Owns the list of offers and decides when they start, end and open. Awake loads the list, Start
 * brings running offers back up and follows the sale switch, and finished tasks or levels trigger
 * another activation pass. An offer due to open goes through OfferExtensions::Show, held back
 * while the tutorial speaks. The list and the rate live in app-wide state, so the static accessors
 * work without an instance.
 */
#include "game/offers/OffersController.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/GameModeOffers.h"
#include "game/core/InitData.h"
#include "game/core/SaveController.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/Offer.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OfferExtensions.h"
#include "game/offers/ProgressionOffer.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TutorialController.h"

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
    // Read from the preferences on first use and cached after that; the setter keeps the cache in
    // step.
    if (s().offerRate == -1) s().offerRate = engine::App::current().prefs().GetInt("OFFER_RATE", 0);
    return s().offerRate;
}

void OffersController::offerRate(int value) {
    SaveController::save("OFFER_RATE", value);
    // The cache is updated before the event, so a listener that calls offerRate() reads the new
    // value.
    s().offerRate = value;
    s().offerRateChanged.Invoke(value);
}

engine::Event<int>& OffersController::OfferRateChanged() {
    return s().offerRateChanged;
}

GameModeOffers* OffersController::offerButtonsTr() {
    RoomUI* room = RoomUI::instance();
    return room ? room->OfferContainers() : nullptr;
}

VerticalOffers* OffersController::column(GameMode mode) {
    GameModeOffers* columns = offerButtonsTr();
    // The null test matters because the columns exist only while there is a room screen.
    return columns ? (*columns)[mode] : nullptr;
}

void OffersController::buyOffer(const std::string& id, bool isPurchase, bool isGetLost) {
    for (OfferBase* offer : s().offers)
        if (offer && offer->id == id) {
            offer->buy(isPurchase, isGetLost);
            return;
        }
    // Logged because a purchase that matches no offer grants nothing; ReceiveOffer ignores an
    // unknown id silently.
    engine::Log::Error("OffersController: no offer " + id + " to grant");
}

void OffersController::ReceiveOffer(const std::string& id) {
    for (OfferBase* offer : s().offers)
        if (offer && offer->id == id) {
            offer->ReceiveOffer();
            return;
        }
}

// ---- activation -------------------------------------------------------------------------------------

void OffersController::ActivateOffers() {
    // every test first: an offer started now must not change whether another may start
    std::vector<OfferBase*> starting, onField;
    for (OfferBase* offer : s().offers)
        if (offer && offer->canActivate()) starting.push_back(offer);
    for (OfferBase* offer : starting) offer->activate();
    // Collected after the activations above, so an offer that has just started can take a board
    // cell in the same pass.
    for (OfferBase* offer : s().offers)
        if (offer && offer->canActivateOnField()) onField.push_back(offer);
    for (OfferBase* offer : onField) offer->activateOnField();
}

void OffersController::UpdateBlackFriday() {
    UpdateBlackFriday(BlackFriday::Instance().IsActive());
}

void OffersController::UpdateBlackFriday(bool isActive) {
    // While the sale runs, sale-only offers are left as they are.
    if (isActive) return;
    for (OfferBase* offer : s().offers)
        if (offer && offer->IsBlackFridaySpecial() && offer->Status() == OfferStatus::Active) offer->deactivate(0);
    // A separate pass after the deactivations, so offers that finished there are reset too.
    // Inactive makes them wait for the next sale instead of staying finished.
    for (OfferBase* offer : s().offers)
        if (offer && offer->IsBlackFridaySpecial() && offer->Status() == OfferStatus::Finished) {
            offer->Status(OfferStatus::Inactive);
            // A negative cell means no place on the board: Init calls initOnField only from 0 up,
            // and not for 100.
            offer->cellId(-1);
        }
}

void OffersController::ObBlackFridayActivated(bool isActive) {
    ActivateOffers();
    UpdateBlackFriday(isActive);
}

void OffersController::Init() {
    UpdateBlackFriday();
    // Copied before any init runs, so one offer's init cannot change which others are handled.
    std::vector<OfferBase*> active;
    for (OfferBase* offer : s().offers)
        if (offer && offer->Status() == OfferStatus::Active) active.push_back(offer);
    OfferBase* atStart = nullptr;
    for (OfferBase* offer : active) {
        offer->init(false);
        if (offer->cellId() >= 0 && offer->cellId() != 100) offer->initOnField();
        // When several offers ask to open at start, the last in list order wins.
        if (offer->afterOpenGame) atStart = offer;
    }
    if (!atStart) return;
    if (TutorialController::isSpeaking()) StartCoroutine(showAfterTutorial(atStart));
    else OfferExtensions::Show(atStart);
}

// An offer that comes up while the tutorial's character speaks would lie under her popup, out of reach
// until her goodbye: it waits for that.
engine::Routine OffersController::showAfterTutorial(OfferBase* offer) {
    co_await engine::WaitUntil([] { return !TutorialController::isSpeaking(); });
    if (offer && offer->Status() == OfferStatus::Active) OfferExtensions::Show(offer);  // it may have ended meanwhile
}

void OffersController::afterTask(Task* task) {
    engine::Log::Info("OffersController afterTask");
    ActivateOffers();
    UpdateBlackFriday();
    for (OfferBase* offer : s().offers) {
        if (!offer || offer->Status() != OfferStatus::Active || !offer->showAfterCompleteTask) continue;
        const std::string& shows = offer->showAfterCompleteTask->id;
        // An offer tied to "1_Task_1_1" opens after whichever task comes next, even a null one, as
        // long as it has not been shown; other offers need their own task's id.
        if ((task && shows == task->id) || (shows == "1_Task_1_1" && !offer->shown))
            StartCoroutine(showAfterTask(offer));
    }
}

engine::Routine OffersController::showAfterTask(OfferBase* offer) {
    co_await engine::WaitForSeconds(0.5f);
    engine::Log::Info("OffersController afterTaskCoroutine");
    // Nothing opens by itself when this returns true.
    if (InitData::IsZhubo()) co_return;
    if (TutorialController::isSpeaking()) co_await showAfterTutorial(offer);
    else OfferExtensions::Show(offer);
}

void OffersController::afterLevel() {
    engine::Log::Info("OffersController afterLevel");
    ActivateOffers();
    UpdateBlackFriday();
}

// ---- life cycle -------------------------------------------------------------------------------------

void OffersController::Awake() {
    s().instance = this;
    auto& list = s().offers;
    // The list outlives this component, so without clearing it a second Awake would enter each
    // offer twice.
    list.clear();
    for (Offer* offer : engine::DataAssets::LoadAll<Offer>("Offers")) list.push_back(offer);
    for (ProgressionOffer* offer : engine::DataAssets::LoadAll<ProgressionOffer>("ProgressionOffers"))
        list.push_back(offer);
}

void OffersController::Start() {
    Init();
    // Set after the first Init, so OnEnable repeats Init only when the component is enabled again
    // later.
    inited = true;
    StartCoroutine(refreshContainer());
    saleSwitch_ = BlackFriday::Instance().Activated.Subscribe([this](bool on) { ObBlackFridayActivated(on); });
}

void OffersController::OnEnable() {
    if (inited) Init();
}

// The column lays its new buttons out again once it is shown anew.
engine::Routine OffersController::refreshContainer() {
    GameModeOffers* columns = offerButtonsTr();
    if (!columns) co_return;
    // Held as a Ref because the columns may be destroyed during the wait; it is tested again
    // before use.
    engine::Ref<engine::GameObject> go = columns->gameObject();
    // Remembered so that columns hidden beforehand are not shown by the refresh.
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    co_await engine::WaitForSeconds(0.1f);
    if (go) go->SetActive(wasActive);
}

void OffersController::OnDestroy() {
    // The handler captures this component, so the subscription must end with it.
    saleSwitch_.reset();
    if (s().instance.get() == this) s().instance = nullptr;
}
