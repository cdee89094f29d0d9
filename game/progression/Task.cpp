/*
 * Carries a task from opened to delivered and on to the next tasks or room. complete() pays and
 * reports, and in between calls completeBase(), which closes the task, activates its successors
 * and takes the chips; afterComplete() then moves the room progression and lets the other features
 * react. The active flag and the variant are cached in the task and written through to the saved
 * settings under its id. The follow-up is a separate step because the player may first choose a
 * furniture variant, so whoever calls complete() has to see that it runs, except in a replay
 * round.
 */
#include "game/progression/Task.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Chip.h"
#include "game/board/InventoryController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/AudioController.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/liveops/NotificationController.h"
#include "game/liveops/RateController.h"
#include "game/liveops/TournamentsController.h"
#include "game/offers/OffersController.h"
#include "game/offers/VipController.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Furniture.h"
#include "game/progression/LevelController.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppsFlyerController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Badge.h"
#include "game/ui/UIController.h"

namespace {
engine::Prefs& prefs() { return engine::App::current().prefs(); }

// A board chip a task can take or mark: uncovered and outside a bubble.
bool deliverable(Chip* chip, const Item* item) {
    return chip && chip->item == item && chip->trash() == 0 && !chip->isBubble();
}

// Touches just the chips on the board at the moment of the call. activate() uses it to switch the
// marks on, and removeItems() to switch them off for surplus chips.
void setCheckmarks(const Item* item, bool on) {
    for (const auto& ref : ItemsController::chips())
        if (Chip* chip = ref.get(); deliverable(chip, item) && chip->checkmarkIcon) chip->checkmarkIcon->SetActive(on);
}

// The room after the furthest unlocked one; none after the last room.
Room* nextRoom() {
    Room* last = Room::lastOpenedRoom();
    if (!last) return nullptr;
    // Looks for the id directly after the last one, so a gap in the ids reads as the end of the
    // rooms.
    for (Room* room : RoomController::rooms())
        if (room && room->id == last->id + 1) return room;
    return nullptr;
}

// The room as the attribution service knows it: the asset's name (room assets are named "Room_<id>")
// and its type.
std::string objectText(const Room& room) { return "Room_" + std::to_string(room.id) + " (Room)"; }

// The custom statistics event with one text value.
void sendStatistics(const std::string& name, const std::string& value) {
    engine::PublisherSdk::current().sendCustomEvent(name, value);
}

// Whole days from the install date to today, by local dates.
double daysSinceInstall() {
    // Both times are cut to their dates first, so the result has no fraction and complete() can
    // compare it with 0 and 1 exactly. An install at 23:50 counts as day 1 twenty minutes later.
    return (engine::Clocks::Now().Date() - AnalyticsController::installDate().Date()).TotalDays();
}

engine::AnalyticsParams playTimeParams() {
    // Integer division counts full units, each from the whole time: 4000 seconds give 66, 13, 1
    // and 0.
    const int seconds = AnalyticsController::timePlayed();
    return {{"TimePlayed1min", seconds / 60},
            {"TimePlayed5min", seconds / 300},
            {"TimePlayed1h", seconds / 3600},
            {"TimePlayed1d", seconds / 86400}};
}

// The variant choice follows the reveal only for a slot with variant pictures in the 3D rooms.
bool offersVariantChoice(const Furniture& furniture) {
    return !furniture.variantSprites.empty() && AnalyticsController::getGroup("UG_ROOM2D") == 0;
}

// Reveals the slot's piece; without a variant choice the follow-up step runs at once.
void revealAndFollowUp(Furniture& furniture, Task& completed) {
    const bool withVariants = offersVariantChoice(furniture);
    if (UIController* ui = UIController::instance()) ui->StartCoroutine(ui->furnitureUpdateView(withVariants));
    // With a variant choice nothing more runs here, as the follow-up waits for the player.
    // Otherwise the slot's own task is followed up, and the completed one stands in when the slot
    // has none.
    if (!withVariants) (furniture.task ? furniture.task : &completed)->afterComplete();
}
}  // namespace

