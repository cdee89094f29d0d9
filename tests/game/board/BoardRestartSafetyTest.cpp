// A game killed at any frame of a board session comes back with every chip once: a child process plays a
// scripted session on a save of its own and is killed without warning at a random frame; the game then
// boots on what it left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/text/NumberParse.h"
#include "game/board/InventoryController.h"
#include "game/progression/Furniture.h"
#include "game/progression/Room.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TasksPopup.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Boots the game's scenes in a child until the main scene is up.
void bootInChild(engine::App& app) {
    if (!app.prefs().HasKey("TUTORIAL_STEP")) testing_support::skipTutorial(app);
    registerGameScenes(app.scenes());
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !(engine::SceneManager::GetActiveScene() &&
                                 engine::SceneManager::GetActiveScene()->name() == "0_Main");
         ++i)
        app.runFrames(1);
}

// The child: boots the game on the save and plays until killed, telling the parent each frame it ends.
[[noreturn]] void playSession(const std::string& save, std::uint32_t seed, int frames, int tellFd) {
    {
        engine::App app(testing_support::quietOptions(save));
        app.addFrameHook(engine::FrameStage::EndOfFrame, [tellFd] {
            const char tick = 'f';
            if (write(tellFd, &tick, 1) != 1) _exit(3);
        });
        bootInChild(app);
        app.runFrames(2);
        UIController::screens()["GameUI"]->showScreen_();
        app.runFrames(2);

        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        auto centre = [](int c) { return testing_support::centreOf(*FieldController::cellsList()[c]); };
        auto cellsWhere = [](auto&& wanted) {
            std::vector<int> out;
            for (int c = 0; c < FieldController::cellsList().size(); ++c) {
                engine::GameObject* go = Field::chipIn(FieldController::cellsList()[c]);
                Chip* chip = go ? go->GetComponent<Chip>() : nullptr;
                if (chip && chip->item && chip->trash() == 0 && wanted(*chip)) out.push_back(c);
            }
            return out;
        };
        while (app.timeState().frameCount < frames) {
            switch (pick(5)) {
                case 0: {  // a source: select it, then drop
                    auto sources = cellsWhere([](Chip& c) { return c.item->isSource; });
                    if (sources.empty()) break;
                    const int c = sources[static_cast<std::size_t>(pick(static_cast<int>(sources.size())))];
                    testing_support::tap(app, centre(c));
                    testing_support::tap(app, centre(c));
                    break;
                }
                case 1:
                case 2: {  // a drag: merge, move or swap
                    auto open = cellsWhere([](Chip& c) { return !c.claiming(); });
                    if (open.empty()) break;
                    const int from = open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
                    int to = pick(63);
                    // half of the drags look for an equal chip, so merges happen often
                    if (pick(2) == 0) {
                        const Item* kind = Field::chipIn(FieldController::cellsList()[from])->GetComponent<Chip>()->item;
                        for (int c : open)
                            if (c != from && Field::chipIn(FieldController::cellsList()[c])->GetComponent<Chip>()->item == kind)
                                to = c;
                    }
                    testing_support::drag(app, centre(from), centre(to), 6);
                    break;
                }
                case 3: {  // a currency chip: select it, then claim it
                    auto coins = cellsWhere([](Chip& c) { return c.item->consumable() && !c.claiming(); });
                    if (coins.empty()) break;
                    const int c = coins.front();
                    testing_support::tap(app, centre(c));
                    testing_support::tap(app, centre(c));
                    break;
                }
                default: {  // a trip through the inventory
                    auto* inventory = InventoryController::instance();
                    auto open = cellsWhere([](Chip& c) { return !c.item->isSource && !c.claiming(); });
                    if (!inventory || open.empty()) break;
                    testing_support::drag(app, centre(open.front()),
                                          testing_support::centreOf(*inventory->inventoryButton), 6);
                    UIController::showPopup("InventoryPopup");
                    app.runFrames(20);
                    for (const auto& ref : ItemsController::chips())
                        if (Chip* c = ref.get(); c && c->inInventory() && c->gameObject()->activeInHierarchy()) {
                            testing_support::tapObject(app, c->gameObject());
                            break;
                        }
                    UIController::hidePopup("InventoryPopup");
                    break;
                }
            }
            app.runFrames(1 + pick(8));  // flights and jumps run on between actions
        }
    }
    _exit(0);
}

// The first room down to its last task, 1_Task_1_8 (a plank and two tools, the two tools on the start
// board), written before the game starts.
constexpr const char* kLastTask = "1_Task_1_8";

