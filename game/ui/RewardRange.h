#pragma once
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetReader.h"

// An inclusive range of indexes (places of a tournament, purchase numbers of a sale) that a reward
// table row applies to. The defaults take every index from 0 up.
class RewardRange {
public:
    int _minIndex = 0;
    int _maxIndex = std::numeric_limits<int>::max();

    static void fromJson(RewardRange& range, const nlohmann::json& j, engine::DataAssetReader& in);

    // _minIndex <= index <= _maxIndex; a range whose ends are swapped contains nothing.
    bool Contains(int index) const { return _minIndex <= index && index <= _maxIndex; }
};
