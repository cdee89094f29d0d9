/*
 * Runs the home screen: it binds the buttons, slides the edge panels, plays the task progress bar,
 * and routes taps to the board, the event and the other features. Awake registers the shared
 * instance and Start binds buttons and tournament callbacks, while each enable refreshes what
 * depends on the game mode and the pending task. Update keeps the event button in step with the
 * event. A score counter and a saved day together decide whether the play button leads to the
 * board or to a tournament invitation first.
 */
#include "game/progression/RoomUI.h"

#include <cstdint>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/tween/Tween.h"
#include "game/board/BookCsUI.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/GameModeOffers.h"
#include "game/board/GameUI.h"
#include "game/board/ItemType.h"
#include "game/core/EventManager.h"
#include "game/core/InitData.h"
#include "game/core/JSManager.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/liveops/RateController.h"
#include "game/liveops/TournamentInfoPopup.h"
#include "game/liveops/TournamentsController.h"
#include "game/offers/GashaponVo.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassGiftPanel.h"
#include "game/offers/VipController.h"
#include "game/progression/Furniture.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/services/SDKManager.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "game/ui/Window.h"

namespace {

engine::Prefs& prefs() { return engine::App::current().prefs(); }

constexpr engine::Color kLocked{0.6f, 0.6f, 0.6f, 1};
constexpr engine::Color kUnlocked{1, 1, 1, 1};

// Read from the preferences at each call, so a changed count or threshold applies at the next
// refresh or tap; 22 and 20 serve when no threshold is stored.
int taskTotalNum() { return prefs().GetInt("taskTotalNum", 0); }
int adGameOpenLv() { return prefs().GetInt("ADGameOpenLv", 22); }
// The locked mini-games' toast, the threshold in its place; the text is its own key.
constexpr const char* kUnlockAfterTasks = "完成第{0}个任务开启";

int gashaponOpenLv() { return prefs().GetInt("GashaponOpenLv", 20); }

// Skips a button the scene does not set. The lambda copies the member pointer, since it outlives
// this call.
void wire(const engine::Ref<engine::Button>& button, RoomUI* screen, void (RoomUI::*action)()) {
    if (button) button->onClick.Bind(screen, [action](RoomUI& r) { (r.*action)(); });
}

void setShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void setShown(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

// Returns null for an unset button or too few children, so callers can tint whatever exists. Only
// the upper bound is checked, so the index must not be negative.
engine::GameObject* childAt(const engine::Ref<engine::Button>& button, int index) {
    if (!button || index >= static_cast<int>(button->gameObject()->childCount())) return nullptr;
    return button->gameObject()->child(index);
}

// A popup that exists but is inactive counts as closed.
bool popupActive(const std::string& name) {
    Popup* popup = UIController::popups().find(name);
    return popup && popup->gameObject()->activeSelf();
}

// The room's tasks of the current task list; with done, only the completed ones.
int roomTaskCount(const Room* room, bool done) {
    // Rooms are matched by pointer, and null entries in the list are skipped.
    int n = 0;
    for (Task* task : TasksController::tasks())
        if (task && task->room == room && (!done || task->completed())) ++n;
    return n;
}

}  // namespace

RoomUI* RoomUI::instance() { return s().instance.get(); }
Task* RoomUI::showTask() { return s().showTask; }
void RoomUI::showTask(Task* task) { s().showTask = task; }

void RoomUI::Awake() {
    s().instance = this;
    // The returned subscriptions are kept in members, because OnDestroy ends the callbacks by
    // resetting them.
    levelUpSub_ = EventManager::GetInstance().AddEventListener("GOLDENLEVEL_LEVELUP",
                                                               Event_CallBack(this, &RoomUI::RefreshActivityEvent));
    enterEventSub_ =
        EventManager::GetInstance().AddEventListener("ENTER_EVENT", Event_CallBack(this, &RoomUI::OnEnterEvent));
}

void RoomUI::Start() {
    wireButtons();
    setShown(_vipButton, false);
    setShown(_rateButton, false);
    // The screen's own subscriptions end with it, so a destroyed screen is never called.
    auto* tournaments = Tournaments::TournamentsController::Instance();
    // The callbacks hold a reference they test at each call, instead of a bare this.
    engine::Ref<RoomUI> self = this;
    joinedSub_ = tournaments->JoinedTournament.Subscribe([self](bool isActive) {
        if (self) self->OnJoinedTournament(isActive);
    });
    scoreSub_ = tournaments->PlayerScoreChanged.Subscribe([self](int score) {
        if (self) self->OnTournamentScoreChanged(score);
    });
    // The branch only turns debug buttons on; without cheats they keep the state the scene gave
    // them.
    if (InitData::Cheat()) {
        setShown(_completeTaskButton, true);
        setShown(_completeRoomButton, true);
        setShown(_debugButton, true);
    }
    RefreshBtnState();
    CheckGashaTutorialShow();
}

void RoomUI::OnDestroy() {
    joinedSub_.reset();
    scoreSub_.reset();
    levelUpSub_.reset();
    enterEventSub_.reset();
    // Clears the registration only if it is still this screen's, so a newer screen whose Awake ran
    // before this destruction stays registered.
    if (s().instance.get() == this) s().instance = nullptr;
}

void RoomUI::wireButtons() {
    // top
    if (_settingsButton)
        _settingsButton->onClick.Bind(this, [](RoomUI&) { UIController::showPopup("SettingsPopup"); });
    if (_vipButton) _vipButton->onClick.Bind(this, [](RoomUI&) { VipController::showPopup("MainButton"); });
    if (_goldenStarsButton)
        _goldenStarsButton->onClick.Bind(this, [](RoomUI&) {
            UIController::showPopup("GoldenPassPopup");
            if (!InitData::Cheat()) return;
            // With cheats on, opening the pass also grants one level's worth of stars: the sum up
            // to the next level minus the sum up to the current one. Sums of 50 and 30 would grant
            // 20.
            const int level = GoldenPassController::level();
            Currency::AddGoldenStars(GoldenPassController::goldenStarsSumToLevel(level + 1) -
                                     GoldenPassController::goldenStarsSumToLevel(level));
        });
    // bottom
    if (_bookButton) _bookButton->onClick.Bind(this, [](RoomUI&) { BaseSprite::Show<BookCsUI>(); });
    wire(_eventButton, this, &RoomUI::EnterEvent);
    wire(_roomButton, this, &RoomUI::ExitEvent);
    wire(_playButton, this, &RoomUI::Play);
    wire(_ADPlayButton, this, &RoomUI::ADPlay);
    wire(_AchieveButton, this, &RoomUI::OpenAchievement);
    wire(_GashaponBtn, this, &RoomUI::OpenGashapon);
    wire(activityButton1, this, &RoomUI::ShowActivity1);
    wire(activityButton2, this, &RoomUI::ShowActivity2);
    // debug
    if (_debugButton) _debugButton->onClick.Bind(this, [](RoomUI&) { JSManager::OpenModel("ShowHands", ""); });
    if (_completeTaskButton)
        _completeTaskButton->onClick.Bind(this, [](RoomUI&) {
            if (TasksController* tasks = TasksController::instance()) tasks->taskCompleteCheat();
        });
    if (_completeRoomButton)
        _completeRoomButton->onClick.Bind(this, [](RoomUI&) {
            if (RoomController* rooms = RoomController::instance()) rooms->roomCompleteCheat();
        });
    if (_addCurrencyButton)
        _addCurrencyButton->onClick.Bind(this, [](RoomUI&) {
            // Adds 100 of each listed currency, leaving out types without a counter.
            for (ItemType type : {ItemType::Coin, ItemType::Gem, ItemType::Energy, ItemType::Exp, ItemType::GoldenStar,
                                  ItemType::EventCoin, ItemType::EventEnergy})
                if (Currency::hasCounter(type)) Currency::Add(type, 100, "");
        });
    if (_blackFridayButton)  // the sale's cheat comes with the sale's window
        _blackFridayButton->onClick.Bind(this, [](RoomUI&) { engine::Log::Info("BlackFriday cheat: not available"); });
}

// ---- showing the screen ----

void RoomUI::OnEnable() {
    // The pointer needs a pending task and an unfinished room list; in the other case it is
    // hidden, as it may still be visible from an earlier showing.
    if (s().showTask && !Room::IsHitEnd())
        StartCoroutine(taskPointerCoroutine());
    else
        setShown(taskPointer, false);
    RateController::checkFirstCondition();
    if (EventController* events = EventController::instance()) events->startFirstEvent();
    setShown(furnitureAppearPS, false);
    setShown(furnitureClickPS, false);
    RefreshOffers();
    RefreshActivity();
    setShown(playButtonHelper, false);
}

void RoomUI::OnDisable() {
    // The pulse loops without end, so it has to be killed when the screen hides. Emptying the
    // optional lets updateEventButton start a new one after the next enable.
    if (eventButtonTween) eventButtonTween->Kill();
    eventButtonTween.reset();
}

engine::Routine RoomUI::taskPointerCoroutine() {
    setShown(taskPointer, true);
    // With a current furniture one frame is enough. Without one, the routine waits 0.2 seconds and
    // then makes the task's furniture current.
    if (Furniture::instance()) {
        co_await engine::NextFrame();
    } else {
        co_await engine::WaitForSeconds(0.2f);
        // Read after the wait, since the pending task is shared state that may have changed or
        // become null meanwhile.
        Task* task = s().showTask;
        Furniture::instance(task ? task->furniture.get() : nullptr);
    }
    Furniture* furniture = Furniture::instance();
    if (!furniture || !furniture->taskGO || !taskPointer) {
        // a task without a slot in the room shown: nothing to point at
        engine::Log::Warning("RoomUI: no task badge for the task pointer");
        setShown(taskPointer, false);
        s().showTask = nullptr;
        co_return;
    }
    // Attaching to the badge first and then zeroing the local position puts the pointer exactly on
    // the badge and lets it move along.
    taskPointer->SetParent(furniture->taskGO.get(), false);
    taskPointer->transform().setLocalPosition({0, 0, 0});
    // The request is used up here, so the next enable hides the pointer unless another task has
    // been set.
    s().showTask = nullptr;
}

void RoomUI::Update() { updateEventButton(); }

void RoomUI::updateEventButton() {
    EventController* events = EventController::instance();
    if (events && events->EventActive) {
        // The red dot goes away once EnterEventImpl has saved the click.
        setShown(eventRedPoint, prefs().GetInt("ClickedEventButton", 0) == 0);
        // This runs every frame; the check on the optional keeps a single pulse alive instead of
        // stacking a new one per frame.
        if (!eventButtonTween && _eventButton)
            eventButtonTween = engine::Tween::Scale(_eventButton->gameObject(), engine::Vector3{1.15f, 1.15f, 1.15f}, 1)
                                   .SetEase(engine::Ease::InOutQuad)
                                   .SetLoops(-1, engine::LoopType::Yoyo);
        if (eventBg) eventBg->sprite = eventActiveIcon;
        setShown(eventText1, true);
        setShown(eventText2, true);
    } else {
        if (eventBg) eventBg->sprite = eventUnActiveIcon;
        setShown(eventRedPoint, false);
        setShown(eventText1, false);
        setShown(eventText2, false);
    }
}

// ---- the progress sequence ----

void RoomUI::onTaskComplete() {
    // The task just finished is not yet counted, so the bar runs from the old count to one more.
    // In a room of 5 tasks with 2 completed it goes from 2 to 3. With 4 completed it goes from 4
    // to 5, which equals the maximum and finishes the room.
    Room* room = Room::lastOpenedRoom();
    engine::Slider* slider = taskProgressSlider.get();
    if (!room || !slider) {
        engine::Log::Warning("RoomUI.onTaskComplete: no room or no progress bar");
        return;
    }
    // The maximum and the reward chip are set once per room; later tasks of the same room only
    // move the value.
    if (roomProgressInitialized != room->id) {
        roomProgressInitialized = room->id;
        slider->setMaxValue(static_cast<float>(roomTaskCount(room, false)));
        if (Chip* chip = taskProgressRewardChip.get()) {
            chip->item = room->reward;
            chip->updateView();
            chip->gameObject()->SetActive(true);
        }
    }
    engine::GameObject* panel = slider->gameObject()->parent();
    // Timeline in seconds: the panel slides in from 0.5 to 1.2, the bar fills from 1.5 to 2.5, and
    // the panel leaves at 2.6. When the room is finished it stays until 4.6, leaving time for the
    // reward to fly off.
    if (panel) engine::Tween::AnchorPosY(panel, kProgressShownY, 0.7f).SetDelay(0.5f);

    const int completed = roomTaskCount(room, true);
    slider->setValue(static_cast<float>(completed));
    const bool finishesRoom = static_cast<int>(slider->maxValue()) == completed + 1;
    // The tween callbacks run after this method has returned and may outlast the screen or the
    // bar, so they hold references and test them.
    engine::Ref<RoomUI> self = this;
    engine::Ref<engine::Slider> bar = slider;
    engine::Tween::To(
        slider, [bar] { return bar ? bar->value() : 0.0f; }, [bar](float v) { if (bar) bar->setValue(v); },
        static_cast<float>(completed + 1), 1)
        .SetDelay(1.5f)
        .OnComplete([self, bar, completed] {
            // Uses the count captured at the start, because a fresh count could already include
            // this task. The maximum is read again, so a bar since set up for a room of another
            // size grants nothing.
            if (self && bar && static_cast<int>(bar->maxValue()) == completed + 1) self->grantRoomReward();
        });
    if (panel) engine::Tween::AnchorPosY(panel, kProgressRestY, 0.7f).SetDelay(finishesRoom ? 4.6f : 2.6f);
}

void RoomUI::grantRoomReward() {
    Chip* tpl = taskProgressRewardChip.get();
    if (!tpl || !tpl->item) {
        engine::Log::Warning("RoomUI: the room has no reward to grant");
        return;
    }
    // The copy is placed at the template's world position, so the reward seems to leave the bar
    // from where the chip sits.
    const engine::Vector3 at = tpl->transform().position();
    // A copy is claimed, not the chip itself, which stays in the panel as the template for later
    // rewards.
    Chip* copy = engine::Instantiate(tpl, tpl->gameObject()->parent());
    if (!copy) return;
    copy->gameObject()->SetActive(true);
    copy->transform().setPosition(at);
    copy->transform().localScale = {1, 1, 1};
    copy->id = -1;
    copy->item = tpl->item;
    copy->claim(true);
}

// ---- the buttons' states ----

void RoomUI::RefreshBtnState() {
    // One read serves both buttons, so they are judged by the same count.
    const int n = taskTotalNum();
    SetAdButtonState(n);
    SetGashaponButtonState(n);
}

void RoomUI::SetAdButtonState(int n) {
    // The threshold itself is unlocked: with the default 22, a count of 21 gives grey and 22 gives
    // white.
    if (engine::GameObject* icon = childAt(_ADPlayButton, 0))
        if (auto* image = icon->GetComponent<engine::Image>()) image->color = n < adGameOpenLv() ? kLocked : kUnlocked;
}

void RoomUI::SetGashaponButtonState(int n) {
    // Child 0 is the icon and child 1 the caption; both take the same colour.
    const engine::Color color = n < gashaponOpenLv() ? kLocked : kUnlocked;
    if (engine::GameObject* icon = childAt(_GashaponBtn, 0))
        if (auto* image = icon->GetComponent<engine::Image>()) image->color = color;
    if (engine::GameObject* caption = childAt(_GashaponBtn, 1))
        if (auto* text = caption->GetComponent<engine::Text>()) text->color = color;
}

void RoomUI::ADPlay() {
    const int lv = adGameOpenLv();
    // The same comparison as in SetAdButtonState, so a grey icon and the toast go together. The
    // threshold fills the {0} of the translated text.
    if (taskTotalNum() < lv)
        JSManager::OpenModel("TipsUI", engine::Format(L::s(kUnlockAfterTasks), lv));
    else
        JSManager::OpenModel("ADPlayMainUI", "");
}

void RoomUI::CheckGashaTutorialShow() {
    // Nothing happens before the unlock or once the hint has been recorded, so this can be called
    // freely, as Start and showButtons do.
    if (taskTotalNum() < gashaponOpenLv() || prefs().GetInt("hasShowGashaTutorial", 0) != 0) return;
    // marked once the hand is really up, so a hint that could not show comes at a later chance
    if (_GashaponBtn && TutorialController::instantiateHandSeparately(_GashaponBtn->gameObject(), _GashaponBtn.get(), true))
        SaveController::save("hasShowGashaTutorial", 1);
}

// ---- the edge panels ----

void RoomUI::showButtons() {
    // Ends slides still running. A hide takes 2 seconds and a show 0.5, so an unfinished hide
    // would otherwise go on pulling the panel out after the show had ended.
    for (const auto* panel : {&_topButtons, &_bottomButtons, &_leftButtons, &_rightButtons})
        if (*panel) engine::Tween::KillAll(panel->get());
    if (_topButtons) engine::Tween::AnchorPosY(_topButtons.get(), kTopShownY, kShowSeconds);
    if (_bottomButtons) engine::Tween::AnchorPosY(_bottomButtons.get(), kBottomShownY, kShowSeconds);
    // The side panels move in x only; their current y is passed back as the target to keep their
    // height.
    if (_leftButtons)
        engine::Tween::AnchorPos(_leftButtons.get(), {kLeftShownX, _leftButtons->transform().anchoredPosition.y},
                                 kShowSeconds);
    if (_rightButtons)
        engine::Tween::AnchorPos(_rightButtons.get(), {kRightShownX, _rightButtons->transform().anchoredPosition.y},
                                 kShowSeconds);
    // Each return of the panels is another chance for a hint that could not be shown earlier.
    CheckGashaTutorialShow();
}

void RoomUI::hideButtons() {
    // The same clean start as in showButtons, so that a show in progress does not work against the
    // hide.
    for (const auto* panel : {&_topButtons, &_bottomButtons, &_leftButtons, &_rightButtons})
        if (*panel) engine::Tween::KillAll(panel->get());
    if (_topButtons) engine::Tween::AnchorPosY(_topButtons.get(), kTopHiddenY, kHideSeconds);
    if (_bottomButtons) engine::Tween::AnchorPosY(_bottomButtons.get(), kBottomHiddenY, kHideSeconds);
    if (_leftButtons)
        engine::Tween::AnchorPos(_leftButtons.get(), {kLeftHiddenX, _leftButtons->transform().anchoredPosition.y},
                                 kHideSeconds);
    if (_rightButtons)
        engine::Tween::AnchorPos(_rightButtons.get(), {kRightHiddenX, _rightButtons->transform().anchoredPosition.y},
                                 kHideSeconds);
}

void RoomUI::showPlayButtonHelper() {
    if (!TutorialController::isFinish() || !playButtonHelper) return;
    // The hint leads to the board while the twelfth story step is still open; a shorter list has no
    // such step, so no hint.
    const auto& tasks = TasksController::tasks();
    // Index 11 is the twelfth task, so a list of 11 stops at the size check before the index is
    // used.
    if (tasks.size() < 12 || !tasks[11] || tasks[11]->completed()) return;
    engine::Ref<engine::GameObject> helper = playButtonHelper;
    // The hint is scaled to half size over 0.5 seconds and made active when that ends. The second
    // tween waits the same 0.5 seconds and then springs it up to full size, so the growth is what
    // the player sees.
    engine::Tween::Scale(helper.get(), 0.5f, 0.5f).OnComplete([helper] {
        if (helper) helper->SetActive(true);
    });
    engine::Tween::Scale(helper.get(), 1, 1).SetDelay(0.5f).SetEase(engine::Ease::OutElastic);
}

// ---- play and the tournament invitation ----

engine::DateTime RoomUI::Today() { return engine::Clocks::Now().Date(); }

engine::DateTime RoomUI::LastInvitation() {
    // The empty optional means "not read yet", which a stored 0 could not express; later calls
    // skip the preferences.
    if (!_lastInvitation) {
        long ticks = 0;
        const std::string text = prefs().GetString(InvitationSetting, "0");
        // Text that does not parse, a negative number or one beyond the date range becomes 0. That
        // is the earliest date, so the player counts as not invited for a long time.
        if (!engine::TryParse(text, ticks) || ticks < 0 || ticks > engine::DateTime::MaxTicks) ticks = 0;
        _lastInvitation = engine::DateTime(static_cast<std::int64_t>(ticks));
    }
    return *_lastInvitation;
}

void RoomUI::LastInvitation(engine::DateTime value) {
    // Updates the cached day together with the saved one, so the getter returns the new day
    // without reading the preferences again.
    _lastInvitation = value;
    SaveController::save(InvitationSetting, std::to_string(value.Ticks()));
}

void RoomUI::Play() {
    SDKManager::HideBanner();
    // The invitation needs both a tournament the player takes part in and at least one score
    // change counted since the last reset. Otherwise the tap opens the board at once.
    if (!Tournaments::TournamentsController::Instance()->IsTakingPart() || _scoredThisSession == 0) {
        if (UIController* ui = UIController::instance()) ui->showScreen("GameUI");
        return;
    }
    showTournamentInvitation();
}

void RoomUI::showTournamentInvitation() {
    // The day is stored and the counter cleared before the window is tried, so today is used up
    // even if no window appears, and the next tap goes to the board.
    LastInvitation(Today());
    _scoredThisSession = 0;
    // Handed to the invitation and also used as the fallback below, so both ways lead to the same
    // screen. It captures nothing and looks the controller up when it runs.
    auto toBoard = [] {
        if (UIController* ui = UIController::instance()) ui->showScreen("GameUI");
    };
    auto& invitation = Window<Tournaments::TournamentInfoModel, Tournaments::TournamentInfoPopup>::Instance();
    invitation.Show(Tournaments::TournamentInfoModel(Tournaments::TournamentsController::Instance()->Timer(), toBoard));
    // a tap on play never goes nowhere: without an invitation to show, straight to the board
    if (!invitation.IsVisible()) toBoard();
}

void RoomUI::OnTournamentScoreChanged(int score) {
    (void)score;
    // Both values are midnights, so the calendar day decides and not 24 elapsed hours: an
    // invitation yesterday evening gives 1.0 this morning and the change counts, while one from
    // today gives 0.
    if ((Today() - LastInvitation()).TotalDays() >= 1.0) ++_scoredThisSession;
}

void RoomUI::OnJoinedTournament(bool isActive) {
    (void)isActive;
    // Runs for joining and leaving alike, so score changes counted before the switch do not bring
    // up an invitation.
    _scoredThisSession = 0;
}

// ---- the other entries ----

void RoomUI::RefreshOffers() {
    // The offer column follows the field's current mode, so this has to be called again after a
    // mode change.
    if (GameModeOffers* offers = _offerContainers.get()) offers->Setup(FieldController::Mode());
}

void RoomUI::OpenAchievement() {
    // A popup already on screen is left as it is.
    if (!popupActive("AchievementPopup")) UIController::showPopup("AchievementPopup");
}

void RoomUI::OpenGashapon() { GashaponVo::Instance()->OpenGashapon(1); }

void RoomUI::EnterEvent() {
    EventController* events = EventController::instance();
    // Without a running event the tap opens a notice, unless that notice is already up.
    if (events && events->EventActive)
        EnterEventImpl();
    else if (!popupActive("EventNoticePopup"))
        UIController::showPopup("EventNoticePopup");
}

void RoomUI::EnterEventImpl() {
    // The saved click is what hides the red dot on the next frame.
    SaveController::save("ClickedEventButton", 1);
    if (EventController* events = EventController::instance()) events->eventShowRoomClick();
    // Comes after the event controller's call, so the offers are set up from the mode that holds
    // afterwards.
    RefreshOffers();
}

void RoomUI::ExitEvent() {
    if (EventController* events = EventController::instance()) events->backToRoomClick();
    RefreshOffers();
}

void RoomUI::OnEnterEvent(const std::any& data) {
    (void)data;
    GameUI* board = GameUI::instance();
    // With the board off screen, this equals a tap on the event button. With the board showing,
    // the event variables are activated first and the player is then brought back to the room
    // screen.
    if (!board || !board->gameObject()->activeInHierarchy()) {
        EnterEventImpl();
        return;
    }
    if (EventController* events = EventController::instance()) events->activateEventVars();
    RefreshOffers();
    if (UIController* ui = UIController::instance()) ui->showScreen("RoomUI");
}

void RoomUI::RefreshActivity() {
    // Outside the event both gift buttons are hidden, and the return also keeps the gift popups
    // below from opening.
    if (FieldController::Mode() != GameMode::Event) {
        setShown(activityButton1, false);
        setShown(activityButton2, false);
        return;
    }
    const int level = GoldenPassController::level();
    // a level whose pass holds nothing has no gift to open
    setShown(activityButton1, level > 1 && !GoldenPassGiftPanel::rewardsAt(2).empty());
    // The first gift belongs to level 2 and the second to level 5: at level 3 only the first
    // button can show, at level 5 both can.
    setShown(activityButton2, level > 4 && !GoldenPassGiftPanel::rewardsAt(5).empty());
    // Each level has its own flag, such as "activitygift_2", so the popup opens by itself once for
    // level 2 and once for level 5. This method runs on every enable and level-up, and would
    // otherwise reopen it each time.
    const std::string key = "activitygift_" + std::to_string(level);
    const int seen = prefs().GetInt(key, 0);
    if (level == 2 && seen == 0) {
        SaveController::save(key, 1);
        ShowActivity1();
    } else if (level == 5 && seen == 0) {
        ShowActivity2();
        SaveController::save(key, 1);
    }
}

void RoomUI::showActivityPanel(int index) {
    engine::GameObject* panel =
        index < static_cast<int>(activityPanels.size()) ? activityPanels[static_cast<std::size_t>(index)].get() : nullptr;
    const auto* gifts = panel ? panel->GetComponent<GoldenPassGiftPanel>() : nullptr;
    // Checked before a panel is switched, so a refused gift leaves the popup and its panels
    // untouched. A panel without the gift component skips the check.
    if (gifts && GoldenPassGiftPanel::rewardsAt(gifts->level).empty()) {
        // an empty gift would promise what the pass does not hold
        engine::Log::Warning("RoomUI: the pass holds no reward of level " + std::to_string(gifts->level));
        return;
    }
    // The panels share one popup, so the others are turned off as the chosen one is turned on.
    for (std::size_t i = 0; i < activityPanels.size(); ++i)
        if (activityPanels[i]) activityPanels[i]->SetActive(static_cast<int>(i) == index);
    UIController::showPopup("ActivityPopup");
}

// Event 2 has its own pair of panels, at indices 2 and 3; other events use 0 and 1. The level 2
// gift is the first of each pair and the level 5 gift the second.
void RoomUI::ShowActivity1() { showActivityPanel(EventController::currentEventId() == 2 ? 2 : 0); }
void RoomUI::ShowActivity2() { showActivityPanel(EventController::currentEventId() == 2 ? 3 : 1); }
