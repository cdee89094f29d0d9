/*
 * Shows the active tasks as rows, with the daily step and the epic goal in panels of their own,
 * and carries out the buttons of all three. Signals only mark the list dirty and LateUpdate
 * rebuilds it; a handler that delivers something calls setupView itself. setupView notes the task
 * behind each row in rowTasks_, and the row handlers go back through that list, so rows and list
 * must be filled together. Children 0 and 1 of tasksGroup are the daily and epic panels; task rows
 * start at offset.
 */
#include "game/progression/TasksPopup.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/Log.h"
#include "game/board/Chip.h"
#include "game/board/GameUI.h"
#include "game/core/AudioController.h"
#include "game/core/L.h"
#include "game/liveops/EventController.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Furniture.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/TaskPopup.h"
#include "game/progression/TaskSlots.h"
#include "game/progression/TasksController.h"
#include "game/ui/Badge.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {

// A missing root, path or component gives null, and the setters below then do nothing, so row
// layouts may leave elements out.
template <class T>
T* componentAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root ? root->child(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

void setActive(engine::GameObject* root, const char* path, bool on) {
    if (engine::GameObject* go = root ? root->child(path) : nullptr) go->SetActive(on);
}

void setText(engine::GameObject* root, const char* path, const std::string& text) {
    if (auto* t = componentAt<engine::Text>(root, path)) t->text = text;
}

void setInteractable(engine::GameObject* root, const char* path, bool on) {
    if (auto* b = componentAt<engine::Button>(root, path)) b->interactable = on;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one is found at every
// position and the loop would not end.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Rewards of the list fly over the board screen.
engine::GameObject* boardScreen() {
    // The running board comes first, then its registered screen. With neither the result is null,
    // and claimCopy puts the copy beside the original chip.
    if (GameUI* board = GameUI::instance()) return board->gameObject();
    Popup* screen = UIController::screens().find("GameUI");
    return screen ? screen->gameObject() : nullptr;
}

// Returns the first active step. The index is written only on a match, so callers start it at -1.
DailyTask* activeDaily(int* index = nullptr) {
    const auto& chain = TasksController::dailyTasks();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] && chain[i]->active()) {
            if (index) *index = static_cast<int>(i);
            return chain[i];
        }
    }
    return nullptr;
}

}  // namespace

TasksPopup* TasksPopup::instance() {
    Popup* popup = UIController::popups().find("TasksPopup");
    return popup ? popup->GetComponent<TasksPopup>() : nullptr;
}

void TasksPopup::OnEnable() {
    // The three handlers capture this, so the subscriptions are held in members and dropped in
    // OnDisable. They are made before the first fill, so a signal can still bring a rebuild if
    // that fill fails.
    badges_ = Badge::Refreshed().Subscribe([this](BadgeType) { markDirty(); });
    merged_ = Chip::Merged().Subscribe([this](Chip*) { markDirty(); });
    spawned_ = Chip::Spawned().Subscribe([this](Chip*) { markDirty(); });
    // what was filled before a failure still shows
    try {
        setupView();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("TasksPopup: ") + e.what());
    } catch (...) {
    }
}

void TasksPopup::OnDisable() {
    // Assigning an empty handle ends the subscription; OnEnable makes new ones and fills the list
    // afresh.
    badges_ = {};
    merged_ = {};
    spawned_ = {};
}

// Signals come from inside other operations (a completion refreshes badges half-way); the list is
// rebuilt once they are done.
void TasksPopup::LateUpdate() {
    // Several signals in one frame cost a single rebuild.
    if (dirty_ && gameObject()->activeInHierarchy()) setupView();
}

