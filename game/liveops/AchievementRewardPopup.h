#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/liveops/IAchievement.h"
#include "game/ui/IParametricWindow.h"

namespace engine {
class Button;
}
class ItemView;

// The claim of one star: shows its first reward, and Accept pays every reward line, moves the
// achievement to its next star and closes, after the flying items have landed.
class AchievementRewardPopup : public engine::Behaviour, public IParametricWindow<Achievements::IAchievement*> {
public:
    // Editor-set.
    engine::Ref<ItemView> _reward;
    engine::Ref<engine::Button> _acceptButton;

    void Setup(Achievements::IAchievement* achievement) override;
    void Accept();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ClaimRoutine();
    Achievements::IAchievement* _achievement = nullptr;
    struct Accepting {  // run-time only
        Accepting() = default;
        Accepting(const Accepting&) {}
        Accepting& operator=(const Accepting&) { return *this; }
        engine::Subscription sub;
    } _accept;
};
