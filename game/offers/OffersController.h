#pragma once
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/board/GameMode.h"

class GameModeOffers;
class OfferBase;
class Task;
class VerticalOffers;

// The timed offers of the main scene, and the offer rate ("OFFER_RATE") that decides which may start:
// it climbs as the player buys offers, lets them run out and buys gem packs, and each offer names the
// window of rates in which it starts, so the offers form a ladder.
class OffersController : public engine::Behaviour {
public:
    static OffersController* instance();
    // Every offer: the single-price ones of "Offers", then the tiered ones of "ProgressionOffers".
    static std::vector<OfferBase*>& offers();

    // An offer of that board, whatever its state, holds that cell: the board puts no chip there.
    static bool offerOnCell(int cellId, GameMode mode);

    // Stored "OFFER_RATE" (default 0); a write raises OfferRateChanged with the new rate.
    static int offerRate();
    static void offerRate(int value);
    static engine::Event<int>& OfferRateChanged();

    // The room screen's offer columns, and the one of a board; none before the room screen is up.
    static GameModeOffers* offerButtonsTr();
    static VerticalOffers* column(GameMode mode);

    // Runs the purchase of the offer of that id, which grants its goods; an unknown id grants nothing.
    // isPurchase is false for a redeemed code, isGetLost true for a restored order.
    void buyOffer(const std::string& id, bool isPurchase, bool isGetLost);
    // Grants the offer of that id for free.
    void ReceiveOffer(const std::string& id);

    // After a completed story task: offers that may start do, sale-only ones follow the sale, and the
    // offers this task shows open half a second later.
    void afterTask(Task* task);
    void afterLevel();

    // Every offer that may start does, then every running one that may take a board cell does.
    void ActivateOffers();
    // Outside the sale, sale-only offers end and wait for the next sale.
    void UpdateBlackFriday();
    void UpdateBlackFriday(bool isActive);
    // The running offers' countdowns and buttons, and the start-up show.
    void Init();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ObBlackFridayActivated(bool isActive);
    engine::Routine refreshContainer();
    engine::Routine showAfterTask(OfferBase* offer);
    engine::Routine showAfterTutorial(OfferBase* offer);

    bool inited = false;
    engine::Subscription saleSwitch_;

    struct State {
        engine::Ref<OffersController> instance;
        std::vector<OfferBase*> offers;
        int offerRate = -1;  // -1: not read yet
        engine::Event<int> offerRateChanged;
    };
    static State& s() { return engine::App::statics<State>(); }
};
