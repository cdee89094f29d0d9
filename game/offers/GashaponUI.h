#pragma once
#include <memory>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"
#include "game/board/ItemType.h"
#include "game/ui/BaseSprite.h"

class GashaponExchangeInfo;
class GashaponRewardInfo;
class GashaponVo;
class TestGogo;

// The capsule machine's window: the ticket, piece and coin counters, the one- and five-draw buttons
// with their prices, the machine whose balls mix while a draw plays, and the exchange, prize-list and
// gift-pack buttons. A draw is paid and granted at the tap; the window then blocks its buttons for
// the 3 s the machine mixes and opens the result. Open it through GashaponVo::OpenGashapon.
class GashaponUI : public BaseSprite {
public:
    static constexpr const char* kMachine = "Gashapon/GashaponMachine 1";
    static constexpr const char* kBall = "Gashapon/Niudanji_sphere";
    static constexpr float kBallSeconds = 2;    // the ball comes out
    static constexpr float kResultSeconds = 1;  // and the result opens after it

    GashaponUI();

    void ClickOneBtn();
    void ClickFiveBtn();
    void ClickExchangeBtn();
    void ClickNoticeBtn();
    void ClickDailyGiftBtn();
    void ClickPromoteGiftBtn();
    // The counters, and each draw button on its ticket page when the tickets pay for it.
    void RefreshView();
    // The gift buttons show while their pack can be bought.
    void GiftStateRefresh();
    void dispose() override;

    // The screen position a reward of that type flies to: the coin counter for coins, the ticket and
    // piece counters for tickets and pieces, the other-currency counter for every other currency and
    // the exchange button for board items; the screen origin until a machine window has been built.
    static engine::Vector2 GetFlyPos(ItemType type);
    // Currencies go by their type; board items and furniture to the exchange button.
    static engine::Vector2 GetFlyPos(const GashaponRewardInfo& info);
    static engine::Vector2 GetFlyPos(const GashaponExchangeInfo& info);
    // Recorded the first time the window is built; later builds change nothing. The counters' targets
    // sit 50 units left of the counters.
    static void recordFlyPositions(engine::Vector2 coin, engine::Vector2 ticket, engine::Vector2 piece,
                                   engine::Vector2 otherCurrency, engine::Vector2 exchangeButton);

    engine::Ref<engine::GComponent> ui, gashaCom;
    engine::Ref<engine::GObject> coinTf, ticketTf, pieceTf;
    engine::Ref<engine::GObject> closeBtn, exchangeBtn, noticeBtn, oneBtn, fiveBtn, dailyGiftBtn, promoteGiftBtn;
    engine::Ref<engine::GObject> mask;
    engine::Ref<TestGogo> machineComp;
    engine::Ref<engine::GameObject> ball;
    GashaponVo* gashaVo = nullptr;  // the model (BaseSprite's vo is the window's own)

private:
    void onCreated();
    void draw(bool five);
    // A copy of a template wrapped into the 3D loader of that child of gashaCom.
    engine::GameObject* wrap(const char* address, const char* holder);

    engine::Subscription currencyChange_;

    struct State {
        bool recorded = false;
        engine::Vector2 coin, ticket, piece, other, exchange;
    };
    static State& s() { return engine::App::statics<State>(); }
};
