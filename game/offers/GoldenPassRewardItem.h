#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class GoldenPassReward;
class Item;

// One reward slot of a level row in the golden pass window. Its reward is the one of its track and
// its row's level at its place in the group; a level without one shows the level-0 reward at that
// place, unlinked. Each time the window shows, the slot shows whether the reward is locked (the pass
// or VIP), claimable or claimed.
class GoldenPassRewardItem : public engine::Behaviour {
public:
    // Set in the template.
    engine::Ref<engine::GameObject> rewardTr;  // the reward's picture goes here
    engine::Ref<engine::GameObject> lockGO, claimedGO, claimButton, vipButton;
    bool free = true;                            // the slot's track
    engine::Ref<engine::Button> paidItemButton;  // a locked golden reward leads to the pass's purchase

    GoldenPassReward* reward = nullptr;

    void Awake() override;
    void OnEnable() override;

    // Claims the reward when the claim rule allows it (a second tap, a level not reached or a track
    // still locked pays nothing): grants it, flies it home, marks it claimed and reports it. Infinite
    // energy is granted as time (count x 300 seconds), never as an amount.
    void claimClick();
    void showVipClick();
    // Pops the claim button in after delay, unless it shows already.
    void claimButtonAnim(float delay);
    // The slot's state as the window shows it.
    void refresh();

    // The catalog item a currency reward flies home as: level 3 of Coin, Gem, Energy, Exp and
    // GoldenStar, the first of its kind otherwise.
    static Item* displayItem(GoldenPassReward* reward);

private:
    void bind();
    bool grant();
    bool bound_ = false;
};
