#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/ItemCount.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Item;
class Task;

// The popup of one furniture task, opened by the furniture's task badge: what the task needs against
// what the board holds, its rewards, and the deliver button once everything is there (else the find
// button). The room camera closes in on the furniture while it is open. The task is always the one of
// Furniture::instance().
class TaskPopup : public engine::Behaviour {
public:
    // Editor-set, in this order.
    engine::Ref<engine::Button> completeButton;
    engine::Ref<engine::GameObject> findButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::GameObject> itemsTr;    // requirement slots
    engine::Ref<engine::GameObject> rewardsTr;  // reward slots

    // Opening: the room screen's panels slide out, then the view fills.
    void OnEnable() override;

    void updateView();
    // Requirement slots: each shows its item, with have/need while the board is short of it, else the
    // chip's check mark. Rows beyond the last slot are not shown.
    void updateItemsView(engine::GameObject* slots, const std::vector<ItemCount>& items);
    // Reward slots: one per run of equal consecutive reward items.
    void updateRewardsView(engine::GameObject* slots, const std::vector<Item*>& items);
    // Ends the close-up and hides the popup.
    void hide();
    // Delivers the task: only while every requirement is on the board.
    void completeClick();
    // Leaves for the board and points at a source of the first requirement one can be found for.
    void findClick();

    // The task shown: the one of the focused furniture; none without one.
    static Task* shownTask();
    // Selects the first board source of any of the task's requirements and plays the finder arrow on it.
    static void findSource(Task* task);
};
