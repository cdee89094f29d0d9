#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/liveops/IAchievement.h"
#include "game/ui/ElementsProvider.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ItemView;
class ProgressBar;
class StyledText;

// One row of the achievements screen: the achievement's picture, texts, stars, and by its state its
// progress, its activity, its claim button or its done mark.
class AchievementView : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> _completionIndicator;
    engine::Ref<engine::Image> _icon;
    engine::Ref<StarsProvider> _stars;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _description;
    std::vector<engine::Ref<StyledText>> _styles;
    engine::Ref<ProgressBar> _progress;
    engine::Ref<engine::Text> _activityText;
    engine::Ref<engine::Button> _activityButton;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<ItemView> _reward;

    Achievements::IAchievement* Achievement() const { return _achievement; }
    // Binds the row, moving its subscriptions to the new achievement (none unbinds).
    void Achievement(Achievements::IAchievement* achievement);
    void Setup(Achievements::IAchievement* achievement);
    void Refresh();
    void Claim();
    void PerformActivity();

    void Start() override;
    void OnDisable() override;

private:
    void ClaimState();
    void CompleteState();
    void InProgressState();
    void ShowReward();
    void SetStyles(bool completed);
    void OnProgressUpdated(Achievements::IAchievement*) { Refresh(); }
    void OnAchievementCompleted(Achievements::IAchievement*);

    // Run-time only: a copy of the row starts unbound.
    struct Bindings {
        Bindings() = default;
        Bindings(const Bindings&) {}
        Bindings& operator=(const Bindings&) { return *this; }
        engine::Subscription updated, level, completed, claim, activity;
    };
    Achievements::IAchievement* _achievement = nullptr;
    Bindings _on;
};

// The pool of rows.
class AchievementProvider final : public ElementsProvider<AchievementView> {};
