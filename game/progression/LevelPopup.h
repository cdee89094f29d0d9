#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The level-up popup ("LevelPopup"): the rewards of the next level, one per slot of rewardsGroup, and
// the claim button, which pays them and raises the level. The experience counter opens it once the
// experience reaches the next level; the button works only while it does.
class LevelPopup : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> rewardsGroup;  // one child slot per reward, each with "TitleText"
    engine::Ref<engine::Button> levelUpButton;     // bound to levelUpClick
    engine::Ref<engine::GameObject> expProgress;   // the experience bar: a Slider, and a Text child "ExpText"
    engine::Ref<engine::Text> txt;                 // the level number

    // Fills the popup for the next level: its number, its rewards, the bar, and the button enabled only
    // while the experience covers it.
    void setupView();
    // Pays the shown rewards and raises the level by one; nothing without the experience for it.
    void levelUpClick();
    void updateView();

    void Start() override;
    void OnEnable() override;

    // Seconds the popup stays after the last claim, while the rewards leave it.
    static constexpr float kCloseDelay = 0.3f;

private:
    void refreshProgress();
    void afterLevelUp(int lvl);
};
