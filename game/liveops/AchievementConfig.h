#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/offers/OfferItem.h"

namespace Achievements {

class Achievement;

// An achievement's picture and texts.
class Info {
public:
    std::string _icon;
    std::string _title;        // text key
    std::string _description;  // text key of a format text with {0}, the star's threshold

    const std::string& Icon() const { return _icon; }
    std::string Title() const;
    std::string Description() const;

    static void fromJson(Info& info, const nlohmann::json& j, engine::DataAssetReader& in);
};

// One star: the counter value, from the achievement's start, at which it can be claimed, and its pay.
class Star {
public:
    std::uint64_t _quantity = 0;
    std::vector<OfferItem> _rewards;

    std::uint64_t Quantity() const { return _quantity; }
    const std::vector<OfferItem>& Rewards() const { return _rewards; }

    static void fromJson(Star& star, const nlohmann::json& j, engine::DataAssetReader& in);
};

// The data asset of one achievement; each kind derives its own and makes its own live achievement.
// Its file names the kind in "kind" (the config's class name).
class AchievementConfig {
public:
    struct Iteration {
        std::vector<Star> _stars;
        static void fromJson(Iteration& it, const nlohmann::json& j, engine::DataAssetReader& in);
    };

    virtual ~AchievementConfig() = default;

    std::string _id;
    Info _display;
    std::vector<Iteration> _iterations;

    // A new live achievement at every read. None for a config without stars, which cannot be counted.
    std::shared_ptr<Achievement> GetAchievement() const;
    // Every iteration's stars in order.
    std::vector<Star> Stars() const;

protected:
    virtual std::shared_ptr<Achievement> Create(const std::string& id, const Info& data,
                                                std::vector<Star> stars) const = 0;
    // The fields every kind shares, and "kind" so it is not taken for a misspelt field.
    static void readCommon(AchievementConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);
};

}  // namespace Achievements
