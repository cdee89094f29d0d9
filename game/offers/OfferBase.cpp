/*
 * Carries a timed offer from its start conditions to its end, keeping status and board cell both
 * in memory and in the save. activate marks it Active and init gives it a countdown and a side
 * button; activateOnField picks a cell and initOnField puts a button copy there. A purchase and a
 * countdown that runs out both end in deactivate. The shown offer, the one before it and the
 * button templates live in per-App statics shared by all offers.
 */
#include "game/offers/OfferBase.h"

#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/core/InitData.h"
#include "game/core/SaveController.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"
#include "game/liveops/EventConfig.h"
#include "game/liveops/EventController.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OfferShopPanel.h"
#include "game/offers/OffersController.h"
#include "game/offers/VerticalOffers.h"
#include "game/progression/LevelController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
engine::Prefs& prefs() {
    return engine::App::current().prefs();
}

// A task counts as done only as the story list has it: one missing from it is not done.
bool storyTaskDone(const Task* task) {
    // No task set means no condition, so it passes.
    if (!task) return true;
    for (Task* t : TasksController::tasks())
        if (t && t->id == task->id) return t->completed();
    return false;
}

struct Templates {
    std::map<std::string, engine::Ref<engine::GameObject>> built;
};
}  // namespace

OfferBase::~OfferBase() {
    // The countdown's end handler holds this and must not outlive the offer.
    timerEnd_.reset();
}

void OfferBase::readBase(OfferBase& offer, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", offer.id);
    in.field(j, "title", offer.title);
    in.field(j, "duration", offer.duration);
    in.field(j, "minRate", offer.minRate);
    in.field(j, "maxRate", offer.maxRate);
    in.field(j, "buyRate", offer.buyRate);
    in.field(j, "passRate", offer.passRate);
    in.field(j, "playerLevel", offer.playerLevel);
    offer.afterCompleteTask = in.ref<Task>(j, "afterCompleteTask");
    in.field(j, "playerLevelForField", offer.playerLevelForField);
    offer.afterCompleteTaskForField = in.ref<Task>(j, "afterCompleteTaskForField");
    offer.showAfterCompleteTask = in.ref<Task>(j, "showAfterCompleteTask");
    in.field(j, "afterOpenGame", offer.afterOpenGame);
    in.field(j, "additionalConditionEnergy", offer.additionalConditionEnergy);
    in.field(j, "offerShopPanelPrefab", offer.offerShopPanelPrefab);
    in.field(j, "buttonPrefab", offer.buttonPrefab);
    in.field(j, "priority", offer._priority);
    in.field(j, "isBlackFridaySpecial", offer._isBlackFridaySpecial);
}

// ---- the shown offer --------------------------------------------------------------------------------

OfferBase* OfferBase::instance() {
    return s().instance;
}
OfferBase* OfferBase::prevOffer() {
    return s().prevOffer;
}

void OfferBase::instance(OfferBase* offer) {
    // The old instance is saved before it is overwritten. Showing the same offer twice in a row
    // makes both pointers equal.
    s().prevOffer = s().instance;
    s().instance = offer;
}

void OfferBase::setInstances(OfferBase* prev, OfferBase* current) {
    s().prevOffer = prev;
    s().instance = current;
}

// ---- stored state -----------------------------------------------------------------------------------

OfferStatus OfferBase::Status() {
    // None marks a status not read yet. The first call loads it, and a stored number outside 0 to
    // 2 counts as Inactive; later calls use the cached value.
    if (status_ == OfferStatus::None) {
        const int stored = prefs().GetInt(OfferStatusKey(), 0);
        status_ = stored >= 0 && stored <= 2 ? static_cast<OfferStatus>(stored) : OfferStatus::Inactive;
    }
    return status_;
}

void OfferBase::Status(OfferStatus value) {
    status_ = value;
    SaveController::save(OfferStatusKey(), static_cast<int>(value));
}