void TasksPopup::setupView() {
    // Cleared first, so a rebuild that throws is not tried again every frame; it waits for the
    // next signal.
    dirty_ = false;
    refreshing_ = true;
    // Clears refreshing_ on every way out, including the early return below and an exception.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{refreshing_};

    if (!EventController::isEvent()) setupDaily();
    setupEpic();

    std::vector<Task*>& active = TasksController::activeTasks();
    // This reorders the shared list, so the order has to be settled before rows and rowTasks_ are
    // filled from it.
    TasksController::sortReadyFirst(active);
    // The popup keeps its own copy of the order: the shared list can be rebuilt or sorted
    // elsewhere without changing which task a shown row stands for.
    rowTasks_.clear();
    engine::GameObject* group = tasksGroup.get();
    if (!group) return;
    const std::size_t first = static_cast<std::size_t>(std::max(0, offset));
    for (std::size_t k = 0; k < active.size(); ++k) {
        // With offset 2 the first task uses child 2 and the fourth child 5.
        engine::GameObject* row = group->child(static_cast<int>(k + first));
        if (!row) {
            // Missing rows are cloned from the first task row. The clone carries that row's
            // contents, which the calls below replace.
            engine::GameObject* rowTemplate = group->child(static_cast<int>(first));
            if (!rowTemplate) {
                engine::Log::Error("TasksPopup: no row template at " + std::to_string(first));
                break;
            }
            row = engine::Instantiate(rowTemplate, group);
            row->transform().localScale = {1, 1, 1};
        }
        row->SetActive(true);
        Task* task = active[k];
        // Added even when null, so that positions in rowTasks_ keep matching the rows.
        rowTasks_.push_back(task);
        if (!task) continue;
        updateTaskView(row, task);
        // the row's reward slots show what delivering it pays, and are what its complete action flies
        TaskSlots::fillRewards(row->child("Rewards"), task->rewards);
    }
    // Rows left from a longer list are hidden, not destroyed, and serve again later. With 3 tasks
    // and offset 2, children from 5 on are switched off.
    for (std::size_t i = active.size() + first; i < group->childCount(); ++i)
        group->child(static_cast<int>(i))->SetActive(false);
    // Last, because the preferred size depends on which rows are shown.
    layoutGroup();
}

void TasksPopup::layoutGroup() {
    engine::GameObject* group = tasksGroup.get();
    if (!group) return;
    // the scroll content is as long as the shown rows
    auto& size = group->transform().sizeDelta;
    // Only the direction in which the rows run is resized: axis 0 is the width, axis 1 the height.
    if (auto* row = group->GetComponent<engine::HorizontalLayoutGroup>())
        size.x = row->preferredSize(0);
    else if (auto* column = group->GetComponent<engine::VerticalLayoutGroup>())
        size.y = column->preferredSize(1);
}

void TasksPopup::updateTaskView(engine::GameObject* taskUI, Task* task) {
    if (!taskUI || !task) return;
    // A member used as the running result for one row: it starts true, updateItemsView and the
    // filled check can only lower it, and the button and indicator read it at the end. Afterwards
    // it speaks for the last row handled only.
    itemsCollected = true;
    updateItemsView(taskUI->child("Items"), task->itemsCount);
    // every requirement counts, also those the row has no slot for
    if (!task->filled()) itemsCollected = false;

    setInteractable(taskUI, "CompleteButton", itemsCollected);
    setActive(taskUI, "Indicator", itemsCollected);

    // The label has to match what show() does: "Show" where the tap leads to the room, "Complete"
    // where it delivers from the list.
    const bool event = EventController::isEvent();
    if (event)
        setText(taskUI, "Indicator/ShowButton/CountText", L::s("Complete"));
    else if (taskUI->child("Indicator/ShowButton"))
        setText(taskUI, "Indicator/ShowButton/CountText", L::s(Room::IsHitEnd() ? "Complete" : "Show"));

    // The row's title line carries the task's description, not its title.
    setText(taskUI, "TitleText", TaskSlots::texts(*task).desc);

    // Both conditions are needed: during an event, a task whose id lacks "Event" shows neither
    // coin text nor icon.
    const bool eventCoins = event && task->id.find("Event") != std::string::npos;
    if (eventCoins) setText(taskUI, "EventCoinText", std::to_string(task->RewardCoin));
    setActive(taskUI, "EventCoinText", eventCoins);
    setActive(taskUI, "Icon", eventCoins);
}

