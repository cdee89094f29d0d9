/*
 * Rebuilds a row of reward slots each time the panel is enabled: the old slots go, the current
 * pass's rewards of the panel's level are picked out, and one slot per reward is cloned from the
 * template and filled.
 */
#include "game/offers/GoldenPassGiftPanel.h"

#include <algorithm>

#include "engine/canvas/Text.h"
#include "game/core/LocalizationText.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassReward.h"
#include "game/offers/GoldenPassRewardIcon.h"

std::vector<GoldenPassReward*> GoldenPassGiftPanel::rewardsAt(int level) {
    std::vector<GoldenPassReward*> found;
    for (GoldenPassReward* r : GoldenPass::rewards_())
        if (r && r->level == level) found.push_back(r);
    // Stable, so the pass's order holds within each track: free A, paid B, free C becomes A, C, B.
    std::stable_partition(found.begin(), found.end(), [](const GoldenPassReward* r) { return r->free; });
    return found;
}

void GoldenPassGiftPanel::OnEnable() {
    engine::GameObject* row = rewardsTr.get();
    if (!row || !slotTemplate) return;
    // Backwards, since each removal shifts the children after it.
    for (int i = static_cast<int>(row->childCount()) - 1; i >= 0; --i) engine::DestroyImmediate(row->child(i));
    for (GoldenPassReward* reward : rewardsAt(level)) {
        engine::GameObject* slot = engine::Instantiate(slotTemplate.get(), row);
        slot->SetActive(true);
        GoldenPassRewardIcon::create(reward, slot->child("RewardTr"));
        if (engine::GameObject* track = slot->child("Track"))
            LocalizationText::write(track->GetComponent<engine::Text>(), reward->free ? "Free" : "Golden");
        if (engine::GameObject* claimed = slot->child("Claimed")) claimed->SetActive(reward->claimed());
    }
}
