/*
 * Holds the counter and level of one achievement and converts them to and from JSON text. The
 * setters raise Changed, which the owner uses to save, while FromJson fills the fields directly
 * and raises nothing, so loading does not cause a save.
 */
#include "game/liveops/AchievementData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Achievements {

void AchievementData::Quantity(std::uint64_t value) {
    if (value == _quantity) return;
    _quantity = value;
    changed_.Invoke(this);
}

void AchievementData::Level(int value) {
    if (value == _level) return;
    _level = value;
    changed_.Invoke(this);
}

std::string AchievementData::ToJson() const {
    return "{\"_quantity\":" + std::to_string(_quantity) + ",\"_level\":" + std::to_string(_level) + "}";
}

bool AchievementData::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, a malformed text yields a discarded value instead of a throw.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Locals take the values until both pass, so a bad level cannot leave a new counter behind. A
    // missing key counts as 0.
    std::uint64_t quantity = 0;
    int level = 0;
    if (auto it = doc.find("_quantity"); it != doc.end()) {
        if (!it->is_number_unsigned()) {
            error = "_quantity is not a whole number of 0 or more";
            return false;
        }
        quantity = it->get<std::uint64_t>();
    }
    if (auto it = doc.find("_level"); it != doc.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() > std::numeric_limits<int>::max()) {
            error = "_level is not a whole number of 0 or more";
            return false;
        }
        level = it->get<int>();
    }
    _quantity = quantity;
    _level = level;
    return true;
}

}  // namespace Achievements
