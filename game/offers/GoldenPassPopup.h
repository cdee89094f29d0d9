#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class GoldenPassReward;
class GoldenPassRewardLevel;

// The golden pass window, "GoldenPassPopup": the ladder of level rows (level 0 at the top) with their
// free and paid reward slots, the full bundle at the end, the event's time left and the level badge.
// Each showing that finds a level reached since the last fills the rows up to it, pops the claim
// buttons and moves the highlight and the scroll to the next level.
class GoldenPassPopup : public engine::Behaviour {
public:
    // The row offset from the viewport's top at which the row before the highlighted one sits.
    static constexpr float kRowTop = 0;
    // The rows' content rises this much more at the last level, to bring the full bundle in.
    static constexpr float kBundleRise = 300;

    // Set in the scene.
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> contentAll, content;
    engine::Ref<engine::GameObject> progressLevel, progressLevelPS;
    engine::Ref<engine::GameObject> rewardLevelPrefab;
    engine::Ref<engine::GameObject> fbInactiveBg, fbLockIcon, fbClaimedIcon;
    engine::Ref<engine::Text> fbLevelsLeftText;
    engine::Ref<engine::GameObject> fbItemsTr;
    // Beside the ladder: the level being climbed to in the badge (the highlighted row, as the star
    // counters show it), the stars towards it, and the way to the pass's purchase while it is not bought.
    engine::Ref<engine::Text> levelText, starsText;
    engine::Ref<engine::GameObject> buyButton, boughtMark;
    engine::Ref<engine::GameObject> fbItemTemplate, fbClaimButton;

    bool animInited = false;
    float timer = 1;

    // The level row highlighted as the next goal; kept across showings, back to 0 when an event ends.
    static int activeLevel();
    static void activeLevel(int value);

    static GoldenPassPopup* instance();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void hidePopup();
    // The full bundle: granted once, at the last level with the pass bought; short of the last level
    // the levels left float up.
    void claimFullBundle();

    GoldenPassRewardLevel* row(int level) const;
    int rowCount() const;

private:
    void build();
    void buildBundle();
    void refreshHeader();
    void updateTimer();
    float rowPosition(int level) const;
    engine::Routine positionContent();
    engine::Routine levelAnimation();

    std::vector<GoldenPassReward*> builtFor_;  // the rewards the rows were built with
    bool built_ = false;

    struct State {
        engine::Ref<GoldenPassPopup> instance;
        int activeLevel = 0;
    };
    static State& s() { return engine::App::statics<State>(); }
};
