#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/DailyTask.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "tests/support/GameFixture.h"

namespace {

class DailyStepOpeningTest : public testing_support::GameFixture {};

int openings(const std::string& id) {
    int n = 0;
    for (const auto& line : engine::Log::Lines()) n += line.text == "Task activate: " + id ? 1 : 0;
    return n;
}

// A daily step opens the next one through the daily kind's own opening, whose log line tells which
// step of the chain is on, just as the chain's first step tells it.
TEST_F(DailyStepOpeningTest, EachStepOpenedByTheOneBeforeLogsItsOpening) {
    boot();
    TasksController::availableDailyTasks(true);
    TasksController::checkAvailableDailyTasks(false);
    const std::vector<DailyTask*>& chain = TasksController::dailyTasks();
    ASSERT_GE(chain.size(), 3u);
    ASSERT_TRUE(chain[0]->active());
    EXPECT_EQ(openings(chain[0]->id), 1);

    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        SCOPED_TRACE(chain[i]->id);
        const std::string next = chain[i + 1]->id;
        EXPECT_EQ(openings(next), 0) << "not open yet";
        chain[i]->complete(true);
        EXPECT_TRUE(chain[i + 1]->active());
        EXPECT_EQ(openings(next), 1);
    }

    // Opening through the story task's type reaches the daily step's own opening too.
    Task* asStory = chain[0];
    asStory->activate();
    EXPECT_TRUE(chain[0]->active());
    EXPECT_EQ(openings(chain[0]->id), 2);
}

}  // namespace
