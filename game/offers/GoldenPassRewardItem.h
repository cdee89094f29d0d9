#pragma once
#include "engine/core/Behaviour.h"

class GoldenPassReward;

// One reward's slot in the golden pass window. Completed with the pass window: its views, the fly of
// the icon and the item rewards come with it; for now it runs the claim itself.
class GoldenPassRewardItem : public engine::Behaviour {
public:
    GoldenPassReward* reward = nullptr;

    // Grants the reward while it can be claimed, marks it claimed and sends "GOLDREWARD_CLAIM".
    // Infinite energy is granted as time (count x 300 seconds), never as an amount.
    void claimClick();
};
