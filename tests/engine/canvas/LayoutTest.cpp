/*
 * These tests build small trees under a grid, column or row group, have them laid out and compare
 * world rects with positions worked out by hand. A layout happens either at the end of a frame or
 * at once through LayoutRebuilder, and both ways are used. World y grows upwards while groups fill
 * from the top, so expected tops are written as the container's top minus a distance. Later tests
 * change the inputs between frames to check when a group is applied again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "tests/engine/canvas/CanvasTestScene.h"

using namespace engine;
using canvas_test::CanvasTest;

namespace {
// Top-left corner of an object's world rect.
Vector2 topLeft(const GameObject* go) {
    // With y growing upwards the top edge is yMax.
    Rect r = go->transform().worldRect();
    return {r.xMin(), r.yMax()};
}
// Makes n boxes named c0, c1 and so on, all at the parent's lower left corner. The index in the
// result is the order of creation, which is also the sibling order until a test changes it.
std::vector<GameObject*> children(GameObject* parent, int n, Vector2 size = {10, 10}) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(CanvasTest::box("c" + std::to_string(i), parent, 0, 0, size.x, size.y));
    return out;
}
}  // namespace

TEST_F(CanvasTest, GridPlacesCellsRowByRowFromItsCorner) {
    // a 7-wide board of 100-unit cells, 10 apart, inside padding; its top-left corner at (100, 1500)
    auto* board = place("board", root, 100, 700, 800, 800);
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    // The first value is the left padding and the third the top one, as the 5 and 7 in the
    // expected positions show.
    grid->padding = {5, 0, 7, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    auto cells = children(board, 63);
    cells[3]->SetActive(false);  // left out: the next cells move up one place
    // Still active, but the grid neither moves it nor keeps a place for it. The odd position set
    // next would be lost if it did.
    cells[4]->AddComponent<LayoutElement>()->ignoreLayout = true;
    cells[4]->transform().anchoredPosition = {1, 2};

    // The box as it was made, 10 high at the board's lower left corner (100, 700), so its top is
    // at 710.
    EXPECT_EQ(topLeft(cells[0]), (Vector2{100, 710}));  // nothing placed before the frame ends
    app.runFrames(1);
    // Takes a place among the cells that are laid out, not a child index. Place 60 is column 60 %
    // 7 = 4 and row 60 / 7 = 8, which gives (545, 613); the integer division is what makes the
    // rows.
    auto expected = [](int place) {
        return Vector2{100 + 5 + 110.0f * static_cast<float>(place % 7),
                       1500 - 7 - 110.0f * static_cast<float>(place / 7)};
    };
    EXPECT_EQ(topLeft(cells[0]), expected(0));
    EXPECT_EQ(topLeft(cells[2]), expected(2));
    // Children 3 and 4 take no place, so each child from 5 on sits two places before its index.
    EXPECT_EQ(topLeft(cells[5]), expected(3));
    EXPECT_EQ(topLeft(cells[62]), expected(60));
    EXPECT_EQ(cells[62]->transform().size(), (Vector2{100, 100}));
    EXPECT_EQ(cells[4]->transform().anchoredPosition, (Vector2{1, 2}));
    // 61 placed cells in rows of 7: 9 rows tall
    EXPECT_FLOAT_EQ(grid->preferredSize(1), 7 + 110 * 9 - 10);
}

TEST_F(CanvasTest, GridCornersAxesAndConstraints) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        // The fixed number of columns or rows. It is zero in the flexible case, where the width of
        // the panel decides.
        int count;
        std::vector<std::pair<int, int>> cells;  // column, row of each of 5 children
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Constraint;
    const Case cases[] = {
        {"rows from the top left",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"rows from the top right",
         C::UpperRight,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        {"rows from the bottom left",
         C::LowerLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        {"columns of two rows",
         C::UpperLeft,
         A::Vertical,
         K::FixedRowCount,
         2,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        // 330 wide holds three 100-unit cells 10 apart
        {"as many columns as fit",
         C::UpperLeft,
         A::Horizontal,
         K::Flexible,
         0,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = place("panel", root, 0, 0, 330, 1000);
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        // The cell size is left at its default, and the expected step of 110 relies on that being
        // 100 by 100.
        grid->spacing = {10, 10};
        // The corner sets the order within the block of cells and does not push the block to that
        // side. From the upper right, child 0 goes to column 2 at x 220 and ends at 320, though
        // the panel is 330 wide. From the lower left it goes to row 1, right under the top row,
        // not to the bottom of the panel.
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        auto kids = children(panel, 5);
        // Lays the panel out at once, so no frame has to run for each case.
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel->transform());
        for (std::size_t i = 0; i < kids.size(); ++i) {
            auto [col, row] = c.cells[i];
            EXPECT_EQ(topLeft(kids[i]),
                      (Vector2{110.0f * static_cast<float>(col), 1000 - 110.0f * static_cast<float>(row)}))
                << "child " << i;
        }
        DestroyImmediate(panel);
    }
}

TEST_F(CanvasTest, ColumnStacksChildrenFromTheTopWithSpacingAndAlignment) {
    auto* list = place("list", root, 0, 0, 400, 1000);
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 20;
    // Left 30 and top 10, so 370 of the 400 remain for centring.
    group->padding = {30, 0, 10, 0};
    group->childAlignment = TextAnchor::UpperCenter;
    auto* a = box("a", list, 0, 0, 100, 100);
    auto* skipped = box("skipped", list, 0, 0, 100, 100);
    skipped->SetActive(false);
    auto* b = box("b", list, 0, 0, 200, 50);
    auto* free = box("free", list, 7, 7, 10, 10);
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* c = box("c", list, 0, 0, 60, 80);
    app.runFrames(1);
    // centred in the width left of the 30 padding: (30 + 400 - width) / 2 from the left
    EXPECT_EQ(topLeft(a), (Vector2{30 + (370 - 100) / 2.0f, 990}));
    EXPECT_EQ(topLeft(b), (Vector2{30 + (370 - 200) / 2.0f, 870}));
    EXPECT_EQ(topLeft(c), (Vector2{30 + (370 - 60) / 2.0f, 800}));
    EXPECT_EQ(free->transform().anchoredPosition, (Vector2{7, 7}));
    EXPECT_FLOAT_EQ(group->preferredSize(1), 10 + 100 + 20 + 50 + 20 + 80);
    EXPECT_EQ(b->transform().size(), (Vector2{200, 50}));  // sizes are the children's own

    // a child moved by code (a tween, say) stays moved until the layout's inputs change
    Vector2 placed = a->transform().anchoredPosition;
    // A child's position is a result of the layout and not one of its inputs, so this change alone
    // must not trigger another pass, even over several frames.
    a->transform().anchoredPosition += Vector2{-300, 0};
    app.runFrames(3);
    EXPECT_EQ(a->transform().anchoredPosition, (placed + Vector2{-300, 0}));
    // An input does change here, so the whole column is laid out again. Child a returns to its
    // place, and b drops by the 100 of the new child plus 20 of spacing, from 870 to 750.
    skipped->SetActive(true);
    app.runFrames(1);
    EXPECT_EQ(a->transform().anchoredPosition, placed);
    EXPECT_EQ(topLeft(b), (Vector2{30 + (370 - 200) / 2.0f, 750}));
}

TEST_F(CanvasTest, RowControllingSizesSharesTheRoomByPreferenceAndFlexibility) {
    auto* row = place("row", root, 0, 0, 600, 100);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandHeight = true;  // controlled heights with no preference would be nothing
    auto kids = children(row, 3);
    kids[0]->AddComponent<LayoutElement>()->preferredWidth = 100;
    kids[1]->AddComponent<LayoutElement>()->preferredWidth = 200;
    // No preferred width, only a flexible share, so this child gets what the others leave: 600 -
    // 100 - 200 - 20 of spacing = 280, starting at 320.
    kids[2]->AddComponent<LayoutElement>()->flexibleWidth = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->transform());
    EXPECT_EQ(kids[0]->transform().worldRect(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(kids[1]->transform().worldRect(), (Rect{110, 0, 200, 100}));
    EXPECT_EQ(kids[2]->transform().worldRect(), (Rect{320, 0, 280, 100}));

    // without control but forced to expand, each child keeps its size in an equal slot
    group->childControlWidth = false;
    group->childForceExpandWidth = true;
    // The last pass wrote its own widths into the children, so they are set back to a known 50
    // before control is off.
    for (auto* k : kids) k->transform().sizeDelta.x = 50;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->transform());
    // The room without spacing is 580, or about 193.33 for each slot. The second slot starts one
    // slot and one gap along, at about 203.33, and the child stands at its left edge.
    EXPECT_FLOAT_EQ(topLeft(kids[1]).x, 200 + 10 / 3.0f * 1);
    EXPECT_FLOAT_EQ(kids[1]->transform().size().x, 50);
}

TEST_F(CanvasTest, NestedGroupsLayOutParentsFirst) {
    // a column that controls heights holds a grid: the grid asks for the height of its rows
    auto* column = place("column", root, 0, 0, 500, 1500);
    // With control and forced width the grid is stretched from 10 to the full 500; its height
    // comes from what it asks for.
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->childControlHeight = true;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    auto* header = box("header", column, 0, 0, 10, 10);
    header->AddComponent<LayoutElement>()->preferredHeight = 70;
    auto* gridObj = place("grid", column, 0, 0, 10, 10);
    auto* grid = gridObj->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto cells = children(gridObj, 5);
    // One frame has to settle both levels. Five cells in two columns need three rows, so the grid
    // asks for 300 and lies right under the 70 of the header.
    app.runFrames(1);
    EXPECT_EQ(gridObj->transform().worldRect(), (Rect{0, 1500 - 70 - 300, 500, 300}));
    // The fifth cell opens the third row, 200 below the grid's top. That holds only if the cells
    // are placed after the column has moved and sized the grid.
    EXPECT_EQ(topLeft(cells[4]), (Vector2{0, 1500 - 70 - 200}));
}

// A group is applied again at the end of a frame exactly when something it lays out by changed.
TEST_F(CanvasTest, ColumnFollowsEveryChangeToItsChildrenBetweenFrames) {
    using Kids = std::vector<GameObject*>;
    struct Case {
        const char* name;
        std::function<void(Kids&)> change;
        // Listed by order of creation, not by sibling order: when the third child moves to the
        // top, the list reads 100, 200, 0. An inactive child keeps the place it had, and a
        // negative value marks a child that was destroyed.
        std::vector<float> tops;  // of the first three children made, from the top of the column
        bool controlsHeights = false;  // the column sizes its children by the heights they ask for
    };
    const std::vector<Case> cases{
        {"nothing", [](Kids&) {}, {0, 100, 200}},
        {"a child goes inactive", [](Kids& k) { k[1]->SetActive(false); }, {0, 100, 100}},
        {"a child ignores the layout", [](Kids& k) { k[0]->GetComponent<LayoutElement>()->ignoreLayout = true; },
         {0, 0, 100}},
        {"a child grows", [](Kids& k) { k[0]->transform().sizeDelta.y = 150; }, {0, 150, 250}},
        {"a child moves to the top", [](Kids& k) { k[2]->transform().SetAsFirstSibling(); }, {100, 200, 0}},
        {"a child is added first",
         [](Kids& k) { CanvasTest::box("new", k[0]->parent(), 0, 0, 10, 50)->transform().SetAsFirstSibling(); },
         {50, 150, 250}},
        {"a child goes", [](Kids& k) { DestroyImmediate(k[0]); }, {-1, 0, 100}},
        {"a child asks for more height",
         [](Kids& k) { k[0]->GetComponent<LayoutElement>()->preferredHeight = 150; }, {0, 150, 250}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* column = place("column", root, 0, 0, 400, 1000);
        auto* group = column->AddComponent<VerticalLayoutGroup>();
        auto kids = children(column, 3, {10, 100});
        // Added before the first layout because several changes fetch this component from the
        // first child without checking that it exists.
        kids[0]->AddComponent<LayoutElement>();
        if (c.controlsHeights) {
            // A controlled child no longer goes by its own size, so each needs a preferred height
            // of 100 to start from the same 0, 100, 200 as the other cases.
            group->childControlHeight = true;
            for (auto* kid : kids) {
                auto* element = kid->GetComponent<LayoutElement>();
                (element ? element : kid->AddComponent<LayoutElement>())->preferredHeight = 100;
            }
        }
        // The first frame settles the starting layout. Only then is the change made, so the second
        // frame shows whether the group noticed it.
        app.runFrames(1);
        c.change(kids);
        app.runFrames(1);
        for (std::size_t i = 0; i < 3; ++i) {
            // The pointer to a destroyed child must not be followed, so the skip has to come
            // before its rect is read.
            if (c.tops[i] < 0) continue;  // gone
            // The column's top is at 1000, so this turns a world y into a distance from the top.
            EXPECT_FLOAT_EQ(1000 - topLeft(kids[i]).y, c.tops[i]) << "child " << i;
        }
        DestroyImmediate(column);
    }
}
