#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class DailyTask;
class EpicTask;
class FurnitureInfo;
class GashaponExchangeInfo;
class GashaponRewardConfig;
class Task;

// The owner of every task list: the story tasks in natural id order, the daily chain, the epic goals
// and the tasks active now.
class TasksController : public engine::Behaviour {
public:
    friend struct TasksController_Wrap;  // scripts read and write what the class keeps to itself

    static TasksController* instance();
    // Every story task, natural id order.
    static std::vector<Task*>& tasksDefault();
    // The current task list: the story tasks, or the event's tasks while the player is in the event.
    static std::vector<Task*>& tasks();
    // The daily chain, natural id order.
    static std::vector<DailyTask*>& dailyTasks();
    // The epic goals, in load order.
    static std::vector<EpicTask*>& epicTasks();
    // The active tasks of the current list, rebuilt by updateActiveTasks.
    static std::vector<Task*>& activeTasks();
    // Daily tasks and the epic goal are unlocked for this run; never stored.
    static bool availableDailyTasks();
    static void availableDailyTasks(bool on);
    static bool availableEpicTask();
    static void availableEpicTask(bool on);

    // The furniture configuration by task id.
    static std::map<std::string, FurnitureInfo*>& furnitureDic();
    // The capsule machine's piece exchange (null when its asset does not load) and its machines, in
    // load order.
    static std::vector<GashaponExchangeInfo>* gashaponExchangeInfos();
    static std::vector<GashaponRewardConfig*> gashaponRewardConfigs();

    // activeTasks = the tasks of the current list whose active reads true, in list order.
    static void updateActiveTasks();
    // The story task of that id; none for an empty or unknown id.
    static Task* FindDefaultTask(const std::string& taskId);
    // The replay round: 1 for the first playthrough ("TASKS_ROUND").
    static int round();
    static void round(int value);
    // Install day and session of the last first-task analytics ("LAST_COMPLETED_TASK_DAYS",
    // "LAST_COMPLETED_TASK_SESSIONS").
    static int lastCompletedTaskDays();
    static void lastCompletedTaskDays(int value);
    static int lastCompletedTaskSessions();
    static void lastCompletedTaskSessions(int value);
    // Ready first (every required item on the board), each group in its former order: the task list
    // sorts the shared activeTasks this way before it shows them.
    static void sortReadyFirst(std::vector<Task*>& list);

    // Raised by the follow-up step of every completion, with the task.
    engine::Event<Task*> TaskCompleted;
    void OnTaskCompleted(Task* task);

    // Story completions whose follow-up step has not run yet ("TASKS_AFTER_COMPLETE_OWED", ids joined
    // by ","): a completion notes its task, its follow-up step takes it off. What a closed or killed
    // game left owing runs once at the next start, after the room has come up.
    static void oweFollowUp(const Task& task);
    static void settleFollowUp(const Task& task);
    static void settleFollowUp(const std::string& taskId);
    static std::vector<std::string> owedFollowUps();

    // Debug: completes the first active task without delivering anything.
    void taskCompleteCheat();

    // The daily chain and the epic goal: unlocking them for the run, and starting a new chain or goal.
    static void checkAvailableDailyTasks(bool onStart = false);
    static void checkAvailableEpicTask(bool onStart = false);
    void setNewDailyTasks();
    void setNewEpicTask();

    void Awake() override;
    void Start() override;

private:
    // After a content update that added rooms to a finished game: the first playthrough resumes at the
    // first new room.
    void migrateAfterContentUpdate();
    engine::Routine runOwedFollowUps();

    struct State {
        engine::Ref<TasksController> instance;
        std::vector<Task*> tasksDefault;
        std::vector<Task*> tasks;
        std::vector<DailyTask*> dailyTasks;
        std::vector<EpicTask*> epicTasks;
        std::vector<Task*> activeTasks;
        bool availableDailyTasks = false;
        bool availableEpicTask = false;
        std::map<std::string, FurnitureInfo*> furnitureDic;
        int round = -1;                      // -1: not read yet
        int lastCompletedTaskDays = -1;      // -1: not read yet
        int lastCompletedTaskSessions = -1;  // -1: not read yet
    };
    static State& s() { return engine::App::statics<State>(); }
};
