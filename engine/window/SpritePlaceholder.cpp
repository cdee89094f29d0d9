/*
 * Turns a sprite name into a swatch colour and a short label, with no state, so equal names give
 * equal results. The name is hashed, separate parts of the hash pick hue, saturation and value,
 * and these are converted to RGB. The ranges keep swatches fairly bright and moderately saturated.
 */
#include "engine/window/SpritePlaceholder.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {
std::uint32_t fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Expects h from 0 up to, but not including, 360, and s and v from 0 to 1. Hue 90 gives hp 1.5 and
// x = c/2, so case 1 sets green full and red half before m lifts all three.
Color fromHsv(float h, float s, float v) {
    float c = v * s;
    float hp = h / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    float m = v - c;
    return {r + m, g + m, b + m, 1};
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

Color SpritePlaceholder::ColorFor(std::string_view sprite) {
    std::uint32_t h = fnv1a(sprite);
    float hue = static_cast<float>(h % 360);
    float sat = 0.40f + static_cast<float>((h >> 9) % 25) / 100.0f;   // 0.40..0.64
    float val = 0.70f + static_cast<float>((h >> 17) % 20) / 100.0f;  // 0.70..0.89
    return fromHsv(hue, sat, val);
}

std::string SpritePlaceholder::LabelFor(std::string_view sprite, std::size_t maxChars) {
    if (auto slash = sprite.find_last_of("/\\"); slash != std::string_view::npos)
        sprite.remove_prefix(slash + 1);
    // A dot in first place is kept, so ".name" does not become an empty label.
    if (auto dot = sprite.rfind('.'); dot != std::string_view::npos && dot > 0)
        sprite = sprite.substr(0, dot);
    if (maxChars == 0) return {};
    std::size_t chars = 0, cut = sprite.size();
    for (std::size_t i = 0; i < sprite.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(sprite[i]))) continue;
        // With maxChars 14, a 15-character name keeps 13 characters plus the ellipsis.
        if (chars == maxChars - 1 && cut == sprite.size()) cut = i;  // where the ellipsis would go
        if (++chars > maxChars) return std::string(sprite.substr(0, cut)) + "\xE2\x80\xA6";
    }
    return std::string(sprite);
}

}  // namespace engine
