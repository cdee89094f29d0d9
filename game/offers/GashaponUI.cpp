/*
 * Connects the capsule machine window to its model and stages each draw. onCreated looks up the
 * widgets, sets the prices, wraps the 3D machine and ball, and hooks up the buttons, the back key
 * and the currency listener. A tap goes to draw, where the model pays and grants at once; what
 * follows is only a show of sound, ball and result, run by timers. RefreshView re-reads the
 * counters from Currency whenever something may have changed them. The fly positions are shared
 * statics, not window members, so GetFlyPos answers without a window.
 */
#include "game/offers/GashaponUI.h"

#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GLoader3D.h"
#include "game/board/Item.h"
#include "game/core/AudioController.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/InitData.h"
#include "game/economy/Currency.h"
#include "game/minigames/ADPlayUtils.h"
#include "game/offers/GashaponExchangeInfo.h"
#include "game/offers/GashaponGiftUI.h"
#include "game/offers/GashaponExchangeUI.h"
#include "game/offers/GashaponPackUI.h"
#include "game/offers/GashaponRewardInfo.h"
#include "game/offers/GashaponRewardUI.h"
#include "game/offers/GashaponVo.h"
#include "game/offers/TestGogo.h"
#include "game/ui/PackageParts.h"

using package_parts::childOf;
using package_parts::setPage;
using package_parts::setText;

namespace {
// The machine's model is measured in metres; a hundred pixels each on screen.
constexpr float kMachineScale = 100;

// Takes a pointer to the controller's member rather than the clip, so the instance is tested
// before the clip is read. With no controller the call is silent.
void playSound(engine::Ref<engine::AudioSource> AudioController::*which) {
    if (AudioController* audio = AudioController::instance()) AudioController::play((audio->*which).get());
}
}  // namespace

GashaponUI::GashaponUI() {
    // Fetched before CreateUI, because onCreated reads the prices from the model without testing
    // it.
    gashaVo = GashaponVo::Instance();
    CreateUI(
        "Gashapon", "Gashapon", [this](const std::any&) { onCreated(); }, true);
}

void GashaponUI::onCreated() {
    engine::GComponent* view = mainView.get();
    mask = view->GetChild("mask");
    engine::GObject* root = view->GetChild("ui");
    ui = root ? root->asCom() : nullptr;
    // From here on ui is used without a test, so a window that lacks it has to stop at this point.
    if (!ui) {
        engine::Log::Error("the capsule machine window has no \"ui\"; it closes");
        dispose();
        return;
    }
    engine::GObject* machine = ui->GetChild("gashaCom");
    gashaCom = machine ? machine->asCom() : nullptr;
    coinTf = childOf(ui->GetChild("coinMc"), "num");
    ticketTf = childOf(ui->GetChild("ticketMc"), "num");
    pieceTf = childOf(ui->GetChild("pieceMc"), "num");
    closeBtn = ui->GetChild("closeBtn");
    exchangeBtn = ui->GetChild("exchangeBtn");
    noticeBtn = ui->GetChild("noticeBtn");
    oneBtn = ui->GetChild("oneBtn");
    fiveBtn = ui->GetChild("fiveBtn");
    dailyGiftBtn = ui->GetChild("dailyGiftBtn");
    promoteGiftBtn = ui->GetChild("promoteGiftBtn");

    // The model holds -1 when the coin prices did not read, and the button then shows "-". A price
    // of 0 is valid and shows as 0.
    auto price = [](int coins) { return coins >= 0 ? std::to_string(coins) : std::string("-"); };
    setText(childOf(oneBtn, "numCoin"), price(gashaVo->OneCoinPrice()));
    setText(childOf(oneBtn, "numTicket"), std::to_string(GashaponVo::OneTicketPrice));
    setText(childOf(fiveBtn, "numCoin"), price(gashaVo->FiveCoinPrice()));
    setText(childOf(fiveBtn, "numTicket"), std::to_string(GashaponVo::FiveTicketPrice));

    // Gives the widget's own origin in global coordinates. A missing widget gives (0, 0), which
    // recordFlyPositions turns into (-50, 0) for a counter.
    auto at = [this](const char* name) {
        engine::GObject* o = ui->GetChild(name);
        return o ? o->LocalToGlobal({0, 0}) : engine::Vector2{0, 0};
    };
    recordFlyPositions(at("coinMc"), at("ticketMc"), at("pieceMc"), at("otherMc"), at("exchangeBtn"));

    // wrap has already logged a null copy, so only a missing mixer is reported here. Draws still
    // work without either, since machineComp is tested before it is played.
    if (engine::GameObject* copy = wrap(kMachine, "effect")) {
        engine::GameObject* body = copy->child(0);
        engine::GameObject* mixer = body ? body->child(2) : nullptr;
        machineComp = mixer ? mixer->GetComponent<TestGogo>() : nullptr;
        if (!machineComp) engine::Log::Error("the capsule machine has no mixer on its first child's third child");
    }
    ball = wrap(kBall, "ballEffect");
    if (ball) ball->SetActive(false);

    // A button the layout lacks is skipped, and the rest of the window still works.
    auto on = [this](engine::GObject* button, void (GashaponUI::*click)()) {
        if (!button) return;
        button->onClick.Add([this, click] { (this->*click)(); });
    };
    if (closeBtn) closeBtn->onClick.Add([this] { dispose(); });
    on(oneBtn.get(), &GashaponUI::ClickOneBtn);
    on(fiveBtn.get(), &GashaponUI::ClickFiveBtn);
    on(exchangeBtn.get(), &GashaponUI::ClickExchangeBtn);
    on(noticeBtn.get(), &GashaponUI::ClickNoticeBtn);
    on(dailyGiftBtn.get(), &GashaponUI::ClickDailyGiftBtn);
    on(promoteGiftBtn.get(), &GashaponUI::ClickPromoteGiftBtn);
    // The back key is the X, except while a draw plays.
    ADPlayUtils::BindBackKey(this, [this] {
        // The mask's touchable flag doubles as the sign that a draw is playing: draw sets it and
        // the result step clears it. Without a mask the back key always closes.
        if (!mask || !mask->touchable()) dispose();
    });
    // The token is tested before this is touched, so an event that arrives after the window object
    // is gone does nothing. The subscription is held in currencyChange_ until dispose empties it.
    currencyChange_ = EventManager::GetInstance().AddEventListener(
        CustomEventType::CURRENCY_CHANGE, Event_CallBack([token = aliveToken(), this](const std::any&) {
            if (!token.expired()) RefreshView();
        }));

    RefreshView();
    // Whether a pack is on offer depends on the clock as well as on purchases, so the gift buttons
    // are polled instead of waiting for an event.
    doLoopBegin(1, [this](const std::any&) { GiftStateRefresh(); });
}

