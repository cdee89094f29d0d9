/*
 * Reads the text two hex digits at a time into floats from 0 to 1, and returns nothing at the
 * first character that is not a hex digit.
 */
#include "engine/core/ColorUtility.h"

namespace engine {

std::optional<Color> ColorUtility::FromHtml(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha stays 1 when only six digits are given: "#ff8000" gives 1, about 0.502, 0 and 1.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int v = 0;
        for (std::size_t d = i; d < i + 2; ++d) {
            char c = text[d];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return std::nullopt;
            v = v * 16 + digit;
        }
        parts[k] = static_cast<float>(v) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