void prepareLastDelivery(const std::string& save) {
    engine::App app(testing_support::quietOptions(save));
    testing_support::giveConsent(app);  // a player of an earlier run: the consent popup stays shut
    for (Task* task : engine::DataAssets::LoadAll<Task>("TasksB")) {
        if (!task || task->id.rfind("1_", 0) != 0) continue;
        const bool last = task->id == kLastTask;
        app.prefs().SetInt("TASK_" + task->id + "_ACTIVE", last ? 1 : 0);
        app.prefs().SetInt("TASK_" + task->id + "_VARIANT", last ? -1 : 0);
    }
}

// The child: delivers the room's last task, from the task popup over its furniture (and then leaves
// the piece's choice open a while before choosing) or from the board's task list (whose reveal runs
// before the follow-up), telling the parent at each frame's end whether a follow-up step is owed.
[[noreturn]] void deliverTheLastTask(const std::string& save, bool fromTheList, int tellFd) {
    {
        engine::App app(testing_support::quietOptions(save));
        app.addFrameHook(engine::FrameStage::EndOfFrame, [tellFd] {
            const char tick = TasksController::owedFollowUps().empty() ? 'f' : 'o';
            if (write(tellFd, &tick, 1) != 1) _exit(3);
        });
        bootInChild(app);
        app.advance(3);  // the room comes up behind the splash
        // the plank goes where a source stood; the tools lie open on the board already
        Chip* replaced = Field::chipIn(FieldController::cellsList()[62])->GetComponent<Chip>();
        replaced->remove();
        app.runFrames(1);
        Chip::create(ItemsController::GetItemByID("Planks_2"), 62);
        app.runFrames(2);
        Task* last = TasksController::FindDefaultTask(kLastTask);
        if (!last || !last->filled()) _exit(4);
        if (fromTheList) {
            UIController::instance()->showScreen("GameUI");
            app.advance(1.5);
            TasksPopup* list = TasksPopup::instance();
            engine::GameObject* row = nullptr;
            for (const auto& child : list->tasksGroup->children())
                if (list->taskOfRow(child.get()) == last) row = child.get();
            if (!row || !testing_support::tapObject(app, row->child("CompleteButton"))) _exit(5);
            app.advance(20);
        } else {
            Furniture* slot = last->furniture.get();
            if (!slot || !testing_support::tapObject(app, slot->taskGO.get())) _exit(6);
            app.advance(1);
            Popup* popup = UIController::popups().find("TaskPopup");
            if (!testing_support::tapObject(app, popup->gameObject()->child("Tween/CompleteButton")))
                _exit(7);
            app.advance(3);  // the piece's choice stays open
            Popup* variants = UIController::popups().find("VariantsPopup");
            testing_support::tapObject(app, variants->gameObject()->child("Tween/SelectButton"));
            app.advance(20);
        }
    }
    _exit(0);
}

class BoardRestartSafetyTest : public BoardTest {
protected:
    void SetUp() override {}  // each run boots on a save of its own

    // Runs play(tellFd) in a child that reports each frame's end on the pipe, and kills it without
    // warning once enough(tick) holds (or when the child ends).
    static void killChild(const std::function<void(int)>& play, const std::function<bool(char)>& enough) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            play(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        char tick;
        while (read(fds[0], &tick, 1) == 1 && !enough(tick)) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
    }

    // What must hold of a save, whoever wrote it and wherever it stopped.
    void expectConsistent(const std::string& run) {
        SCOPED_TRACE(run);
        auto& p = prefs();
        const int last = p.GetInt("CHIP_LAST_ID", -1);
        const auto ids = splitIds(p.GetString("CHIPS_IDS", ""));
        std::set<int> listed;
        std::map<std::pair<std::string, int>, int> byCell;
        int inInventory = 0;
        for (const auto& text : ids) {
            int id = -1;
            ASSERT_TRUE(engine::TryParse(text, id)) << text;
            EXPECT_TRUE(listed.insert(id).second) << "chip " << id << " listed twice";
            EXPECT_LE(id, last);
            const std::string k = "CHIP_" + text;
            EXPECT_NE(ItemsController::GetItemByID(p.GetString(k + "_ITEM_ID", "")), nullptr) << "chip " << id;
            const int cellId = p.GetInt(k + "_CELL_ID", -2);
            EXPECT_GE(cellId, -1) << "chip " << id;
            if (cellId == -1) {
                ++inInventory;
                continue;
            }
            const int onCell = ++byCell[std::make_pair(p.GetString(k + "_FIELD_NAME", ""), cellId)];
            EXPECT_EQ(onCell, 1) << "cell " << cellId << " twice";
        }
        for (int id = 0; id <= last; ++id)
            if (!listed.count(id)) {
                EXPECT_FALSE(p.HasKey("CHIP_" + std::to_string(id) + "_ITEM_ID")) << "chip " << id << " unlisted";
                EXPECT_FALSE(p.HasKey("CHIP_" + std::to_string(id) + "_CELL_ID")) << "chip " << id << " unlisted";
            }
        EXPECT_LE(inInventory, InventoryController::slotsCount());
        // what the board shows is what the save lists, each chip once
        std::size_t shown = 0;
        for (const auto& ref : ItemsController::chips())
            if (Chip* c = ref.get()) {
                ++shown;
                EXPECT_TRUE(listed.count(c->id)) << "chip " << c->id << " shown but not listed";
            }
        EXPECT_EQ(shown, listed.size());
        for (int c = 0; c < FieldController::cellsList().size(); ++c) {
            int here = 0;
            for (const auto& child : FieldController::cellsList()[c]->children()) here += child->name() == "Chip";
            EXPECT_LE(here, 1) << "cell " << c;
        }
        EXPECT_FALSE(p.HasKey("CHIP_PENDING_CLAIMS"));
    }
};

