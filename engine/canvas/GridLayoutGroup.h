#pragma once
#include "engine/canvas/LayoutGroup.h"
#include "engine/core/Math.h"

namespace engine {

// Children in cells of cellSize, `spacing` apart, filling rows from the start corner (or columns, with
// a vertical start axis). The number of columns is constraintCount, or the rows are, or as many as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int) const override { return 0; }

protected:
    void hashSettings(std::size_t& h) const override;
    bool readsChildSizes(int) const override { return false; }  // cells have one size

private:
    // Columns and rows the children take.
    void cellCounts(int childCount, int& columns, int& rows) const;
};

}  // namespace engine
