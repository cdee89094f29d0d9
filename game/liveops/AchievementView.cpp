/*
 * Shows one achievement as a row and passes its buttons' taps on. Setup binds the row to an
 * achievement, subscribing to its events, and Refresh then fills in the texts and stars and picks
 * one of three layouts by status. Each layout sets the shared parts explicitly, both on and off,
 * because the same row moves between states. The claim button opens the reward popup, and the
 * activity button runs the achievement's own action.
 */
#include "game/liveops/AchievementView.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/GameObject.h"
#include "game/board/ItemView.h"
#include "game/liveops/AchievementExtensions.h"
#include "game/liveops/AchievementRewardPopup.h"
#include "game/liveops/IAchievementAction.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/StyledText.h"
#include "game/ui/Window.h"

using namespace Achievements;

namespace {
void show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void AchievementView::Start() {
    // run-time listeners: a copy of the row never inherits them
    if (_claimButton) _on.claim = _claimButton->onClick.Subscribe([this] { Claim(); });
    if (_activityButton) _on.activity = _activityButton->onClick.Subscribe([this] { PerformActivity(); });
}

// Lets go of the achievement and its events, so a row enabled again needs a new Setup before it
// can claim.
void AchievementView::OnDisable() { Achievement(nullptr); }

void AchievementView::Achievement(IAchievement* achievement) {
    // The old subscriptions go first, else the previous achievement would keep driving this row.
    _on.updated.reset();
    _on.level.reset();
    _on.completed.reset();
    _achievement = achievement;
    if (!achievement) return;
    _on.updated = achievement->Updated().Subscribe([this](IAchievement* a) { OnProgressUpdated(a); });
    _on.level = achievement->LevelIncreased().Subscribe([this](IAchievement* a) { OnProgressUpdated(a); });
    _on.completed = achievement->Completed().Subscribe([this](IAchievement* a) { OnAchievementCompleted(a); });
}

void AchievementView::Setup(IAchievement* achievement) {
    Achievement(achievement);
    Refresh();
}

void AchievementView::Refresh() {
    IAchievement* a = _achievement;
    if (!a) return;
    if (_icon) _icon->sprite = a->Icon();
    if (_title) _title->text = a->Title();
    if (_description) _description->text = a->Description();
    if (auto* stars = _stars.get()) {
        // Earlier toggles are given back, then one is taken per star: at level 2 of 3 they read
        // on, on, off.
        stars->Release();
        for (int i = 0; i < a->MaxLevel(); ++i)
            if (engine::Toggle* t = stars->GetElement()) t->SetIsOnWithoutNotify(i < a->Level());
    }
    switch (AchievementExtensions::GetStatus(*a)) {
        case AchievementStatus::CanClaim:
            ClaimState();
            break;
        case AchievementStatus::Completed:
            CompleteState();
            break;
        default:
            InProgressState();
            break;
    }
}

void AchievementView::ShowReward() {
    // Needs an achievement; Refresh returns early without one, before any layout is chosen.
    const auto& rewards = _achievement->Rewards();
    if (!_reward) return;
    if (rewards.empty()) {
        show(_reward.get(), false);
        return;
    }
    show(_reward.get(), true);
    _reward->Setup(rewards.front());
}

void AchievementView::SetStyles(bool completed) {
    for (auto& s : _styles)
        if (s) s->SetStyle(completed);
}

void AchievementView::ClaimState() {
    // Hidden here too, so a row with an action offers the claim instead once its star is reached.
    show(_activityButton.get(), false);
    ShowReward();
    SetStyles(false);
    if (_completionIndicator) _completionIndicator->SetActive(false);
    show(_progress.get(), false);
    show(_claimButton.get(), true);
}

void AchievementView::CompleteState() {
    show(_activityButton.get(), false);
    show(_reward.get(), false);
    show(_progress.get(), false);
    show(_claimButton.get(), false);
    if (_completionIndicator) _completionIndicator->SetActive(true);
    SetStyles(true);
}

void AchievementView::InProgressState() {
    ShowReward();
    SetStyles(false);
    if (_completionIndicator) _completionIndicator->SetActive(false);
    show(_claimButton.get(), false);
    // An action takes the place of the progress bar; where Action returns null, the row shows the
    // counter against the threshold.
    if (IAchievementAction* action = _achievement->Action()) {
        if (_activityText) _activityText->text = action->Caption();
        show(_activityButton.get(), true);
        show(_progress.get(), false);
    } else {
        show(_activityButton.get(), false);
        show(_progress.get(), true);
        if (_progress)
            _progress->Setup(static_cast<float>(_achievement->Quantity()),
                             static_cast<float>(_achievement->ThresholdQuantity()));
    }
}

// Moves a finished row behind its siblings.
void AchievementView::OnAchievementCompleted(IAchievement*) { transform().SetAsLastSibling(); }

void AchievementView::Claim() {
    // Nothing is paid here; the popup pays and raises the level, and the change comes back through
    // the subscribed events.
    if (_achievement) Window<IAchievement*, AchievementRewardPopup>::Instance().Show(_achievement);
}

void AchievementView::PerformActivity() {
    if (!_achievement) return;
    // With no action, or an empty function from it, the tap does nothing.
    if (IAchievementAction* action = _achievement->Action())
        if (auto activity = action->Activity()) activity();
}
