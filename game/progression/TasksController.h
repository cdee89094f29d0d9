#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DailyTask;
class EpicTask;
class Task;

// The owner of every task list: the story tasks in natural id order, the daily chain, the epic goals
// and the tasks active now.
class TasksController : public engine::Behaviour {
public:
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

    // activeTasks = the tasks of the current list whose active reads true, in list order.
    static void updateActiveTasks();

    void Awake() override;
    void Start() override;

private:
    struct State {
        engine::Ref<TasksController> instance;
        std::vector<Task*> tasksDefault;
        std::vector<Task*> tasks;
        std::vector<DailyTask*> dailyTasks;
        std::vector<EpicTask*> epicTasks;
        std::vector<Task*> activeTasks;
        bool availableDailyTasks = false;
        bool availableEpicTask = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