int OfferBase::cellId() {
    // -2 means not read yet, while -1 is a real answer: no cell was ever stored.
    if (cellId_ == -2) cellId_ = prefs().GetInt("OFFER_" + id + "_CELL_ID", -1);
    return cellId_;
}

void OfferBase::cellId(int value) {
    cellId_ = value;
    SaveController::save("OFFER_" + id + "_CELL_ID", value);
}

bool OfferBase::IsEventTask(Task* task) {
    if (!task) return false;
    EventConfig* event = EventController::currentEvent();
    if (!event) return false;
    for (Task* t : event->tasks())
        if (t == task || (t && t->id == task->id)) return true;
    return false;
}

GameMode OfferBase::gameMode() const {
    // One event task among the two conditions is enough for Event. The answer follows the current
    // event, so it can change when that event ends.
    return IsEventTask(afterCompleteTask) || IsEventTask(afterCompleteTaskForField) ? GameMode::Event
                                                                                    : GameMode::Regular;
}

void OfferBase::OnEnable() {
    cellId_ = -2;
    status_ = OfferStatus::None;
    timerEnd_.reset();
    timer = nullptr;
    offerButton = nullptr;
    offerOnFieldButton = nullptr;
    shown = false;
}

// ---- activation -------------------------------------------------------------------------------------

bool OfferBase::canActivate() {
    if (EventController::isEvent()) return false;
    if (Status() != OfferStatus::Inactive) return false;
    if (LevelController::level() < playerLevel) return false;
    if (!storyTaskDone(afterCompleteTask)) return false;
    const int rate = OffersController::offerRate();
    // Both ends count: a window of 2 to 5 admits rates 2, 3, 4 and 5.
    if (rate < minRate || rate > maxRate) return false;
    if (IsBlackFridaySpecial() && !BlackFriday::Instance().IsActive()) return false;
    // Offers with "Progression" in their id are kept out of this path, and out of
    // canActivateOnField too.
    return id.find("Progression") == std::string::npos;
}

bool OfferBase::canActivateOnField() {
    // A cell of -1 lets the board button be placed once: activateOnField stores a cell, and
    // deactivate stores 100.
    return AnalyticsController::UG_OFFER_ON_FIELD() == 1 && Status() == OfferStatus::Active && cellId() == -1 &&
           id.find("Progression") == std::string::npos && LevelController::level() >= playerLevelForField &&
           storyTaskDone(afterCompleteTaskForField);
}

void OfferBase::activate() {
    Status(OfferStatus::Active);
    // Offers of the same title that have not started are finished for good, so they cannot follow
    // this one. Ones already Active are left running.
    for (OfferBase* other : OffersController::offers())
        if (other && other != this && other->title == title && other->Status() == OfferStatus::Inactive)
            other->Status(OfferStatus::Finished);
    init(true);
}

void OfferBase::init(bool set) {
    engine::Log::Info("Offer init: " + id);
    // The countdown is set up ahead of the button checks, so an offer without a button template or
    // a column still runs out on time.
    if (!TimerController::find(id)) setTimer(set);
    if (buttonPrefab.empty()) return;
    VerticalOffers* column = OffersController::column(gameMode());
    if (!column) {
        engine::Log::Error("Offer " + id + ": no offer column for its board");
        return;
    }
    if (OfferButton* button = CreateButton(column->gameObject())) {
        offerButton = button;
        column->Add(button);
    }
}

void OfferBase::setTimer(bool set) {
    Timer* t = TimerController::Create(id, duration);
    if (!t) return;
    timer = t;
    // The handler is attached before init, so an end raised while the timer is being initialised
    // still reaches endTimer.
    timerEnd_ = t->actionEnd.Subscribe([this] { endTimer(); });
    t->init(set);
}

