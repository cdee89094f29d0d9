#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/Ref.h"
#include "game/offers/GoldenPassRewardType.h"

class Item;
class GoldenPassRewardItem;

// One reward of a golden pass, a data asset of "Events/GoldenPassRewards/<pass folder>". Its claimed
// flag is stored as "GOLDEN_PASS_REWARD_" + id + "_CLAIMED".
class GoldenPassReward {
public:
    int id = 0;     // unique within its pass
    int level = 0;  // the pass level that opens it
    GoldenPassRewardType type = GoldenPassRewardType::Item;
    int count = 0;    // items, currency units, slots; for infinite energy, periods of 5 minutes
    int minutes = 0;  // shown on the icon of infinite-energy rewards
    Item* item = nullptr;
    bool free = true;  // the free track; else the paid one
    bool vip = false;  // also needs VIP
    std::string icon;  // resource path of the picture
    // The window slot that shows it, once the window is built.
    engine::Ref<GoldenPassRewardItem> rewardItem;

    static void fromJson(GoldenPassReward& reward, const nlohmann::json& j, engine::DataAssetReader& in);
    // Each run reads the claimed flag from the stored settings again.
    void OnEnable() { claimedDefined_ = false; }

    bool claimed();
    void claimed(bool on);
    // The pass has reached its level, it is not claimed yet, its track is open (free, or the pass is
    // bought) and it needs no VIP or the player is VIP.
    bool availableClaim();
    // Granted through the currency store (every kind but items, level-ups, slots and the unused one).
    bool isCurrency() const;

private:
    bool claimed_ = false;
    bool claimedDefined_ = false;
};
