#pragma once

namespace engine {

// Padding inside a layout group's rect.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
};

}  // namespace engine
