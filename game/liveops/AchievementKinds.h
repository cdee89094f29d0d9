#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/board/ItemType.h"
#include "game/liveops/Achievement.h"
#include "game/liveops/AchievementConfig.h"
#include "game/liveops/IAchievementAction.h"

// The kinds of achievement: each a config read from its file and the live achievement it makes,
// subscribed for the run to the signal that feeds its counter.
namespace Achievements {

// Tasks completed.
class CompleteTasks final : public Achievement {
public:
    CompleteTasks(std::string id, Info info, std::vector<Star> stars);

private:
    engine::Subscription _tasks;
};
class CompleteTasksConfig final : public AchievementConfig {
public:
    static void fromJson(CompleteTasksConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);

protected:
    std::shared_ptr<Achievement> Create(const std::string& id, const Info& data, std::vector<Star> stars) const override;
};

// A currency earned, from any source or only from the sources listed.
class CurrencyAdded final : public Achievement {
public:
    CurrencyAdded(std::string id, Info info, std::vector<Star> stars, ItemType currency,
                  std::vector<std::string> sourceRestrictions);

private:
    ItemType _currency;
    std::vector<std::string> _sourceRestrictions;
    engine::Subscription _added;
};
class CurrencyAddedConfig final : public AchievementConfig {
public:
    ItemType _currency = ItemType::Coin;
    std::vector<std::string> _restrictions;
    static void fromJson(CurrencyAddedConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);

protected:
    std::shared_ptr<Achievement> Create(const std::string& id, const Info& data, std::vector<Star> stars) const override;
};

// A currency spent.
class CurrencySpent final : public Achievement {
public:
    CurrencySpent(std::string id, Info info, std::vector<Star> stars, ItemType currency);

private:
    ItemType _currency;
    engine::Subscription _spent;
};
class CurrencySpentConfig final : public AchievementConfig {
public:
    ItemType _currency = ItemType::Coin;
    static void fromJson(CurrencySpentConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);

protected:
    std::shared_ptr<Achievement> Create(const std::string& id, const Info& data, std::vector<Star> stars) const override;
};

// Chests and sources emptied, by item id.
class DropAllItems final : public Achievement {
public:
    DropAllItems(std::string id, Info info, std::vector<Star> stars, std::vector<std::string> chests);

private:
    std::vector<std::string> _chests;
    engine::Subscription _dropped;
};
class DrapAllItemsConfig final : public AchievementConfig {
public:
    std::vector<std::string> _chests;
    static void fromJson(DrapAllItemsConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);

protected:
    std::shared_ptr<Achievement> Create(const std::string& id, const Info& data, std::vector<Star> stars) const override;
};

// Listed items put on the board (dropped, taken out of storage, freed from a bubble) or merged.
class GetItem final : public Achievement {
public:
    GetItem(std::string id, Info info, std::vector<Star> stars, std::vector<std::string> items);

private:
    void count(const std::string& itemId);
    std::vector<std::string> _items;
    engine::Subscription _spawned, _merged;
};
class GetItemConfig final : public AchievementConfig {
public:
    std::vector<std::string> _items;
    static void fromJson(GetItemConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);

protected:
    std::shared_ptr<Achievement> Create(const std::string& id, const Info& data, std::vector<Star> stars) const override;
};

// Visits of the game's page: the row's button opens it and counts one.
class SocialMediaAchievement final : public Achievement {
public:
    class FollowAction final : public IAchievementAction {
    public:
        explicit FollowAction(SocialMediaAchievement* achievement) : _achievement(achievement) {}
        std::string Caption() const override;
        std::function<void()> Activity() override;

    private:
        SocialMediaAchievement* _achievement;
    };

    SocialMediaAchievement(std::string id, Info info, std::vector<Star> stars, std::string url);
    IAchievementAction* Action() override;
    void Follow();

private:
    std::string _url;
    std::unique_ptr<FollowAction> _action;
};
class SocialMediaConfig final : public AchievementConfig {
public:
    std::string _url;
    static void fromJson(SocialMediaConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);

protected:
    std::shared_ptr<Achievement> Create(const std::string& id, const Info& data, std::vector<Star> stars) const override;
};

}  // namespace Achievements
