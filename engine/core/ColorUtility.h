#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Colours written as text in content: "#rrggbb" or "#rrggbbaa".
class ColorUtility {
public:
    // Nothing for any other form.
    static std::optional<Color> FromHtml(std::string_view text);
};

}  // namespace engine