engine::GameObject* GashaponUI::wrap(const char* address, const char* holder) {
    // The cast gives null for a child that is absent or is no 3D loader, and both end in the same
    // logged failure as a template that does not load.
    auto* loader = dynamic_cast<engine::GLoader3D*>(childOf(gashaCom ? gashaCom->GetChild(holder) : nullptr, "3DLoader"));
    engine::GameObject* tpl = engine::AssetCatalog::LoadTemplateBlocking(address);
    if (!loader || !tpl) {
        engine::Log::Error(std::string("the capsule machine window cannot show ") + address);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(tpl);
    // Only the copy is needed from here on. The release must stay after Instantiate, which still
    // reads the template.
    engine::AssetCatalog::ReleaseAsset(static_cast<const void*>(tpl));
    copy->transform().localScale = {kMachineScale, kMachineScale, kMachineScale};
    loader->SetWrapTarget(copy, false, 1, 1);
    return copy;
}

void GashaponUI::RefreshView() {
    // The alive token covers a window object that is gone; this test covers one that is closed but
    // still exists.
    if (hasDispose) return;
    const int tickets = Currency::GetValue(ItemType::GashaponTicket);
    setText(coinTf.get(), std::to_string(Currency::GetValue(ItemType::Coin)));
    setText(ticketTf.get(), std::to_string(tickets));
    setText(pieceTf.get(), std::to_string(Currency::GetValue(ItemType::GashaponPiece)));
    // Page 1 is the ticket page. The thresholds are the ones pay charges, so the page matches what
    // a tap will cost: with 3 tickets the single draw shows tickets and the five-draw shows coins.
    setPage(oneBtn.get(), "useTicket", tickets >= GashaponVo::OneTicketPrice ? 1 : 0);
    setPage(fiveBtn.get(), "useTicket", tickets >= GashaponVo::FiveTicketPrice ? 1 : 0);
}

void GashaponUI::GiftStateRefresh() {
    // One reading of the clock serves both tests, so the two buttons cannot disagree around
    // midnight.
    const engine::DateTime now = engine::Clocks::Now();
    if (promoteGiftBtn) promoteGiftBtn->setVisible(gashaVo->CanShowPromote(now));
    if (dailyGiftBtn) dailyGiftBtn->setVisible(gashaVo->CanShowDailyGift(now));
}

void GashaponUI::ClickOneBtn() { draw(false); }
void GashaponUI::ClickFiveBtn() { draw(true); }

void GashaponUI::draw(bool five) {
    bool isNewFurn = false;
    const GashaponVo::Prizes* drawn = five ? gashaVo->PlayFiveGashapon(isNewFurn) : gashaVo->PlayOneGashapon(isNewFurn);
    // The model has already reported a refused draw, so no sound, mask or timer starts.
    if (!drawn) return;
    // The model's list is refilled by the next draw; the result keeps its own.
    GashaponVo::Prizes prizes = *drawn;
    for (const GashaponRewardInfo* prize : prizes) engine::Log::Error("获取奖励 " + prize->ToString());
    // Payment and prizes are booked by now, so the counters move at the tap and not when the ball
    // appears.
    RefreshView();
    playSound(&AudioController::gashaponSound1);
    // Keeps a second draw from starting over this one until the result step clears it.
    if (mask) mask->setTouchable(true);
    if (ball) ball->SetActive(false);
    if (machineComp) machineComp->Play = true;
    // The prizes are captured by value because draw has returned long before the timers fire. The
    // second timer starts inside the first, so the result opens after 2 + 1 = 3 s.
    doOnce(kBallSeconds, [this, prizes, isNewFurn](const std::any&) {
        playSound(&AudioController::gashaponSound2);
        if (ball) ball->SetActive(true);
        doOnce(kResultSeconds, [this, prizes, isNewFurn](const std::any&) {
            if (mask) mask->setTouchable(false);
            BaseSprite::Show<GashaponRewardUI>(prizes, isNewFurn, [token = aliveToken(), this] {
                if (!token.expired()) RefreshView();
            });
        });
    });
}

void GashaponUI::ClickExchangeBtn() {
    // With cheats on, each tap also adds 100 pieces and 10 tickets before the exchange opens.
    if (InitData::Cheat()) {
        Currency::AddGashaponPiece(100, "Cheat");
        Currency::AddGashaponTicket(10, "Cheat");
        RefreshView();
    }
    BaseSprite::Show<GashaponExchangeUI>();
}

void GashaponUI::ClickNoticeBtn() { BaseSprite::Show<GashaponPackUI>(); }
void GashaponUI::ClickDailyGiftBtn() { BaseSprite::Show<GashaponGiftUI>(true); }
void GashaponUI::ClickPromoteGiftBtn() { BaseSprite::Show<GashaponGiftUI>(false); }

void GashaponUI::dispose() {
    // The X, the back key and the failure path of onCreated all lead here, so a repeated call has
    // to do nothing.
    if (hasDispose) return;
    BaseSprite::dispose();
    currencyChange_ = {};
    ADPlayUtils::UnbindBackKey(this);
}

engine::Vector2 GashaponUI::GetFlyPos(ItemType type) {
    const auto& st = s();
    switch (type) {
        case ItemType::Coin:
            return st.coin;
        case ItemType::GashaponTicket:
            return st.ticket;
        case ItemType::GashaponPiece:
            return st.piece;
        default:
            return Item::isCurrency(type) ? st.other : st.exchange;
    }
}

engine::Vector2 GashaponUI::GetFlyPos(const GashaponRewardInfo& info) {
    // A currency reward without an item has no type to go by and flies to the exchange button, as
    // furniture does.
    if (info.gashaType == GashaponRewardType::Currency && info.item) return GetFlyPos(info.item->type);
    return s().exchange;
}

engine::Vector2 GashaponUI::GetFlyPos(const GashaponExchangeInfo& info) {
    if (info.gashaType == GashaponRewardType::Currency && info.item) return GetFlyPos(info.item->type);
    return s().exchange;
}

void GashaponUI::recordFlyPositions(engine::Vector2 coin, engine::Vector2 ticket, engine::Vector2 piece,
                                    engine::Vector2 otherCurrency, engine::Vector2 exchangeButton) {
    auto& st = s();
    // The first window's layout counts for the whole run. A coin counter at (400, 30) is recorded
    // as (350, 30), while the exchange button keeps its position unshifted.
    if (st.recorded) return;
    st.recorded = true;
    const engine::Vector2 left(50, 0);
    st.coin = coin - left;
    st.ticket = ticket - left;
    st.piece = piece - left;
    st.other = otherCurrency - left;
    st.exchange = exchangeButton;
}
