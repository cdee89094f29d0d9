/*
 * Computes the scale and offsets that fit the design canvas into a window, and converts points
 * both ways with them. A 1080 by 1080 window gets scale 0.5625, a canvas 607.5 wide and left and
 * top at 236.25 and 0.
 */
#include "engine/window/Viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"

namespace engine {

namespace {
constexpr float kW = Canvas::kDesignWidth;
constexpr float kH = Canvas::kDesignHeight;
}  // namespace

// Sizes are raised to at least 1 so that scale_ is never zero, since windowToDesign divides by it.
Viewport::Viewport(int windowWidth, int windowHeight)
    : windowWidth_(std::max(1, windowWidth)), windowHeight_(std::max(1, windowHeight)) {
    scale_ = std::min(static_cast<float>(windowWidth_) / kW, static_cast<float>(windowHeight_) / kH);
    left_ = (static_cast<float>(windowWidth_) - kW * scale_) / 2;
    top_ = (static_cast<float>(windowHeight_) - kH * scale_) / 2;
}

float Viewport::width() const {
    return kW * scale_;
}
float Viewport::height() const {
    return kH * scale_;
}

Vector2 Viewport::windowToDesign(Vector2 p) const {
    return {(p.x - left_) / scale_, kH - (p.y - top_) / scale_};
}

Vector2 Viewport::designToWindow(Vector2 p) const {
    return {left_ + p.x * scale_, top_ + (kH - p.y) * scale_};
}

void Viewport::FitWindow(int roomWidth, int roomHeight, int& width, int& height) {
    float s = std::min(static_cast<float>(roomWidth) / kW, static_cast<float>(roomHeight) / kH);
    // The floor wins over the room: a tiny screen still gets 270 by 480.
    s = std::max(s, 0.25f);
    width = static_cast<int>(std::lround(kW * s));
    height = static_cast<int>(std::lround(kH * s));
}

}  // namespace engine
