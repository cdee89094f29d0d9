/*
 * Gives scripts access to Task: construction, the completion and activation calls, and the task's
 * state and settings. GetRegisterInfo fills a table of lambdas that fetch the task with Self and
 * pass the call on. The two completion entries with an optional argument are free functions that
 * first match the argument count and kind, then call the task or raise an error. State kept behind
 * Task's methods is reached through them, and the plain fields are read and assigned directly.
 */
#include "game/board/Item.h"
#include "game/progression/Furniture.h"
#include "game/progression/Room.h"
#include "game/progression/Task.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;

// complete(cheat = false): a script's completion is never the replay round's own (hitEnd false).
void complete(Call& c) {
    // The cast to void drops any value of Task::complete, so the script gets no result from this
    // entry.
    if (c.argc() == 0) return void(c.Self<Task>()->complete(false, false));
    // The count is tested before the kind, so argument 0 is looked at only when it was passed. For
    // example, complete(true) in a script becomes complete(true, false) on the task.
    if (c.argc() == 1 && c.Is<bool>(0)) return void(c.Self<Task>()->complete(c.Arg<bool>(0), false));
    // Reached with two or more arguments, or with a single one that is not a flag; the task has
    // not been touched by then.
    invalidArguments("complete");
}

// Accepts the same two forms as complete, with false as the default, but goes straight to
// completeBase. There is no second flag to fill in here.
void completeBase(Call& c) {
    if (c.argc() == 0) return c.Self<Task>()->completeBase(false);
    if (c.argc() == 1 && c.Is<bool>(0)) return c.Self<Task>()->completeBase(c.Arg<bool>(0));
    invalidArguments("completeBase");
}

}  // namespace

engine::script::MemberTable Task_Wrap::GetRegisterInfo() {
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<Task>()); };
    // The creation callback of a task has nothing to do.
    t.methods[{"Awake", false}] = [](Call& c) { c.Self<Task>(); };
    t.methods[{"EventTaskComplete", false}] = [](Call& c) { c.Self<Task>()->EventTaskComplete(); };
    // These two are named functions because they choose between call forms; the single-form
    // members fit in a lambda.
    t.methods[{"complete", false}] = &complete;
    t.methods[{"completeBase", false}] = &completeBase;
    t.methods[{"afterComplete", false}] = [](Call& c) { c.Self<Task>()->afterComplete(); };
    t.methods[{"activate", false}] = [](Call& c) { c.Self<Task>()->activate(); };

    // Class-wide and without a setter: scripts can ask for this task but cannot assign it.
    t.properties["firstNew"] = {true, [](Call& c) { c.Return(Task::firstNew()); }, nullptr};
    // active and variant are written through Task's own setters, so whatever those do besides
    // storing the value also happens for a script's write.
    t.properties["active"] = {false, [](Call& c) { c.Return(c.Self<Task>()->active()); },
                              [](Call& c) { c.Self<Task>()->active(c.Arg<bool>(0)); }};
    t.properties["variant"] = {false, [](Call& c) { c.Return(c.Self<Task>()->variant()); },
                               [](Call& c) { c.Self<Task>()->variant(c.Arg<int>(0)); }};
    // completed, filled and available are answered by Task's methods and have null setters, so a
    // script cannot assign them.
    t.properties["completed"] = {false, [](Call& c) { c.Return(c.Self<Task>()->completed()); }, nullptr};
    t.properties["filled"] = {false, [](Call& c) { c.Return(c.Self<Task>()->filled()); }, nullptr};
    t.properties["available"] = {false, [](Call& c) { c.Return(c.Self<Task>()->available()); }, nullptr};
    t.properties["id"] = {false, [](Call& c) { c.Return(c.Self<Task>()->id); },
                          [](Call& c) { c.Self<Task>()->id = c.Arg<std::string>(0); }};
    t.properties["RewardCoin"] = {false, [](Call& c) { c.Return(c.Self<Task>()->RewardCoin); },
                                  [](Call& c) { c.Self<Task>()->RewardCoin = c.Arg<int>(0); }};
    t.properties["CostCoin"] = {false, [](Call& c) { c.Return(c.Self<Task>()->CostCoin); },
                                [](Call& c) { c.Self<Task>()->CostCoin = c.Arg<int>(0); }};
    t.properties["title"] = {false, [](Call& c) { c.Return(c.Self<Task>()->title); },
                             [](Call& c) { c.Self<Task>()->title = c.Arg<std::string>(0); }};
    t.properties["desc"] = {false, [](Call& c) { c.Return(c.Self<Task>()->desc); },
                            [](Call& c) { c.Self<Task>()->desc = c.Arg<std::string>(0); }};
    t.properties["taskIcon"] = {false, [](Call& c) { c.Return(c.Self<Task>()->taskIcon); },
                                [](Call& c) { c.Self<Task>()->taskIcon = c.Arg<TaskIcon>(0); }};
    t.properties["activeStarted"] = {false, [](Call& c) { c.Return(c.Self<Task>()->activeStarted); },
                                     [](Call& c) { c.Self<Task>()->activeStarted = c.Arg<bool>(0); }};
    t.properties["room"] = {false, [](Call& c) { c.Return(c.Self<Task>()->room); },
                            [](Call& c) { c.Self<Task>()->room = c.Arg<Room*>(0); }};
    // A write replaces the whole list: the script's value is turned into a vector and assigned,
    // with nothing merged from the old entries. The same holds for rewards and opensTasks below.
    t.properties["itemsCount"] = {
        false, [](Call& c) { c.ReturnShared(c.Self<Task>()->itemsCount); },
        [](Call& c) { c.Self<Task>()->itemsCount = c.Arg<std::vector<ItemCount>>(0); }};
    // The vector holds plain pointers, so it does not keep the items alive; opensTasks holds its
    // tasks in the same way.
    t.properties["rewards"] = {false, [](Call& c) { c.ReturnShared(c.Self<Task>()->rewards); },
                               [](Call& c) { c.Self<Task>()->rewards = c.Arg<std::vector<Item*>>(0); }};
    t.properties["opensTasks"] = {false, [](Call& c) { c.ReturnShared(c.Self<Task>()->opensTasks); },
                                  [](Call& c) { c.Self<Task>()->opensTasks = c.Arg<std::vector<Task*>>(0); }};
    t.properties["isForEventGame"] = {false, [](Call& c) { c.Return(c.Self<Task>()->isForEventGame); },
                                      [](Call& c) { c.Self<Task>()->isForEventGame = c.Arg<bool>(0); }};
    t.properties["isForEventBuild"] = {false, [](Call& c) { c.Return(c.Self<Task>()->isForEventBuild); },
                                       [](Call& c) { c.Self<Task>()->isForEventBuild = c.Arg<bool>(0); }};
    // Written as an engine::Ref, unlike room above, which is taken as a plain pointer.
    t.properties["furniture"] = {
        false, [](Call& c) { c.Return(c.Self<Task>()->furniture); },
        [](Call& c) { c.Self<Task>()->furniture = c.Arg<engine::Ref<Furniture>>(0); }};
    return t;
}
