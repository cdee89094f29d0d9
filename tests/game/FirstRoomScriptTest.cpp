// The first room as a new player plays it, through the player itself: a script of taps and drags on a
// fresh save, run headless, that must end in the second room with the first room's tasks done.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/App.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/storage/Prefs.h"
#include "game/progression/Room.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayerBot.h"
#include "tests/support/UiInput.h"

namespace {

const std::filesystem::path kScript = std::filesystem::path(MERGE_TESTS_DIR) / "game" / "first_room.script";

// The first room's story tasks, by id, as the content has them.
std::vector<std::string> firstRoomTasks() {
    std::vector<std::string> ids;
    for (Task* task : TasksController::tasksDefault())
        if (task && task->room && task->room->id == 1) ids.push_back(task->id);
    return ids;
}

std::string run(const std::string& command, int& status) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (auto n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    status = pclose(pipe);
    return output;
}

class FirstRoomScript : public testing_support::GameFixture {};

TEST_F(FirstRoomScript, AFreshSavePlaysTheFirstRoomThroughThePlayersInput) {
    ASSERT_TRUE(std::filesystem::exists(kScript)) << kScript;
    const std::string save = dir.file("first-room.db");
    int status = 0;
    const std::string output = run(std::string(MERGEGAME_EXE) + " --headless --save '" + save + "' --script '" +
                                       kScript.string() + "' 2>&1",
                                   status);
    ASSERT_EQ(status, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    const auto room2 = output.rfind("loading scene Assets/_Merge/Scenes/Room2");
    ASSERT_NE(room2, std::string::npos) << "the second room's scene loads";
    EXPECT_EQ(output.find("loading scene Assets/_Merge/Scenes/Room", room2 + 1), std::string::npos)
        << "and stays the last room loaded";

    // the save, read as the next run would
    savePath = save;
    boot();
    const std::vector<std::string> tasks = firstRoomTasks();
    ASSERT_EQ(tasks.size(), 8u);
    for (const std::string& id : tasks) {
        EXPECT_GE(app->prefs().GetInt("TASK_" + id + "_VARIANT", -1), 0) << id << " is done";
        EXPECT_EQ(app->prefs().GetInt("TASK_" + id + "_ACTIVE", -1), 0) << id;
    }
    EXPECT_EQ(app->prefs().GetInt("LAST_OPENED_ROOM_ID", 0), 2);
    EXPECT_GE(app->prefs().GetInt("taskTotalNum", 0), 8);
}

// Writes the script above from a game the player bot plays on the player's own settings: set
// MERGE_WRITE_FIRST_ROOM_SCRIPT=1 to write it anew after the first room or its content changed. The
// bot's decisions, from the privacy consent and the tutorial on, with a second style chosen for the first piece, and the
// room-complete popup left by its X.
TEST_F(FirstRoomScript, WriteTheScriptFromAPlayedGame) {
    if (!std::getenv("MERGE_WRITE_FIRST_ROOM_SCRIPT")) GTEST_SKIP() << "writes the script only when asked";
    std::ostringstream lines;
    auto frameOf = [](double seconds) { return static_cast<long>(std::lround(seconds * 60)) + 1; };
    testing_support::recordInput([&](const testing_support::RecordedInput& in) {
        lines << "at " << frameOf(in.seconds) << (in.drag ? " drag " : " tap ") << std::lround(in.from.x) << " "
              << std::lround(in.from.y);
        if (in.drag) lines << " " << std::lround(in.to.x) << " " << std::lround(in.to.y) << " " << in.frames;
        lines << "\n";
    });
    consented = false;  // a new player: the bot agrees to the privacy terms first
    tutorialDone = false;  // and follows the tutorial
    start();
    engine::PublisherSdkStandIn::current().loadFile(std::string(MERGE_CONTENT_DIR) + "/sdk/sdk.json");
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->advance(2);

    testing_support::PlayerBot bot(*app);
    auto shown = [](const char* name) {
        Popup* p = UIController::popups().find(name);
        return p && p->gameObject()->activeInHierarchy();
    };
    bool styled = false;
    const bool done = bot.playUntil(
        [&] {
            if (!styled && shown("VariantsPopup")) {  // a style of the player's own for the first piece
                engine::GameObject* group = UIController::popups().find("VariantsPopup")->tween->child("Scroll View/Viewport/Group");
                if (group && group->childCount() > 1 && group->child(1)->activeInHierarchy())
                    testing_support::tapObject(*app, group->child(1));
                app->advance(0.5);
                styled = true;
            }
            return shown("RoomCompletePopup");
        },
        4000);
    ASSERT_TRUE(done) << bot.lastAction();
    app->advance(2);
    ASSERT_TRUE(testing_support::tapObject(
        *app, UIController::popups().find("RoomCompletePopup")->tween->child("Header/CloseButton")));
    app->advance(3);
    testing_support::recordInput({});
    ASSERT_EQ(Room::currentOpenedRoom()->id, 2);

    const long end = static_cast<long>(std::lround(app->timeState().unscaledTime * 60)) + 1;
    std::ofstream out(kScript);
    out << "# The first room from a fresh save: the tutorial, the task popup, the board, merges, deliveries,\n"
        << "# a style chosen, the level-up claimed, the room-complete popup left by its X.\n"
        << "# Written by FirstRoomScript.WriteTheScriptFromAPlayedGame (MERGE_WRITE_FIRST_ROOM_SCRIPT=1).\n"
        << lines.str() << "at " << end << " quit\n";
}

}  // namespace
