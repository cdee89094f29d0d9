#pragma once
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/GameModeOffers.h"

namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine
class Chip;
class Task;

// The home screen over the room: its edge panels of buttons, the room's task progress bar and reward,
// the task pointer, the entries to the other features.
class RoomUI : public engine::Behaviour {
public:
    // The day of the last tournament invitation, as date ticks in decimal text.
    static constexpr const char* InvitationSetting = "LastTnvitation";

    // Panel slides: where each edge panel rests when shown and when hidden.
    static constexpr float kTopShownY = 0, kTopHiddenY = 1500;
    static constexpr float kBottomShownY = 150, kBottomHiddenY = -850;
    static constexpr float kLeftShownX = 0, kLeftHiddenX = -350;
    static constexpr float kRightShownX = 0, kRightHiddenX = 350;
    static constexpr float kShowSeconds = 0.5f, kHideSeconds = 2;
    // The progress panel: off screen at rest, on screen during a completion.
    // shown, it sits under the top buttons (Pass, VIP, Rate, Set), which end 245 below the top
    static constexpr float kProgressRestY = 200, kProgressShownY = -345;

    static RoomUI* instance();
    // The task whose furniture the pointer marks the next time the screen shows.
    static Task* showTask();
    static void showTask(Task* task);

    // Editor-set, in this order.
    engine::Ref<engine::GameObject> furnitureAppearPS;
    engine::Ref<engine::GameObject> furnitureClickPS;
    engine::Ref<engine::GameObject> taskPointer;
    engine::Ref<engine::Slider> taskProgressSlider;  // its parent is the panel that slides in
    engine::Ref<Chip> taskProgressRewardChip;        // also the template of every reward fly chip
    engine::Ref<engine::GameObject> _topButtons;
    engine::Ref<engine::Button> _rateButton, _settingsButton, _vipButton, _goldenStarsButton;
    engine::Ref<engine::Button> _debugButton, _completeTaskButton, _completeRoomButton, _addCurrencyButton,
        _blackFridayButton;
    engine::Ref<engine::GameObject> _bottomButtons;
    engine::Ref<engine::Button> _bookButton, _eventButton, _roomButton, _playButton, _ADPlayButton,
        _AchieveButton, _GashaponBtn;
    engine::Ref<engine::GameObject> playButtonHelper;
    engine::Ref<engine::GameObject> _leftButtons, _rightButtons;
    engine::Ref<GameModeOffers> _offerContainers;
    engine::Ref<engine::Button> activityButton1, activityButton2;
    std::vector<engine::Ref<engine::GameObject>> activityPanels;  // the four gift panels of "ActivityPopup"
    engine::Ref<engine::GameObject> eventRedPoint, eventText1, eventText2;
    engine::Ref<engine::Image> eventBg;
    std::string eventActiveIcon, eventUnActiveIcon;  // the event button's two pictures

    // Id of the room whose bar maximum and reward were set last; -1 before the first completion.
    int roomProgressInitialized = -1;

    GameModeOffers* OfferContainers() const { return _offerContainers.get(); }
    // Today at 00:00, local.
    static engine::DateTime Today();
    // Read once from "LastTnvitation" (ticks; 0 when missing or unreadable); a write stores it.
    engine::DateTime LastInvitation();
    void LastInvitation(engine::DateTime value);
    // Tournament score changes counted this run while a day or more has passed since the last invitation.
    int scoredThisSession() const { return _scoredThisSession; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // The progress sequence of one completed story task, before it counts as completed.
    void onTaskComplete();
    // Recolours the mini-game and capsule buttons from the completed-task count.
    void RefreshBtnState();
    void SetAdButtonState(int taskTotalNum);
    void SetGashaponButtonState(int taskTotalNum);
    // Slide the four edge panels in or out.
    void showButtons();
    void hideButtons();
    // The hint beside the play button, when its condition holds.
    void showPlayButtonHelper();
    // The play button: the board, or first the day's tournament invitation.
    void Play();
    // The invitation itself: stores today as its day and starts counting again.
    void showTournamentInvitation();
    // The mini-games button: a toast until they unlock.
    void ADPlay();
    // Only the current game mode's offer column shows.
    void RefreshOffers();
    // The capsule machine's hand hint, once per install after it unlocks.
    void CheckGashaTutorialShow();

    void OpenAchievement();
    void OpenGashapon();
    void EnterEvent();
    void EnterEventImpl();
    void ExitEvent();
    void OnEnterEvent(const std::any& data);
    // The event's two gift buttons, and their popups the first time each level is reached.
    void RefreshActivity();
    void RefreshActivityEvent(const std::any& data) {
        (void)data;
        RefreshActivity();
    }
    void ShowActivity1();
    void ShowActivity2();

    void OnTournamentScoreChanged(int score);
    void OnJoinedTournament(bool isActive);

private:
    engine::Routine taskPointerCoroutine();
    void wireButtons();
    void updateEventButton();
    void showActivityPanel(int index);
    void grantRoomReward();

    int _scoredThisSession = 0;
    std::optional<engine::DateTime> _lastInvitation;
    std::optional<engine::TweenHandle> eventButtonTween;
    // They end with the screen.
    engine::Subscription joinedSub_, scoreSub_, levelUpSub_, enterEventSub_;

    struct State {
        engine::Ref<RoomUI> instance;
        Task* showTask = nullptr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
