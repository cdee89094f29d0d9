/*
 * Reads an achievement's data asset and turns it into a live achievement. The fromJson functions
 * fill the nested records through the reader, from the config down to each star's rewards.
 * GetAchievement then flattens the iterations and hands the result to the kind's own Create.
 */
#include "game/liveops/AchievementConfig.h"

#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/liveops/Achievement.h"

namespace Achievements {

std::string Info::Title() const { return L::s(_title); }
std::string Info::Description() const { return L::s(_description); }

void Info::fromJson(Info& info, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "_icon", info._icon);
    in.field(j, "_title", info._title);
    in.field(j, "_description", info._description);
}

void Star::fromJson(Star& star, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "_quantity", star._quantity);
    star._rewards = in.records<OfferItem>(j, "_rewards");
}

void AchievementConfig::Iteration::fromJson(Iteration& it, const nlohmann::json& j, engine::DataAssetReader& in) {
    it._stars = in.records<Star>(j, "_stars");
}

void AchievementConfig::readCommon(AchievementConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    std::string kind;
    in.field(j, "kind", kind);
    in.field(j, "_id", c._id);
    in.record(j, "_display", c._display);
    c._iterations = in.records<Iteration>(j, "_iterations");
}

// The position in the joined list is the level: iterations of 3 and 2 stars give levels 0 to 4,
// and the second iteration starts at level 3.
std::vector<Star> AchievementConfig::Stars() const {
    std::vector<Star> out;
    for (const auto& it : _iterations) out.insert(out.end(), it._stars.begin(), it._stars.end());
    return out;
}

std::shared_ptr<Achievement> AchievementConfig::GetAchievement() const {
    auto stars = Stars();
    // Achievement::Current needs at least one star to index, so an empty list stops here and
    // callers must expect null.
    if (stars.empty()) {
        Debuger::LogError("Achievement " + _id + " has no stars; left out");
        return nullptr;
    }
    return Create(_id, _display, std::move(stars));
}

}  // namespace Achievements