void TasksPopup::updateItemsView(engine::GameObject* itemsTr, const std::vector<ItemCount>& items) {
    if (!TaskSlots::fillRequirements(itemsTr, items, "CounterBg", true)) itemsCollected = false;
}

// The panel's item row and button are filled like a task row, but its "Rewards" container shows
// the whole chain, one slot per step.
void TasksPopup::setupDaily() {
    engine::GameObject* panel = tasksGroup ? tasksGroup->child(0) : nullptr;
    if (!panel) return;
    int activeIndex = -1;
    DailyTask* step = activeDaily(&activeIndex);
    if (step) {
        updateTaskView(panel, step);
        engine::GameObject* steps = panel->child("Rewards");
        const auto& chain = TasksController::dailyTasks();
        for (std::size_t i = 0; steps && i < chain.size(); ++i) {
            engine::GameObject* slot = steps->child(static_cast<int>(i));
            if (!slot) break;
            // With the step at index 2 active, slots 0 and 1 show the check mark and the slots
            // from 2 on show their reward chip.
            const bool done = static_cast<int>(i) < activeIndex;
            if (Chip* chip = componentAt<Chip>(slot, "Chip")) {
                chip->item = chain[i] ? chain[i]->reward() : nullptr;
                if (chip->checkmarkIcon) chip->checkmarkIcon->SetActive(false);
                chip->updateView();
            }
            setActive(slot, "Chip", !done);
            setActive(slot, "CheckmarkIcon", done);
        }
    }
    panel->SetActive(step != nullptr);
}

// Errors are caught here rather than in setupView's callers, so a faulty goal hides only its own
// panel and the task rows are still filled.
void TasksPopup::setupEpic() {
    engine::GameObject* panel = tasksGroup ? tasksGroup->child(1) : nullptr;
    if (!panel) return;
    try {
        EpicTask* goal = EpicTask::instance();
        const bool shown = goal && TasksController::availableEpicTask();
        if (shown) {
            const bool filled = goal->filled();
            setInteractable(panel, "CompleteButton", filled);
            setActive(panel, "Indicator", filled);
            setText(panel, "TitleText", L::s(goal->title));
            const std::string max = std::to_string(goal->maxValue);
            // A maximum of 30 turns "XX" in the translated text into "30".
            setText(panel, "DescText", replaceAll(L::s(goal->desc), "XX", max));
            if (auto* slider = componentAt<engine::Slider>(panel, "Slider")) {
                // The maximum goes in before the value, so the value is set against this goal's
                // range and not the previous goal's.
                slider->setMaxValue(static_cast<float>(goal->maxValue));
                slider->setValue(static_cast<float>(goal->value()));
            }
            setText(panel, "Slider/ValueText", std::to_string(goal->value()) + "/" + max);
            if (Chip* chip = componentAt<Chip>(panel, "Reward/Chip")) {
                chip->item = goal->reward;
                chip->updateView();
            }
        }
        panel->SetActive(shown);
    } catch (const std::exception& e) {
        panel->SetActive(false);
        engine::Log::Error(std::string("setupEpic Exeption: ") + e.what());
    }
}

// Reverses the row placement of setupView: with offset 2, sibling 4 is rowTasks_[2]. The panels at
// siblings 0 and 1 then give a negative index and no task.
Task* TasksPopup::taskOfRow(const engine::GameObject* taskTr) const {
    if (!taskTr || !tasksGroup || taskTr->parent() != tasksGroup.get()) return nullptr;
    const int index = taskTr->siblingIndex() - offset;
    if (index < 0 || index >= static_cast<int>(rowTasks_.size())) return nullptr;
    Task* task = rowTasks_[static_cast<std::size_t>(index)];
    // a row filled before the task was delivered elsewhere offers nothing
    return task && task->active() ? task : nullptr;
}

