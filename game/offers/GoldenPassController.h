#pragma once
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GoldenPass;

// The golden pass of the running event: its level (stored "GOLDEN_PASS_LEVEL"), which golden stars
// drive, its last level from global row "2", whether it is bought, and what buying it gives.
class GoldenPassController : public engine::Behaviour {
public:
    // The pass's product row in the gem shop table, granted through IAPController.
    static constexpr std::string_view kProductId = "golden_pass";

    // Set in the scene: the picture template of each reward kind, by its value.
    std::vector<engine::Ref<engine::GameObject>> rewardsPrefabs;

    static GoldenPassController* instance();
    // The templates of the controller in the scene; none without one.
    static const std::vector<engine::Ref<engine::GameObject>>& rewardsPrefabs_();

    // The pass is bought: stored "GOLDEN_PASS" (0/1, default 0), read once, stored on every write.
    static bool isBought();
    static void setIsBought(bool on);
    // The full bundle of the last level is claimed: stored "GOLDEN_PASS_FULL_BUNDLE_CLAIMED" (0/1,
    // default 0), read once, stored on every write.
    static bool fullBundleClaimed();
    static void setFullBundleClaimed(bool on);

    // The pass's last level, from global row "2"; -1 while the tables are not loaded or the row is
    // broken (an error says which), read again on the next request.
    static int MaxLv();
    // Read once; every read holds it at MaxLv once that is known, and a lowered level is stored.
    static int level();
    // Held within 0 and MaxLv. A change is stored, reported ("ReachGoldenPassLevel") and announced
    // ("GOLDENLEVEL_LEVELUP" with the level, then "GOLDREWARD_CLAIM"). Nothing is stored while MaxLv
    // is unknown: the level would have nothing to be held to.
    static void setLevel(int value);

    // The level that stars reach: the largest level whose star total they cover, at most MaxLv.
    static int maxLevelFromStars(int stars);
    // The stars from level 0 to lvl.
    static int goldenStarsSumToLevel(int lvl);

    // The pass of the current event, none without one.
    static GoldenPass* goldenPass();
    // Loads the current pass's rewards in natural order of their ids into GoldenPass::rewards_().
    static void LoadRewards();

    // The purchase has gone through: the pass is bought, the energy cap rises by 25, three inventory
    // slots come and 400 energy is granted. A pass bought already gets nothing more.
    static void buyGoldenPass();
    // Reports a new highest pass level of this event to the publisher's statistics ("EventLevel").
    static void SendEnterLevelTj();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct State {
        engine::Ref<GoldenPassController> instance;
        int level_ = -1;  // -1: not read yet
        int _maxLv = -1;  // -1: not known yet
        bool maxLvBroken = false;
        bool isBought_ = false;
        bool isBoughtDefined_ = false;
        bool fullBundleClaimed_ = false;
        bool fullBundleClaimedDefined_ = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
