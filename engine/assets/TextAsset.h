#pragma once
#include <string>

namespace engine {

// A text or bytes file as a loaded asset.
struct TextAsset {
    std::string name;  // the file name without its extension
    std::string text;  // the file's bytes, unchanged
};

}  // namespace engine