// Opened decides which kind of asset the opensTasks references are resolved as; the pointers are
// then kept as plain Task pointers, and activate() being virtual preserves the kind's own opening
// step.
template <class Opened>
void Task::readTaskFields(Task& task, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", task.id);
    in.field(j, "RewardCoin", task.RewardCoin);
    in.field(j, "CostCoin", task.CostCoin);
    in.field(j, "title", task.title);
    in.field(j, "desc", task.desc);
    in.field(j, "taskIcon", task.taskIcon);
    in.field(j, "activeStarted", task.activeStarted);
    task.room = in.ref<Room>(j, "room");
    task.itemsCount = in.records<ItemCount>(j, "itemsCount");
    task.rewards = in.refs<Item>(j, "rewards");
    // Cleared first because the loop appends: reading the same task twice would otherwise list its
    // successors twice.
    task.opensTasks.clear();
    for (Opened* opened : in.refs<Opened>(j, "opensTasks")) task.opensTasks.push_back(opened);
    in.field(j, "isForEventGame", task.isForEventGame);
    in.field(j, "isForEventBuild", task.isForEventBuild);
}
// The template body lives in this source file, so the kinds other sources load must be
// instantiated here. A further task kind needs its own line.
template void Task::readTaskFields<Task>(Task&, const nlohmann::json&, engine::DataAssetReader&);
template void Task::readTaskFields<DailyTask>(Task&, const nlohmann::json&, engine::DataAssetReader&);

void Task::fromJson(Task& task, const nlohmann::json& j, engine::DataAssetReader& in) {
    readTaskFields<Task>(task, j, in);
}

// Drops the cached values only. The -2 differs from -1, which is a valid stored answer meaning no
// variant yet, so variant() knows it still has to read.
void Task::OnEnable() {
    activeRead_ = false;
    variant_ = -2;
}

// The room gate and the daily lock are checked on each call and never cached, so a task whose flag
// is already set becomes active as soon as the gate reaches its room. With gate 3, a task of room
// 4 is inactive whatever its flag says. A replay round uses its own gate, which starts the rooms
// over without touching the real progress.
bool Task::active() {
    Room* opened = Room::IsHitEnd() ? nullptr : Room::lastOpenedRoom();
    const int gate = Room::IsHitEnd() ? Room::hitEndLastOpenedRoomId() : (opened ? opened->id : 1);
    if (!room || gate < room->id) return false;  // a task without a room never opens
    if (isDaily && !TasksController::availableDailyTasks()) return false;
    if (!activeRead_) {
        active_ = engine::App::current().prefs().GetInt(prefix() + id + "_ACTIVE", activeStarted ? 1 : 0) == 1;
        activeRead_ = true;
    }
    return active_;
}

void Task::active(bool value) {
    active_ = value;
    // Marks the flag as read, or the next active() would fetch it from the settings again.
    activeRead_ = true;
    SaveController::save(prefix() + id + "_ACTIVE", value ? 1 : 0);
}

// While the task is active the answer is -1 and the cache is left alone, so completed() stays
// false until the flag is cleared. In a replay round outside an event the active flag is not
// asked: a task can be active and completed at once there, and its furniture keeps the earlier
// choice.
int Task::variant() {
    auto& prefs = engine::App::current().prefs();
    if (EventController::isEvent() || !Room::IsHitEnd()) {
        if (active()) return -1;
        if (variant_ == -2) variant_ = prefs.GetInt(prefix() + id + "_VARIANT", -1);
        return variant_;
    }
    // a replay round: every story task reads as done, with the variant chosen before
    if (variant_ < 0) variant_ = prefs.GetInt("TASK_" + id + "_VARIANT", 0);
    return variant_;
}

void Task::variant(int value) {
    SaveController::save(prefix() + id + "_VARIANT", value);
    variant_ = value;
}

// A row fails as soon as its count falls short: 2 matching chips for a row asking 3 give false. An
// empty list gives true, so a task without requirements is filled once it is active. The chip test
// matches deliverable(), which removeItems() uses, so what is counted here can also be taken.
bool Task::itemsOnBoard() const {
    const auto& chips = ItemsController::chips();
    for (const ItemCount& row : itemsCount) {
        int found = 0;
        for (const auto& ref : chips) {
            Chip* chip = ref.get();
            if (chip && chip->item == row.item && chip->trash() == 0 && !chip->isBubble()) ++found;
        }
        if (found < row.count) return false;
    }
    return true;
}

bool Task::filled() { return active() && itemsOnBoard(); }

Task* Task::firstNew() {
    auto& list = TasksController::tasks();
    return list.empty() ? nullptr : list.front();
}

void Task::activate() {
    // Set before the slot is refreshed, so anything that asks active() during the refresh gets the
    // new state.
    active(true);
    if (Furniture* slot = furniture.get()) slot->updateView();
    for (const ItemCount& row : itemsCount)
        if (row.item) setCheckmarks(row.item, true);
}