void TasksPopup::show(engine::GameObject* taskTr) {
    Task* task = taskOfRow(taskTr);
    if (!task) return;
    // Comes before the room is shown, because TaskPopup takes its task from the focused furniture.
    Furniture::instance(task->furniture.get());
    const bool event = EventController::isEvent();
    if (!event && !Room::IsHitEnd()) {
        RoomUI::showTask(task);
        // The room is reopened only when the task belongs to another one, and the current room is
        // set before openRoom is called.
        if (Room::currentOpenedRoom() != task->room) {
            Room::currentOpenedRoom(task->room);
            if (RoomController* rooms = RoomController::instance()) rooms->openRoom(-1);
        }
        if (UIController* ui = UIController::instance()) ui->showScreen("RoomUI");
        return;
    }
    // delivered from the list: only with everything on the board
    if (task->filled()) task->complete(false, !event);
    setupView();
}

void TasksPopup::findClick(engine::GameObject* taskTr) { TaskPopup::findSource(taskOfRow(taskTr)); }

void TasksPopup::complete(engine::GameObject* taskTr) {
    Task* task = taskOfRow(taskTr);
    // The task is checked again on the tap, since the board may have changed after the row was
    // filled; a stale row is refilled instead.
    if (!task || !task->filled()) {
        setupView();
        return;
    }
    const bool event = EventController::isEvent();
    // an event task pays its golden stars itself: its reward chips only fly home
    TaskSlots::claimSlots(taskTr->child("Rewards"), boardScreen(), !event);
    // The reward chips are copied before this call because the row must still show this task's
    // rewards; the rebuild after it may give the row to another task.
    task->complete(false, false);
    setupView();
    // An event task furnishes nothing and has no follow-up step: the player stays on the event board.
    if (event) return;
    // Without a UIController there is no reveal to wait for, so the follow-up step runs at once.
    if (UIController* ui = UIController::instance())
        ui->StartCoroutine(revealThenFollowUp(task));
    else
        task->afterComplete();
}

// The follow-up waits for the reveal: it may open the next room, which must not be undone by the
// reveal going back to this task's room.
engine::Routine TasksPopup::revealThenFollowUp(Task* task) {
    // The step runs with or without a reveal. If the game closes during the reveal, the id is
    // still owed and TasksController::runOwedFollowUps takes it up at the next start.
    if (UIController* ui = UIController::instance()) co_await ui->taskTest(task);
    task->afterComplete();
}

// The cheat skips only the check for items; an active step is still needed.
void TasksPopup::completeDaily(bool cheat) {
    int index = -1;
    DailyTask* step = activeDaily(&index);
    if (!step || (!cheat && !step->filled())) {
        setupView();
        return;
    }
    engine::GameObject* panel = tasksGroup ? tasksGroup->child(0) : nullptr;
    engine::GameObject* steps = panel ? panel->child("Rewards") : nullptr;
    // The step's index is also its slot number, as laid out by setupDaily. The copy is taken
    // before complete(), while the slot still shows this step's chip and not a check mark. A
    // missing slot only drops the flight.
    engine::GameObject* slot = steps ? steps->child(index) : nullptr;
    if (slot) TaskSlots::claimCopy(slot->child("Chip"), boardScreen());
    step->complete(cheat);
    setupView();
}

void TasksPopup::completeEpic() {
    EpicTask* goal = EpicTask::instance();
    // The same availability test as in setupEpic, so a goal whose panel is hidden cannot be
    // claimed.
    if (!goal || !TasksController::availableEpicTask() || !goal->filled()) {
        setupView();
        return;
    }
    engine::GameObject* panel = tasksGroup ? tasksGroup->child(1) : nullptr;
    // Copied while the panel still shows this goal's reward; the rebuild at the end fills it from
    // whatever goal is then current.
    if (panel) TaskSlots::claimCopy(panel->child("Reward/Chip"), boardScreen());
    goal->complete();
    Badge::updateView(BadgeType::All);
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->taskCompleteSound.get());
    setupView();
}
