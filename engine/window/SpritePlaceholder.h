#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The game ships no art, so the window draws a sprite as a swatch of a colour of its own, labelled with
// a short form of its name. The colour comes from the name alone, so a sprite looks the same in every
// run and every screenshot, and two sprites side by side rarely share one.
class SpritePlaceholder {
public:
    static Color ColorFor(std::string_view sprite);
    // The name without its folders and extension, cut to maxChars characters (UTF-8 aware) with an
    // ellipsis when longer.
    static std::string LabelFor(std::string_view sprite, std::size_t maxChars = 14);
};

}  // namespace engine
