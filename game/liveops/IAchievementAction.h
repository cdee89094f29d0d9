#pragma once
#include <functional>
#include <string>

namespace Achievements {

// What the player can do on an achievement's row besides waiting for its counter (visit a page).
class IAchievementAction {
public:
    virtual ~IAchievementAction() = default;
    // The text of the row's activity button, in the player's language.
    virtual std::string Caption() const = 0;
    virtual std::function<void()> Activity() = 0;
};

}  // namespace Achievements
