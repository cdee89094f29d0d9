#pragma once
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "game/board/GameMode.h"
#include "game/offers/OfferStatus.h"

// A timed offer: a data asset with its stored state ("OFFER_" + id + "_STATUS" and "_CELL_ID").
class OfferBase {
public:
    virtual ~OfferBase() = default;

    // The offer's content changed (the sale switched); views rebuild.
    engine::Event<> Modified;
    // The offer has finished.
    engine::Event<OfferBase&> Deactivated;

    // Equals the id of the offer's product row; part of the stored keys.
    std::string id;
    // Text key of the title; offers of one title exclude each other.
    std::string title;
    int buyRate = 0;   // added to the offer rate when bought
    int passRate = 0;  // added when its countdown runs out

    // The offer shown last, which the pay button buys for every product id beginning with "offer";
    // none before offers start.
    static OfferBase* instance();
    static OfferBase* prevOffer();
    // Makes offer the shown one; the one shown before becomes prevOffer.
    static void instance(OfferBase* offer);

    OfferStatus Status();
    void Status(OfferStatus value);
    // The board cell of the offer's board button: -1 none, 100 taken off the board for good.
    int cellId();
    void cellId(int value);
    // The board the offer belongs to. Completed with the offers: every offer is on the story board
    // until offers name the tasks they follow.
    GameMode gameMode() const { return GameMode::Regular; }

    bool IsBlackFridaySpecial() const { return _isBlackFridaySpecial; }
    void IsBlackFridaySpecial(bool on) { _isBlackFridaySpecial = on; }

    virtual std::optional<int> SaleValue() const = 0;
    virtual void buy(bool isPurchase, bool isGetLost) = 0;
    virtual void ReceiveOffer() {}

    // Ends the offer; the offer popup, when it shows this offer, slides out after delay seconds.
    // Completed with the offers: its buttons and its shop page follow with them.
    void deactivate(float delay);
    void OnModified() { Modified.Invoke(); }

    // Each run reads the stored state again.
    void OnEnable();

private:
    bool _isBlackFridaySpecial = false;
    int cellId_ = -2;  // -2: not read yet
    OfferStatus status_ = OfferStatus::None;

    struct State {
        OfferBase* instance = nullptr;
        OfferBase* prevOffer = nullptr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
