#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataAssetReader.h"
#include "game/offers/GashaponRewardType.h"

class Item;

// One entry of the piece exchange: a prize bought with capsule pieces.
class GashaponExchangeInfo {
public:
    GashaponRewardType gashaType = GashaponRewardType::Item;
    Item* item = nullptr;
    int count = 0;
    std::string furnTaskId;
    int furnIndex = 0;
    int price = 0;  // capsule pieces

    static void fromJson(GashaponExchangeInfo& info, const nlohmann::json& j, engine::DataAssetReader& in);

    // Pays the pieces and grants the entry; false, with a toast and nothing spent, for furniture the
    // player owns already or too few pieces.
    bool Exchange() const;
    std::string GetIcon() const;
};
