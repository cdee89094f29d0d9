#pragma once
#include <cstdint>

namespace Achievements {

// One live achievement: a counter and a row of stars.
class IAchievement {
public:
    virtual ~IAchievement() = default;
    // Stars claimed.
    virtual int Level() const = 0;
    // Stars in the row.
    virtual int MaxLevel() const = 0;
    virtual std::uint64_t Quantity() const = 0;
    // The counter value at which the current star can be claimed.
    virtual std::uint64_t ThresholdQuantity() const = 0;
};

}  // namespace Achievements
