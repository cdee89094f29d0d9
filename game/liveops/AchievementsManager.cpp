/*
 * Builds the list of live achievements from the config files under "Achievements". Each file is
 * parsed here just for its kind, then loaded by path as the config type of that kind, and the
 * config makes the achievement. A file that names no known kind, repeats an id or yields no
 * achievement is left out, and the rest still load. Instance() runs this on first use and then
 * refreshes the badge.
 */
#include "game/liveops/AchievementsManager.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/DataAssetSource.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "game/core/Debuger.h"
#include "game/liveops/AchievementKinds.h"
#include "game/ui/Badge.h"

namespace Achievements {

namespace {
// The config of the kind the file names, read as that kind.
const AchievementConfig* loadConfig(const engine::DataAssetSource& source) {
    // The parse throws nothing and accepts comments; text that is not JSON comes back discarded,
    // which is no object, so kind stays empty and the file is logged and skipped.
    const auto doc = nlohmann::json::parse(source.text, nullptr, false, true);
    const std::string kind = doc.is_object() && doc.contains("kind") && doc["kind"].is_string()
                                 ? doc["kind"].get<std::string>()
                                 : "";
    using engine::DataAssets;
    if (kind == "CompleteTasksConfig") return DataAssets::Load<CompleteTasksConfig>(source.path);
    if (kind == "CurrencyAddedConfig") return DataAssets::Load<CurrencyAddedConfig>(source.path);
    if (kind == "CurrencySpentConfig") return DataAssets::Load<CurrencySpentConfig>(source.path);
    if (kind == "DrapAllItemsConfig") return DataAssets::Load<DrapAllItemsConfig>(source.path);
    if (kind == "GetItemConfig") return DataAssets::Load<GetItemConfig>(source.path);
    if (kind == "SocialMediaConfig") return DataAssets::Load<SocialMediaConfig>(source.path);
    Debuger::LogError(source.path + ": \"kind\" names no achievement kind (" + kind + "); left out");
    return nullptr;
}
}  // namespace

AchievementsManager::AchievementsManager() {
    std::set<std::string> ids;
    for (const auto& source : engine::Resources::LoadAll<engine::DataAssetSource>("Achievements")) {
        const AchievementConfig* config = loadConfig(*source);
        if (!config) continue;
        // two of one id would count into one stored record
        if (!ids.insert(config->_id).second) {
            Debuger::LogError(source->path + ": the achievement id " + config->_id + " is taken; left out");
            continue;
        }
        if (auto achievement = config->GetAchievement()) achievements_.push_back(std::move(achievement));
    }
    Debuger::Log("AchievementsManager: " + std::to_string(achievements_.size()) + " achievements");
}

IAchievementsManager& AchievementsManager::Instance() {
    auto& st = s();
    if (!st._instance) {
        // The pointer is set before the badge update, so code reached from there that calls
        // Instance() gets this registry instead of building another.
        st._instance.reset(new AchievementsManager());
        Badge::updateView(BadgeType::Achievements);  // stars stored by an earlier run
    }
    return *st._instance;
}


}  // namespace Achievements