void OfferBase::stopTimer() {
    // Unsubscribing first keeps the timer's removal from calling endTimer.
    timerEnd_.reset();
    if (Timer* t = timer.get()) TimerController::Remove(t);
    timer = nullptr;
}

void OfferBase::activateOnField() {
    if (InitData::IsZhubo()) return;
    // The cell is saved first and initOnField reads it back, so a later run can put the button on
    // the same cell by calling initOnField alone.
    cellId(FieldController::GetFirstFreeCellId(gameMode()));
    initOnField();
}

void OfferBase::initOnField() {
    if (InitData::IsZhubo()) return;
    engine::Log::Info("Offer initOnField: " + id);
    const int cell = cellId();
    // A negative cell means none was given, and 100 means the board button is gone for good;
    // neither may be used as an index into the field.
    if (buttonPrefab.empty() || cell < 0 || cell == 100) return;
    engine::GameObject* cellGo = FieldController::GetField(gameMode())[cell];
    if (!cellGo) return;
    engine::GameObject* tpl = templateAt(buttonPrefab);
    if (!tpl) return;
    auto* copy = engine::Instantiate(tpl, cellGo);
    copy->transform().StretchToParent();
    auto* button = copy->GetComponent<OfferButton>();
    if (!button) {
        engine::Log::Error("Offer " + id + ": its button template has no offer button");
        // The copy already sits in the cell, so it is removed at once rather than left there as a
        // dead picture.
        engine::DestroyImmediate(copy);
        return;
    }
    // OfferButton reads both values when it starts: the offer for its texts, onField for its board
    // look and its pop-in.
    button->offer(this);
    button->onField = true;
    offerOnFieldButton = button;
}

void OfferBase::deactivate(float delay) {
    // A countdown left running would end the offer a second time and pay its rate again.
    stopTimer();
    // The finished state is saved before the views are touched, so the shop refresh and the
    // Deactivated handlers below already see it.
    Status(OfferStatus::Finished);
    // The side button is hidden and stays in its column, while the board one is destroyed.
    if (OfferButton* side = offerButton.get()) side->gameObject()->SetActive(false);
    if (OfferButton* board = offerOnFieldButton.get()) engine::Destroy(board->gameObject());
    offerOnFieldButton = nullptr;
    cellId(100);
    // The popup is closed only if this offer was the last one shown; an offer running out in the
    // background leaves another's popup open.
    if (instance() == this)
        if (Popup* popup = UIController::popups().find("OfferPopup"); popup && popup->gameObject()->activeSelf())
            popup->hidePopup(delay);
    OfferShopPanel::refresh();
    Deactivated.Invoke(*this);
}

// An expiry adds passRate where a purchase adds buyRate. deactivate stops the countdown, so one
// offer does not add both.
void OfferBase::endTimer() {
    deactivate(0);
    OffersController::offerRate(engine::Mathf::AddClamped(OffersController::offerRate(), passRate));
}

OfferButton* OfferBase::CreateButton(engine::GameObject* parent) {
    engine::GameObject* tpl = templateAt(buttonPrefab);
    if (!tpl) return nullptr;
    auto* copy = engine::Instantiate(tpl, parent);
    auto* button = copy->GetComponent<OfferButton>();
    if (!button) {
        engine::Log::Error("Offer " + id + ": its button template has no offer button");
        engine::DestroyImmediate(copy);
        return nullptr;
    }
    button->offer(this);
    return button;
}

engine::GameObject* OfferBase::templateAt(const std::string& address) {
    if (address.empty()) return nullptr;
    auto& built = engine::App::statics<Templates>().built;
    // The Ref is tested as well as the key: a template destroyed since then is loaded again.
    // Failed loads are not stored, so the next call tries again.
    if (auto it = built.find(address); it != built.end() && it->second) return it->second.get();
    engine::GameObject* tpl = engine::AssetCatalog::LoadTemplateBlocking(address);
    if (tpl) built[address] = tpl;
    return tpl;
}
