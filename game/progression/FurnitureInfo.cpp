#include "game/progression/FurnitureInfo.h"

void FurnitureInfo::fromJson(FurnitureInfo& info, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "taskId", info.taskId);
    std::vector<std::string> icons;
    if (const auto it = j.find("icons"); it != j.end() && it->is_array())
        for (const auto& icon : *it)
            if (icon.is_string()) icons.push_back(icon.get<std::string>());
    info.icons = std::move(icons);
    info.variants = in.records<FurnitureVariant>(j, "variants");
}
