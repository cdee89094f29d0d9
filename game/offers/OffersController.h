#pragma once
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/board/GameMode.h"

class OfferBase;
class Task;

// The timed offers of the main scene, and the offer rate ("OFFER_RATE") that decides which may start.
// Completed with the offers: the offer assets, their activation after tasks and level-ups and their
// buttons come with them; until then the list is empty.
class OffersController : public engine::Behaviour {
public:
    static OffersController* instance();
    // Every offer, single-price ones first.
    static std::vector<OfferBase*>& offers();

    // An offer of that board, whatever its state, holds that cell: the board puts no chip there.
    static bool offerOnCell(int cellId, GameMode mode);

    // Stored "OFFER_RATE" (default 0); a write raises OfferRateChanged with the new rate.
    static int offerRate();
    static void offerRate(int value);
    static engine::Event<int>& OfferRateChanged();

    // Runs the purchase of the offer of that id, which grants its goods; an unknown id grants nothing.
    // isPurchase is false for a redeemed code, isGetLost true for a restored order.
    void buyOffer(const std::string& id, bool isPurchase, bool isGetLost);

    // The offer tests after a completed story task and after a level-up. Offers activate with their own
    // work; until then nothing is offered.
    void afterTask(Task* task) { (void)task; }
    void afterLevel() {}

    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        engine::Ref<OffersController> instance;
        std::vector<OfferBase*> offers;
        int offerRate = -1;  // -1: not read yet
        engine::Event<int> offerRateChanged;
    };
    static State& s() { return engine::App::statics<State>(); }
};
