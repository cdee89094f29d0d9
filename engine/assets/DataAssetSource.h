#pragma once
#include <memory>
#include <string>

#include "engine/assets/Resources.h"

namespace engine {

// The JSON text of one data asset as Resources hands it out: where it came from and its bytes, not
// parsed yet. DataAssets turns it into the asset; nothing else should need it.
struct DataAssetSource {
    std::string path;  // resource path without extension: "Items/Coin_3"
    std::string text;
};

template <>
struct ResourceTraits<DataAssetSource> {
    static std::vector<std::string_view> extensions() { return {"json"}; }
    static std::shared_ptr<DataAssetSource> read(const ResourceFile& file) {
        return std::make_shared<DataAssetSource>(DataAssetSource{file.path, file.bytes});
    }
};

}  // namespace engine
