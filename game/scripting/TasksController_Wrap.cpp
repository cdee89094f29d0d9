/*
 * Opens the task controller to scripts: availability checks, the scene controller's actions, the
 * class-wide task lists and counters, and the TaskCompleted event. Most entries forward straight
 * to a static accessor or an instance method. The event takes a longer path: adding subscribes a
 * native lambda that invokes the script function, and the script engine keeps the means to end
 * that subscription until the matching remove asks for it.
 */
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;

// checkAvailable...(onStart = false).
template <void (*Check)(bool)>
void checkAvailable(Call& c, const char* member) {
    // Check is fixed at compile time, so one body serves both the daily and the epic check; member
    // is used only for the error text. A call without arguments runs Check(false), and a single
    // flag is passed on as it is.
    if (c.argc() == 0) return Check(false);
    if (c.argc() == 1 && c.Is<bool>(0)) return Check(c.Arg<bool>(0));
    invalidArguments(member);
}

// The function is called with each task the controller reports completed, until it is removed.
void addTaskCompleted(Call& c) {
    TasksController* self = c.Self<TasksController>();
    auto fn = c.function(0);
    // With no function to call there is nothing to subscribe, and the script gets no error.
    if (!fn) return;
    // Held by a shared pointer so that the lambda given to keepSubscription can carry the
    // subscription past the end of this function and reset it later. The inner lambda captures fn
    // by value for the same reason: it runs long after this call has returned.
    auto subscription = std::make_shared<engine::Subscription>(self->TaskCompleted.Subscribe(
        [fn](Task* task) { fn->invoke([task](engine::script::detail::Pusher& p) { p.push(task); }, 1); }));
    // The event's address and the function together identify the entry. removeTaskCompleted passes
    // the same address, so both must name the same event of the same controller.
    c.engine().keepSubscription(&self->TaskCompleted, fn, [subscription] { subscription->reset(); });
}

void removeTaskCompleted(Call& c) {
    TasksController* self = c.Self<TasksController>();
    // Argument 0 is the function to remove; it is looked up by the engine, so no subscription has
    // to be stored on the script's side.
    c.engine().dropSubscription(&self->TaskCompleted, c, 0);
}

}  // namespace

engine::script::MemberTable TasksController_Wrap::GetRegisterInfo() {
    MemberTable t;
    // A controller of no scene, with no subscriber: completions are reported by the scene's own.
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<TasksController>()); };
    t.methods[{"checkAvailableDailyTasks", true}] = [](Call& c) {
        checkAvailable<&TasksController::checkAvailableDailyTasks>(c, "checkAvailableDailyTasks");
    };
    t.methods[{"checkAvailableEpicTask", true}] = [](Call& c) {
        checkAvailable<&TasksController::checkAvailableEpicTask>(c, "checkAvailableEpicTask");
    };
    t.methods[{"updateActiveTasks", true}] = [](Call&) { TasksController::updateActiveTasks(); };
    // This and the next two actions fetch the controller with SceneSelf, while the event entries
    // below use Self. Keep the difference in mind when adding a member, since the constructor
    // above can produce a controller that belongs to no scene.
    t.methods[{"taskCompleteCheat", false}] = [](Call& c) {
        c.SceneSelf<TasksController>()->taskCompleteCheat();
    };
    t.methods[{"setNewDailyTasks", false}] = [](Call& c) {
        c.SceneSelf<TasksController>()->setNewDailyTasks();
    };
    t.methods[{"setNewEpicTask", false}] = [](Call& c) { c.SceneSelf<TasksController>()->setNewEpicTask(); };
    t.methods[{"add_TaskCompleted", false}] = &addTaskCompleted;
    t.methods[{"remove_TaskCompleted", false}] = &removeTaskCompleted;

    t.properties["round"] = {true, [](Call& c) { c.Return(TasksController::round()); },
                             [](Call& c) { TasksController::round(c.Arg<int>(0)); }};
    t.properties["lastCompletedTaskDays"] = {
        true, [](Call& c) { c.Return(TasksController::lastCompletedTaskDays()); },
        [](Call& c) { TasksController::lastCompletedTaskDays(c.Arg<int>(0)); }};
    t.properties["lastCompletedTaskSessions"] = {
        true, [](Call& c) { c.Return(TasksController::lastCompletedTaskSessions()); },
        [](Call& c) { TasksController::lastCompletedTaskSessions(c.Arg<int>(0)); }};
    // Read through the accessor but written straight into the shared state, so an assignment
    // changes which controller later readers of instance get.
    t.properties["instance"] = {true, [](Call& c) { c.Return(TasksController::instance()); },
                                [](Call& c) { TasksController::s().instance = c.Arg<TasksController*>(0); }};
    // The accessor yields a reference, so the same call serves for reading and as the target of
    // the assignment. Writing replaces the whole list; the other list properties below work alike.
    t.properties["tasks"] = {true, [](Call& c) { c.ReturnShared(TasksController::tasks()); },
                             [](Call& c) { TasksController::tasks() = c.Arg<std::vector<Task*>>(0); }};
    t.properties["tasksDefault"] = {
        true, [](Call& c) { c.ReturnShared(TasksController::tasksDefault()); },
        [](Call& c) { TasksController::tasksDefault() = c.Arg<std::vector<Task*>>(0); }};
    t.properties["dailyTasks"] = {
        true, [](Call& c) { c.ReturnShared(TasksController::dailyTasks()); },
        [](Call& c) { TasksController::dailyTasks() = c.Arg<std::vector<DailyTask*>>(0); }};
    t.properties["epicTasks"] = {
        true, [](Call& c) { c.ReturnShared(TasksController::epicTasks()); },
        [](Call& c) { TasksController::epicTasks() = c.Arg<std::vector<EpicTask*>>(0); }};
    // Unlike the lists, this flag and availableEpicTask are written by calling the accessor's
    // one-argument overload.
    t.properties["availableDailyTasks"] = {
        true, [](Call& c) { c.Return(TasksController::availableDailyTasks()); },
        [](Call& c) { TasksController::availableDailyTasks(c.Arg<bool>(0)); }};
    t.properties["availableEpicTask"] = {true,
                                         [](Call& c) { c.Return(TasksController::availableEpicTask()); },
                                         [](Call& c) { TasksController::availableEpicTask(c.Arg<bool>(0)); }};
    t.properties["activeTasks"] = {
        true, [](Call& c) { c.ReturnShared(TasksController::activeTasks()); },
        [](Call& c) { TasksController::activeTasks() = c.Arg<std::vector<Task*>>(0); }};
    return t;
}
