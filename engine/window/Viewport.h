#pragma once
#include "engine/core/Math.h"

namespace engine {

// Where the 1080 by 1920 design canvas sits in a window: scaled to fit whole, centred, with bars on the
// sides that are too long. Window pixels have their origin top-left and y down; the design canvas has
// its origin bottom-left and y up, as engine::Input and the canvas expect.
class Viewport {
public:
    Viewport() = default;
    Viewport(int windowWidth, int windowHeight);

    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // Window pixels per design pixel.
    float scale() const { return scale_; }
    // The design canvas's rect in window pixels (top-left corner and size).
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const;
    float height() const;

    Vector2 windowToDesign(Vector2 windowPixel) const;
    Vector2 designToWindow(Vector2 designPoint) const;

    // The largest window of the design's proportions that fits in the given room (a screen's usable
    // area), at least a quarter of the design size.
    static void FitWindow(int roomWidth, int roomHeight, int& width, int& height);

private:
    int windowWidth_ = 1080, windowHeight_ = 1920;
    float scale_ = 1, left_ = 0, top_ = 0;
};

}  // namespace engine
