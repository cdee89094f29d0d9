#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace Achievements {

// The stored record of one achievement: its counter and the stars claimed.
class AchievementData {
public:
    std::uint64_t Quantity() const { return _quantity; }
    void Quantity(std::uint64_t value);
    int Level() const { return _level; }
    void Level(int value);

    // Raised by a setter that changes its value.
    engine::Event<AchievementData*>& Changed() { return changed_; }

    // {"_quantity":12,"_level":1}
    std::string ToJson() const;
    // False (the record unchanged, why in error) for a text that is not such an object.
    bool FromJson(const std::string& text, std::string& error);

private:
    std::uint64_t _quantity = 0;
    int _level = 0;
    engine::Event<AchievementData*> changed_;
};

}  // namespace Achievements
