#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/Ref.h"
#include "game/board/ItemCount.h"
#include "game/progression/TaskIcon.h"

class Furniture;
class Item;
class Room;

// One story task: board items to deliver, which furnish one slot of its room. A data asset of the
// folder "TasksB" (event tasks come from the event's folders). Its state is kept under
// "TASK_" + id (event build tasks: "Build_TASK_" + id) + "_ACTIVE" and "_VARIANT".
class Task {
public:
    Task() = default;
    Task(const Task&) = default;
    Task(Task&&) = default;
    Task& operator=(const Task&) = default;
    Task& operator=(Task&&) = default;
    virtual ~Task() = default;

    std::string id;  // "<room>_Task_<room>_<n>", sorted in natural order
    int RewardCoin = 0;  // event coins paid when an event task is delivered
    int CostCoin = 0;    // event coins an event build task costs
    std::string title;
    std::string desc;
    TaskIcon taskIcon = TaskIcon::Hammer;
    bool activeStarted = false;  // active from the start of its room without another task opening it
    Room* room = nullptr;
    std::vector<ItemCount> itemsCount;  // the items to deliver, in order
    std::vector<Item*> rewards;
    std::vector<Task*> opensTasks;
    // Its furniture slot in the room scene, set by the slot when the room loads; none meanwhile.
    engine::Ref<Furniture> furniture;
    bool isForEventGame = true;  // for the scripts only
    bool isForEventBuild = false;

    bool isDaily = false;  // set by daily task assets

    static void fromJson(Task& task, const nlohmann::json& j, engine::DataAssetReader& in);
    // A loaded task reads its state from the stored settings again.
    void OnEnable();

    // Inactive while its room lies beyond the unlocked rooms, and a daily task while dailies are locked;
    // otherwise the stored flag (default activeStarted). Setting stores it at once.
    bool active();
    void active(bool value);
    // The chosen furniture variant: -1 not completed (and while active), 0.. the variant.
    int variant();
    void variant(int value);
    bool completed() { return variant() != -1; }
    bool available() { return completed() || active(); }
    // Active, and the board holds every required item in the required number (uncovered, no bubble).
    bool filled();
    // The board holds every required item in the required number, active or not.
    bool itemsOnBoard() const;
    // The first task of the current task list; none while it is empty.
    static Task* firstNew();

    // Opens the task: active, its slot refreshed, the check marks on the board chips it needs. A task
    // opens the next ones through their own kind's step (a daily step logs its opening).
    virtual void activate();
    // Takes the delivered chips off the board.
    void removeItems();
    // A delivery: rewards, counters and statistics, then the state change, then analytics. cheat: nothing
    // is delivered (no chips taken, no event currencies paid); hitEnd: a replay-round completion from the
    // task list, which runs the follow-up step itself. A task that is not active is not completed again
    // and pays nothing: false then, and nothing of the completion ran.
    bool complete(bool cheat = false, bool hitEnd = false);
    // The state change: inactive, the default variant, the tasks it opens, the chips taken, badges, the
    // epic goal's step and the sound.
    void completeBase(bool cheat = false);
    // The follow-up step once the player has chosen the furniture (or at once without a choice): the room
    // progression, then the reactions of the other features and the completed-task callbacks.
    void afterComplete();
    // Completes an event build task just paid for with event coins, then reveals its piece. A task
    // that refuses the completion is neither revealed nor followed up again.
    void EventTaskComplete();

protected:
    // The fields of a task; the tasks it opens are of the kind Opened (a daily task opens daily tasks),
    // so each file loads as its own kind.
    template <class Opened>
    static void readTaskFields(Task& task, const nlohmann::json& j, engine::DataAssetReader& in);
    std::string prefix() const { return isForEventBuild ? "Build_TASK_" : "TASK_"; }

    bool active_ = false;
    bool activeRead_ = false;
    int variant_ = -1;  // -2 once loaded: not read yet
};
