/*
 * Drives the epic panel's slider through its range and compares the fill's world rectangle with
 * the bar's own.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Slider.h"
#include "engine/core/GameObject.h"
#include "game/progression/TasksPopup.h"
#include "tests/game/ui/MainUiFixture.h"

namespace {

class EpicPanelBarTest : public ui_test::MainUiTest {};

// The epic goal's bar fills from its left edge to the goal's share, inside the bar, at every value.
TEST_F(EpicPanelBarTest, TheFillRunsFromTheLeftEdgeToTheValue) {
    auto* list = object("TasksPopup")->GetComponent<TasksPopup>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->tasksGroup);
    // Taken by sibling index, so the name check below stops the test if the group's order changes.
    engine::GameObject* panel = list->tasksGroup->child(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->name(), "EpicPanel");
    auto* bar = panel->child("Slider")->GetComponent<engine::Slider>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->fillRect);

    bar->setMinValue(0);
    bar->setMaxValue(10);
    // Empty, partial and full: 0.3 sets the value 3 of 10 and expects a fill three tenths as wide
    // as the bar.
    const float shares[] = {0, 0.3f, 0.5f, 1};
    for (float share : shares) {
        SCOPED_TRACE(share);
        bar->setValue(share * 10);
        // No frame runs after setValue, so the fill must already have its new size here.
        const engine::Rect whole = bar->transform().worldRect();
        const engine::Rect fill = bar->fillRect->transform().worldRect();
        EXPECT_NEAR(fill.xMin(), whole.xMin(), 0.5f);
        EXPECT_NEAR(fill.width, whole.width * share, 0.5f);
        EXPECT_NEAR(fill.y, whole.y, 0.5f);
        EXPECT_NEAR(fill.height, whole.height, 0.5f);
    }
}

}  // namespace
