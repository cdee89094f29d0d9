/*
 * Reads a pass reward from its data asset, keeps its claimed flag and decides whether it can be
 * claimed. The flag is read from the settings on first use and then cached until OnEnable drops
 * it.
 */
#include "game/offers/GoldenPassReward.h"

#include "engine/core/App.h"
#include "game/board/Item.h"
#include "game/core/SaveController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/VipController.h"

void GoldenPassReward::fromJson(GoldenPassReward& reward, const nlohmann::json& j,
                                engine::DataAssetReader& in) {
    in.field(j, "id", reward.id);
    in.field(j, "level", reward.level);
    in.field(j, "type", reward.type);
    in.field(j, "count", reward.count);
    in.field(j, "minutes", reward.minutes);
    reward.item = in.ref<Item>(j, "item");
    in.field(j, "free", reward.free);
    in.field(j, "vip", reward.vip);
    in.field(j, "icon", reward.icon);
}

bool GoldenPassReward::claimed() {
    if (!claimedDefined_) {
        // A missing key reads as 0, so a reward never claimed needs no stored entry.
        claimed_ = engine::App::current().prefs().GetInt(
                       "GOLDEN_PASS_REWARD_" + std::to_string(id) + "_CLAIMED", 0) == 1;
        claimedDefined_ = true;
    }
    return claimed_;
}

void GoldenPassReward::claimed(bool on) {
    // The cache changes along with the store, so the next availableClaim already refuses the
    // reward.
    claimed_ = on;
    claimedDefined_ = true;
    SaveController::save("GOLDEN_PASS_REWARD_" + std::to_string(id) + "_CLAIMED", on ? 1 : 0);
}

bool GoldenPassReward::availableClaim() {
    return GoldenPassController::level() >= level && !claimed() &&
           (free || GoldenPassController::isBought()) && (!vip || VipController::vip());
}

bool GoldenPassReward::isCurrency() const {
    // Goes by the kind's number: renumbering GoldenPassRewardType means adjusting these ranges.
    const int v = static_cast<int>(type);
    return (v >= 1 && v <= 5) || (v >= 9 && v <= 14);
}
