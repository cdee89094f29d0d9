/*
 * Turns the number of children into columns and rows, then gives every child the same cell size
 * and a place worked out from its index. The measuring methods share cellCounts with SetLayout, so
 * the height of a flexible grid depends on the width it has at that moment. Its width must
 * therefore be settled before its height is asked for.
 */
#include "engine/canvas/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Rounds up, so a part-filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3.
int ceilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::cellCounts(int count, int& columns, int& rows) const {
    int fixed = std::max(1, constraintCount);
    Vector2 size = transform().size();
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, ceilDiv(count, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, ceilDiv(count, rows));
    } else {
        // n cells need n * cell + (n - 1) * gap, hence the extra gap on top: room 320, cell 100
        // and gap 10 give 330 / 110 = 3. The 0.001 keeps float rounding from losing a cell that
        // fits exactly.
        auto fit = [](float room, float cell, float gap) {
            return cell + gap <= 0
                       ? 1
                       : std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        rows = fit(size.y - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
}

float GridLayoutGroup::minSize(int axis) const {
    int n = static_cast<int>(rectChildren().size());
    int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        int columns = constraint == Constraint::FixedColumnCount ? fixed
                      : constraint == Constraint::FixedRowCount  ? std::max(1, ceilDiv(n, fixed))
                                                                 : 1;
        return static_cast<float>(padding.horizontal()) +
               (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = ceilDiv(n, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        // Only the column count matters here; the rows that would fit say nothing about the rows
        // the children need.
        int columns = 1, unused = 1;
        cellCounts(n, columns, unused);
        rows = ceilDiv(n, columns);
    }
    return static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) -
           spacing.y;
}

float GridLayoutGroup::preferredSize(int axis) const {
    if (axis == 1 || constraint != Constraint::Flexible) return minSize(axis);
    // as square as the children allow
    int n = static_cast<int>(rectChildren().size());
    // 10 children have a root of about 3.16, so the grid prefers 4 columns.
    int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    return static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(columns) -
           spacing.x;
}

// A setting left out of here could change without Refresh noticing, and the children would stay
// where they were.
void GridLayoutGroup::hashSettings(std::size_t& h) const {
    for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y}) mix(h, v);
    mix(h, static_cast<int>(startCorner));
    mix(h, static_cast<int>(startAxis));
    mix(h, static_cast<int>(constraint));
    mix(h, constraintCount);
}

void GridLayoutGroup::SetLayout() {
    auto children = rectChildren();
    int n = static_cast<int>(children.size());
    // With no children the upper bounds of the clamps below would be 0, under their lower bound of
    // 1, which std::clamp does not allow.
    if (n == 0) return;
    int columns = 1, rows = 1;
    cellCounts(n, columns, rows);
    // Relies on the order of Corner: odd values are the right corners, values from 2 up the lower
    // ones.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualColumns, actualRows;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // Two children in room for five columns make a block two wide, so alignment centres the
        // children and not the empty cells.
        actualColumns = std::clamp(columns, 1, n);
        actualRows = std::clamp(rows, 1, ceilDiv(n, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, n);
        actualColumns = std::clamp(columns, 1, ceilDiv(n, perMainAxis));
    }
    Vector2 required{
        static_cast<float>(actualColumns) * cellSize.x + static_cast<float>(actualColumns - 1) * spacing.x,
        static_cast<float>(actualRows) * cellSize.y + static_cast<float>(actualRows - 1) * spacing.y};
    Vector2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Counts from the far side: with 3 columns, child 3 has x = 0, y = 1 and moves to x = 2.
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        setChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        setChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace engine
