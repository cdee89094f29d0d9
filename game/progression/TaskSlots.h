#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/board/ItemCount.h"

class Item;
class Task;

// The slots both task popups share: a slot holds a "Chip" (a chip off the board), a "CountText" and a
// count background, and the chip's own check mark.
class TaskSlots {
public:
    struct Texts {
        std::string title;
        std::string desc;
    };
    // The task's title and description, translated; the 2D first room names three tasks its own way.
    static Texts texts(const Task& task);

    // Uncovered chips of the item on the board, bubbles excluded.
    static int boardCount(const Item* item);

    // Fills the requirement slots in order; true when every row shown has enough on the board. A slot
    // container named "Rewards" only hides its counts. Rows beyond the last slot are left out.
    static bool fillRequirements(engine::GameObject* slots, const std::vector<ItemCount>& items,
                                 const std::string& countBgName, bool iconsIgnoreTaps);
    // One slot per run of equal consecutive items. A container named "Rewards" hides the counts; given
    // the name of the count background, any other shows what each slot's chip pays ("x12").
    static void fillRewards(engine::GameObject* slots, const std::vector<Item*>& items,
                            const std::string& countBgName = "");
    // Every shown slot's chip is copied under parent where the slot stands and flown to its counter,
    // granted on landing. The number of chips flown.
    static int claimSlots(engine::GameObject* slots, engine::GameObject* parent, bool addReward = true);
    // Copies the chip under parent at its place, scale 1, and claims it with its reward.
    static bool claimCopy(engine::GameObject* chipObject, engine::GameObject* parent, bool addReward = true);
};
