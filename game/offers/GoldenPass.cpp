/*
 * Fills a golden pass from its JSON record and hands out the reward list shared through the app's
 * statics.
 */
#include "game/offers/GoldenPass.h"

void GoldenPass::fromJson(GoldenPass& pass, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "rewardsFolderName", pass.rewardsFolderName);
    in.field(j, "starsToLevel", pass.starsToLevel);
    pass.fullBundleRewards = in.records<OfferItem>(j, "fullBundleRewards");
}

std::vector<GoldenPassReward*>& GoldenPass::rewards_() {
    return s().rewards;
}