TEST_F(BoardRestartSafetyTest, AGameKilledAtARandomFrameOfASessionComesBackWithEveryChipOnce) {
    std::mt19937 random(20261226);
    constexpr int kFrames = 900;
    for (int run = 0; run < 4; ++run) {
        savePath = dir.file("kill" + std::to_string(run) + ".db");
        const std::uint32_t seed = random();
        const int killAt = 60 + static_cast<int>(random() % (kFrames - 60));
        int frames = 0;
        killChild([&](int tellFd) { playSession(savePath, seed, kFrames, tellFd); },
                  [&](char) { return ++frames >= killAt; });
        const std::string what = "run " + std::to_string(run) + ", seed " + std::to_string(seed) + ", killed at frame " +
                                 std::to_string(frames);
        ASSERT_GT(frames, 30) << what << ": the session did not get going";

        boot();
        app->runFrames(2);
        expectConsistent(what);
        // and once more after a clean restart: loading changed nothing that matters
        const std::string ids = prefs().GetString("CHIPS_IDS", "");
        restart();
        EXPECT_EQ(prefs().GetString("CHIPS_IDS", ""), ids) << what;
        expectConsistent(what + ", restarted");
        stop();
    }
}

TEST_F(BoardRestartSafetyTest, AGameKilledBetweenARoomsLastDeliveryAndItsFollowUpOpensTheNextRoomOnce) {
    std::mt19937 random(20260314);
    int killedOwing = 0;
    for (int run = 0; run < 6; ++run) {
        savePath = dir.file("last" + std::to_string(run) + ".db");
        prepareLastDelivery(savePath);
        const bool fromTheList = run % 2 == 1;
        // the kills fall at a random frame while the step is owed, the first one at its first frame
        const int owedFrames = run == 0 ? 0 : static_cast<int>(random() % 90);
        int owing = 0, after = 0;
        killChild([&](int tellFd) { deliverTheLastTask(savePath, fromTheList, tellFd); },
                  [&](char tick) {
                      if (tick == 'o') ++owing;
                      if (owing > 0 && tick == 'f') ++after;
                      return owing >= owedFrames + 1 || after >= 5;
                  });
        const std::string what = "run " + std::to_string(run) +
                                 (fromTheList ? ", from the list" : ", from the popup") + ", killed " +
                                 std::to_string(owing) + " frames into the owed step";
        ASSERT_GT(owing, 0) << what << ": the delivery never happened";

        boot();
        app->advance(6);  // the room the game opens on, the owed step, the room-complete sequence
        SCOPED_TRACE(what);
        Task* last = TasksController::FindDefaultTask(kLastTask);
        ASSERT_NE(last, nullptr);
        // the frame of the delivery may not have reached the save: then the task is still to deliver
        const bool delivered = last->completed();
        if (delivered) {
            if (after == 0) ++killedOwing;
            EXPECT_EQ(prefs().GetInt("LAST_OPENED_ROOM_ID", 1), 2) << "the next room opened";
            EXPECT_FALSE(TasksController::activeTasks().empty());
            EXPECT_EQ(prefs().GetInt("openRoom", 1), 2) << "the room-complete sequence ran";
        } else {
            EXPECT_EQ(TasksController::activeTasks(), std::vector<Task*>{last});
            EXPECT_EQ(prefs().GetInt("LAST_OPENED_ROOM_ID", 1), 1);
        }
        EXPECT_TRUE(TasksController::owedFollowUps().empty());
        expectConsistent(what);

        // a clean restart opens nothing further
        restart();
        app->advance(6);
        EXPECT_EQ(Room::lastOpenedRoom()->id, delivered ? 2 : 1);
        EXPECT_FALSE(TasksController::activeTasks().empty());
        EXPECT_TRUE(TasksController::owedFollowUps().empty());
        stop();
    }
    EXPECT_GE(killedOwing, 4) << "too few kills fell while the step was owed";
}

}  // namespace
}  // namespace board_test