void Task::removeItems() {
    for (const ItemCount& row : itemsCount) {
        if (!row.item) continue;
        // asked once this task is closed and the ones it opens are active
        const bool stillNeeded = row.item->inActiveTask();
        // Each round searches the chips from the start and leaves the search before removing, so
        // no iterator is in use while remove() may change the list.
        for (int i = 0; i < row.count; ++i) {
            Chip* taken = nullptr;
            for (const auto& ref : ItemsController::chips())
                if (deliverable(ref.get(), row.item)) {
                    taken = ref.get();
                    break;
                }
            if (!taken) break;  // fewer on the board than asked: take what is there
            // A chip taken from the inventory frees a cell, so the next cell id goes back by one
            // for each such chip. It is done before remove(), while the chip can still be asked
            // where it is.
            if (taken->inInventory()) InventoryController::nextCellId(InventoryController::nextCellId() - 1);
            taken->remove();
        }
        // Chips beyond the required number stay on the board. They lose their mark unless some
        // active task still wants the item.
        if (!stillNeeded) setCheckmarks(row.item, false);
    }
}

// The active check guards everything below it, and completeBase() clears the flag, so a repeated
// call returns false before any payment. Callers that reveal furniture or run the follow-up should
// do so only after a true result.
bool Task::complete(bool cheat, bool hitEnd) {
    // A second delivery of a finished task (a double tap, a stale row) would pay again.
    if (!active()) {
        engine::Log::Warning("Task " + id + " is not active: not completed again");
        return false;
    }
    const bool inEvent = EventController::isEvent();
    if (inEvent) {
        if (!cheat) {
            Currency::AddEventCoin(RewardCoin, "", false);
            // an event task without reward entries earns no golden stars, and still completes
            const Item* first = rewards.empty() ? nullptr : rewards.front();
            Currency::AddGoldenStars(first ? first->count : 0, "", false);
        }
        // In an event the cheat flag also tells the two kinds apart: EventTaskComplete() passes
        // true and is reported as a build, a delivery as a task.
        SDKManager::SendSelfEventTj({{cheat ? "build" : "task", id}});
    } else {
        RoomUI* roomUI = RoomUI::instance();
        // A story task in a replay round adds to the tournament score; daily tasks and first-time
        // story tasks go to the room screen instead.
        if (!hitEnd || isDaily) {
            if (roomUI) roomUI->onTaskComplete();
        } else {
            Tournaments::TournamentsController::Instance()->AddPlayerScore();
        }
        sendStatistics("task", id);
        const int total = engine::Mathf::AddClamped(prefs().GetInt("taskTotalNum", 0), 1);
        prefs().SetInt("taskTotalNum", total);
        // Sent on every fifth completion outside events: task5, task10, task15.
        if (total % 5 == 0) sendStatistics("self_task", "task" + std::to_string(total));
        if (roomUI) roomUI->RefreshBtnState();
    }

    // Must come before the counting below, since this task counts as completed only once its flag
    // is cleared and its variant is set.
    completeBase(cheat);
    // a story completion owes its follow-up step until it runs, also across a closed game
    if (!inEvent && !isDaily) TasksController::oweFollowUp(*this);

    for (Task* open : TasksController::activeTasks())
        if (open && open->furniture) open->furniture->updateTaskView();

    engine::AnalyticsParams params{{"Room", room ? room->id : 0}, {"Id", id}};
    if (inEvent) {
        params.emplace_back("Level", LevelController::level());
        // Event completions are stored under their own key further down, so this reports the last
        // task finished outside events.
        params.emplace_back("LastCompletedTask", prefs().GetString("LAST_COMPLETED_TASK", ""));
        params.emplace_back("EventId", EventController::currentEventId());
        AnalyticsController::sendEvent("EventTaskComplete", params);
    } else {
        AnalyticsController::sendEvent("TaskComplete", params);
    }

    int completedCount = 0;
    for (Task* task : TasksController::tasks())
        if (task && task->completed()) ++completedCount;
    if (completedCount <= 30) AppsFlyerController::sendEvent("af_tasks_" + std::to_string(completedCount));

    const double days = daysSinceInstall();
    if (days == 0 || days == 1) {
        const std::string day = days == 0 ? "0" : "1";
        const int k = engine::Mathf::AddClamped(prefs().GetInt("TASKS_COMPLETED_" + day, 0), 1);
        prefs().SetInt("TASKS_COMPLETED_" + day, k);
        // Reports each count from 5 to 10, then only even ones up to 20: 10, 12 and 14 are sent,
        // 11 and 13 are not.
        if ((k >= 5 && k <= 10) || (k >= 11 && k <= 20 && k % 2 == 0))
            AppsFlyerController::sendEvent("af_tasksday" + day + "_" + std::to_string(k));
    }

    prefs().SetString(inEvent ? "LAST_COMPLETED_EVENT_TASK" : "LAST_COMPLETED_TASK", id);

    const int day = static_cast<int>(days);
    // The stored day lets just the first completion of a day through, within days 0 to 3. The
    // session block below works the same way for sessions up to 4.
    if (days <= 3 && day != TasksController::lastCompletedTaskDays()) {
        engine::AnalyticsParams dayParams{{"Id", id}, {"SessionsCount", AnalyticsController::SESSIONS_COUNT()}};
        AnalyticsController::sendEvent("FirstTaskDay" + std::to_string(day), dayParams, playTimeParams());
        TasksController::lastCompletedTaskDays(day);
    }
    const int session = AnalyticsController::SESSIONS_COUNT();
    if (session <= 4 && session != TasksController::lastCompletedTaskSessions()) {
        engine::AnalyticsParams sessionParams{{"Id", id}, {"GameDay", days}};
        AnalyticsController::sendEvent("FirstTaskSession" + std::to_string(session), sessionParams, playTimeParams());
        TasksController::lastCompletedTaskSessions(session);
    }

    // Only the replay round closes the circle here. For the other completions the caller runs
    // afterComplete(), at once or after the variant choice.
    if (hitEnd && !isDaily) afterComplete();
    return true;
}

