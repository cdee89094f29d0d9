/*
 * Runs the claim of one star, from the tap on Accept to the closing of the window. Setup stores
 * the achievement, OnEnable connects the button, and Accept starts a coroutine that pays, raises
 * the level and hides the popup.
 */
#include "game/liveops/AchievementRewardPopup.h"

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "game/board/ItemView.h"
#include "game/liveops/AchievementExtensions.h"
#include "game/ui/RewardExtensions.h"
#include "game/ui/Window.h"

#include <utility>

using namespace Achievements;

void AchievementRewardPopup::Setup(IAchievement* achievement) {
    _achievement = achievement;
    if (achievement && !achievement->Rewards().empty() && _reward) _reward->Setup(achievement->Rewards().front());
}

void AchievementRewardPopup::OnEnable() {
    if (_acceptButton) _accept.sub = _acceptButton->onClick.Subscribe([this] { Accept(); });
}

void AchievementRewardPopup::OnDisable() { _accept.sub.reset(); }

void AchievementRewardPopup::Accept() {
    _accept.sub.reset();  // a second tap pays nothing
    StartCoroutine(ClaimRoutine());
}

engine::Routine AchievementRewardPopup::ClaimRoutine() {
    // Taking the pointer out leaves null behind, so another run without a new Setup skips the
    // payment.
    IAchievement* a = std::exchange(_achievement, nullptr);
    // only a star that is there to claim pays: the popup shown again for a star already taken pays nothing
    if (a && AchievementExtensions::GetStatus(*a) == AchievementStatus::CanClaim) {
        const auto rewards = a->Rewards();
        const bool flying =
            RewardExtensions::Claim(rewards, _reward ? &_reward->transform() : &transform(), "achievement", false);
        // Has to follow the payment, since Rewards answers for the next star once the level moves.
        // It also precedes the wait, so the claim is recorded before the animation time passes.
        a->Level(a->Level() + 1);
        if (flying) co_await engine::WaitForSeconds(1.25f);
    }
    Window<IAchievement*, AchievementRewardPopup>::Instance().Hide();
}
