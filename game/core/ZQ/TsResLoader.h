#pragma once
#include <optional>
#include <string>

#include "engine/assets/TextAsset.h"

namespace ZQ::Scripts::Core {

// Loads from the asset catalog by key ("Assets/ZQ/_Resources/CSV/global.csv").
class TsResLoader {
public:
    // Blocks until the text asset is there; none, with an error line, when the catalog has none.
    static std::optional<engine::TextAsset> LoadTextAsset(const std::string& key);
};

}  // namespace ZQ::Scripts::Core
