#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/liveops/AchievementView.h"
#include "game/liveops/IAchievement.h"

namespace engine {
class Text;
}

// The achievements screen: the stars earned and a row for every achievement, those with a star to
// claim first. The order is set when the screen opens and kept while it shows.
class AchievementsGroup : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> _starsCounterText;
    engine::Ref<AchievementProvider> _itemProvider;

    void RefreshStars();
    void RefreshViews();
    // -1 when only the first can claim a star, 1 when only the second, else 0.
    static int Compare(const Achievements::IAchievement* item1, const Achievements::IAchievement* item2);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Listening {  // run-time only
        Listening() = default;
        Listening(const Listening&) {}
        Listening& operator=(const Listening&) { return *this; }
        std::vector<engine::Subscription> subs;
    } _starEarned;
};
