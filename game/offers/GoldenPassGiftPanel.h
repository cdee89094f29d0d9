#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GoldenPassReward;

// One gift panel of "ActivityPopup": what a pass level brings on both tracks, each reward with its
// picture, its track and, once taken, its claimed mark. Filled again whenever it shows, since the
// event (and with it the pass) and the claims change between showings.
class GoldenPassGiftPanel : public engine::Behaviour {
public:
    int level = 0;
    engine::Ref<engine::GameObject> rewardsTr;  // a row laid out by its layout group
    // One reward: "RewardTr" holds the picture, "Track" names the track, "Claimed" is the mark.
    engine::Ref<engine::GameObject> slotTemplate;

    // The current pass's rewards of a level, the free track first, each in the pass's order.
    static std::vector<GoldenPassReward*> rewardsAt(int level);

    void OnEnable() override;
};
