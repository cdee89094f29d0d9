#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/liveops/AchievementConfig.h"
#include "game/liveops/AchievementData.h"
#include "game/liveops/IAchievement.h"

namespace Achievements {

// A live achievement: its stored record, its stars and the events the screen follows. Kinds feed the
// counter from the game's signals; the counter and the level only ever grow, and every change is
// stored at once.
class Achievement : public IAchievement {
public:
    Achievement(std::string id, Info info, std::vector<Star> stars);
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    AchievementEvent& Updated() override { return _updated; }
    AchievementEvent& LevelIncreased() override { return _levelIncreased; }
    AchievementEvent& Completed() override { return _completed; }
    AchievementEvent& RedyToClaim() override { return _redyToClaim; }
    AchievementEvent& Claimed() override { return _claimed; }

    const std::string& Id() const override { return _id; }
    const std::string& Icon() const override { return _info.Icon(); }
    std::string Title() const override { return _info.Title(); }
    std::string Description() const override;
    int Level() const override { return _data.Level(); }
    void Level(int value) override;
    int MaxLevel() const override { return static_cast<int>(_stars.size()); }
    std::uint64_t Quantity() const override { return _data.Quantity(); }
    // Only a larger value is taken.
    void Quantity(std::uint64_t value);
    std::uint64_t ThresholdQuantity() const override { return Current().Quantity(); }
    const std::vector<OfferItem>& Rewards() const override { return Current().Rewards(); }
    IAchievementAction* Action() override { return nullptr; }

    const Star& Current() const;
    std::string SavePath() const { return "achievement:" + _id; }

protected:
    // Adds to the counter, never past the top of its range.
    void add(std::uint64_t count);

private:
    AchievementEvent _updated, _levelIncreased, _completed, _redyToClaim, _claimed;
    std::string _id;
    Info _info;
    AchievementData _data;
    std::vector<Star> _stars;
    bool _canComplete = false;
    engine::Subscription _saving;
};

}  // namespace Achievements
