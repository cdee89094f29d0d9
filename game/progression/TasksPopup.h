#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/board/ItemCount.h"

class Task;

// The board's task list: the daily chain panel, the epic goal panel, then one row per active story task,
// ready ones first. Rows deliver their task, lead to its furniture in the room, or point at a source of
// a missing item. It follows the board while it is open: a merge, a drop, a badge refresh rebuild it.
class TasksPopup : public engine::Behaviour {
public:
    // The task list of the main scene, none before it is built.
    static TasksPopup* instance();

    // Editor-set.
    engine::Ref<engine::GameObject> tasksGroup;  // child 0 the daily panel, 1 the epic panel, then the rows
    bool itemsCollected = false;                 // the row being filled has everything on the board
    int offset = 2;                              // index of the first task row in tasksGroup

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void setupView();
    void setupDaily();
    void setupEpic();
    void updateTaskView(engine::GameObject* taskUI, Task* task);
    void updateItemsView(engine::GameObject* itemsTr, const std::vector<ItemCount>& items);

    // The row handlers, bound to the row's buttons; each gets the row.
    // Outside the event and replay rounds: to the room, where the pointer marks the task's furniture.
    // Inside the event or in a replay round: completes the task at once.
    void show(engine::GameObject* taskTr);
    void findClick(engine::GameObject* taskTr);
    // Delivers the row's task from the list: its rewards fly, then its room and furniture come up.
    void complete(engine::GameObject* taskTr);
    void completeDaily(bool cheat);
    void completeEpic();

    // The task of a row (by its place in tasksGroup); none for a panel or a surplus row.
    Task* taskOfRow(const engine::GameObject* taskTr) const;

private:
    static engine::Routine revealThenFollowUp(Task* task);
    void markDirty() {
        if (!refreshing_) dirty_ = true;
    }
    void layoutGroup();

    std::vector<Task*> rowTasks_;  // the task each row was filled with, in row order
    bool dirty_ = false;
    bool refreshing_ = false;
    engine::Subscription badges_, merged_, spawned_;
};