// The order matters. The flag is cleared first because variant() answers -1 for an active task,
// which would overwrite an existing choice with 0. The successors open before updateActiveTasks()
// rebuilds the list, and the chips go last because removeItems() asks which items active tasks
// still need.
void Task::completeBase(bool cheat) {
    active(false);
    if (variant() < 0) variant(0);  // the default piece until a variant is chosen
    for (Task* opened : opensTasks)
        if (opened) opened->activate();
    TasksController::updateActiveTasks();
    if (!cheat) removeItems();
    Badge::updateView(BadgeType::All);
    EpicTask::setStep(EpicTaskType::CompleteTasks, 1);
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->taskCompleteSound.get());
}

void Task::afterComplete() {
    TasksController::settleFollowUp(*this);
    RoomController* rooms = RoomController::instance();
    // The room moves on only when no active task is left. Comparing the room id with the number of
    // rooms assumes ids 1 to n: with 12 rooms, finishing room 11 opens 12, and finishing 12
    // reaches the last branch.
    if (!TasksController::activeTasks().empty()) {
        NotificationController::request();
    } else if (EventController::isEvent()) {
        if (EventController* events = EventController::instance()) events->showEventCompletePopup();
    } else if (!room) {
        engine::Log::Warning("Task " + id + " has no room: no room progression");
    } else if (room->id != static_cast<int>(RoomController::rooms().size())) {
        if (Room::IsHitEnd()) {
            // a replay round only moves its gate on; the viewed room stays
            Room::hitEndLastOpenedRoomId(room->id + 1);
            // The gate has just moved and active() depends on it, so the list is rebuilt to take
            // in the new room's starting tasks. The same holds after lastOpenedRoom changes below.
            TasksController::updateActiveTasks();
        } else if (Room* next = nextRoom()) {
            Room::lastOpenedRoom(next);
            TasksController::updateActiveTasks();
            if (rooms) rooms->openRoom(next);
            AppsFlyerController::sendEvent("af_room_" + objectText(*next));
        } else {
            engine::Log::Warning("No room after room " + std::to_string(room->id) + ": no room opens");
        }
    } else if (rooms && rooms->nextRoundTasks()) {
        rooms->openRoom(Room::lastOpenedRoom());  // the first finish of the game
    }

    // The reactions come after the room progression, so they see the new room and the new active
    // tasks.
    TutorialController::showTutorialDialogAfterTask(this);
    if (OffersController* offers = OffersController::instance()) offers->afterTask(this);
    if (!TutorialController::isFinish()) {
        const int group = AnalyticsController::getGroup("UG_ROOM2D");
        const int step = TutorialController::currentStep();
        // The same two tutorial moments sit one step earlier outside group 0: 12 and 30 instead of
        // 13 and 31.
        if ((group == 0 && (step == 13 || step == 31)) || (group != 0 && (step == 12 || step == 30)))
            TutorialController::showTutorial(group == 0 ? 0.0f : 1.0f);
    }
    RateController::showPopup();
    VipController::showPopupAfterTask();
    TasksController::checkAvailableDailyTasks(false);
    TasksController::checkAvailableEpicTask(false);
    if (EventController* events = EventController::instance()) events->startFirstEvent();
    AdController::ShowInterstitial("level_win");
    if (TasksController* controller = TasksController::instance()) controller->OnTaskCompleted(this);
}

void Task::EventTaskComplete() {
    if (!complete(true, false)) return;
    Furniture* slot = furniture.get();
    if (!slot) return;
    // Makes this slot the current one before the reveal starts; TaskPopup finds its task through
    // the same current slot.
    Furniture::instance(slot);
    revealAndFollowUp(*slot, *this);
}
