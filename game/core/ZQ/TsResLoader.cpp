#include "game/core/ZQ/TsResLoader.h"

#include "engine/assets/AssetCatalog.h"

namespace ZQ::Scripts::Core {

std::optional<engine::TextAsset> TsResLoader::LoadTextAsset(const std::string& key) {
    return engine::AssetCatalog::LoadTextBlocking(key);
}

}  // namespace ZQ::Scripts::Core
