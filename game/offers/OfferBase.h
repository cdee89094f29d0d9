#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/GameMode.h"
#include "game/offers/OfferStatus.h"

class OfferButton;
class Task;
class Timer;

// A timed offer: a data asset with its stored state ("OFFER_" + id + "_STATUS" and "_CELL_ID"). After a
// task or a level-up it may start when the player has reached it (level, a task done first, the offer
// rate's window, the sale); it then counts down, shows its button in the side column of its board and,
// for some players, on a free board cell, and ends when it runs out or is bought.
class OfferBase {
public:
    virtual ~OfferBase();

    // The offer's content changed (the sale switched); views rebuild.
    engine::Event<> Modified;
    // The offer has finished.
    engine::Event<OfferBase&> Deactivated;

    // Equals the id of the offer's product row; part of the stored keys.
    std::string id;
    // Text key of the title; offers of one title exclude each other.
    std::string title;
    int duration = 0;  // seconds of the countdown
    int minRate = 0;   // the offer-rate window, both ends included
    int maxRate = 0;
    int buyRate = 0;   // added to the offer rate when bought
    int passRate = 0;  // added when its countdown runs out
    int playerLevel = 0;
    Task* afterCompleteTask = nullptr;  // a story task done before it starts
    int playerLevelForField = 0;
    Task* afterCompleteTaskForField = nullptr;  // a story task done before its board button
    Task* showAfterCompleteTask = nullptr;      // completing it shows the offer
    bool afterOpenGame = false;                 // shown at start-up while it runs
    int additionalConditionEnergy = 999;
    // Addresses of the templates: its page in the shop's carousel, and its side and board button.
    std::string offerShopPanelPrefab;
    std::string buttonPrefab;

    // Run-time.
    engine::Ref<OfferButton> offerButton;         // in the side column
    engine::Ref<OfferButton> offerOnFieldButton;  // on a board cell
    engine::Ref<Timer> timer;                     // the countdown
    bool shown = false;                           // shown in this run

    // The offer shown last, in the popup or the shop's carousel: what the pay button buys for every
    // product id beginning with "offer"; none before offers show.
    static OfferBase* instance();
    static OfferBase* prevOffer();
    // Makes offer the shown one; the one shown before becomes prevOffer.
    static void instance(OfferBase* offer);
    // Sets both, as the carousel's arrows do.
    static void setInstances(OfferBase* prev, OfferBase* current);

    OfferStatus Status();
    void Status(OfferStatus value);
    std::string OfferStatusKey() const { return "OFFER_" + id + "_STATUS"; }
    // The board cell of the offer's board button: -1 none, 100 taken off the board for good.
    int cellId();
    void cellId(int value);
    // Event while a condition task is one of the current event's tasks, else Regular.
    GameMode gameMode() const;
    static bool IsEventTask(Task* task);

    int Priority() const { return _priority; }
    void Priority(int value) { _priority = value; }
    bool IsBlackFridaySpecial() const { return _isBlackFridaySpecial; }
    void IsBlackFridaySpecial(bool on) { _isBlackFridaySpecial = on; }

    virtual std::optional<int> SaleValue() const = 0;
    virtual void buy(bool isPurchase, bool isGetLost) = 0;
    virtual void ReceiveOffer() {}

    bool canActivate();
    bool canActivateOnField();
    void activate();
    // Makes the countdown (started now, or read back) unless one runs, and the side button.
    void init(bool set);
    void setTimer(bool set);
    void activateOnField();
    void initOnField();
    // Ends the offer; the offer popup, when it shows this offer, slides out after delay seconds.
    void deactivate(float delay);
    // The countdown ran out.
    void endTimer();
    // A copy of the button template for this offer under parent; none without a template.
    OfferButton* CreateButton(engine::GameObject* parent);
    void OnModified() { Modified.Invoke(); }

    // The template at an address, built once; none (logged) when the address names none.
    static engine::GameObject* templateAt(const std::string& address);

    // Each run reads the stored state again and starts with no countdown, buttons or show.
    void OnEnable();

protected:
    // The fields every kind of offer shares.
    static void readBase(OfferBase& offer, const nlohmann::json& j, engine::DataAssetReader& in);

private:
    void stopTimer();

    int _priority = 1;
    bool _isBlackFridaySpecial = false;
    int cellId_ = -2;  // -2: not read yet
    OfferStatus status_ = OfferStatus::None;
    engine::Subscription timerEnd_;

    struct State {
        OfferBase* instance = nullptr;
        OfferBase* prevOffer = nullptr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
