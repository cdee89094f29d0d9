#pragma once
#include "engine/core/Math.h"
#include "engine/toolkit/GObject.h"

namespace engine {

// A plain shape in its rect: a backdrop, a tap-catching mask over a window.
class GGraph : public GObject {
public:
    enum class Shape { Empty, Rect, Ellipse };

    Shape shape = Shape::Rect;
    Color color = Color::white();

protected:
    friend class GObject;
    GGraph() = default;
};

}  // namespace engine
