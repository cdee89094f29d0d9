/*
 * Fills slot objects with chips for what a task needs and pays, and flies copies of those chips to
 * their counters. Both fill functions switch off the container's children, then set up and switch
 * on one child per entry, in order, until slots or entries run out. The claim functions read the
 * chips left in the slots, so a chip needs its item set first or nothing is flown for it. Nothing
 * is kept between calls: the state lives in the slot objects and the board's chip list.
 */
#include "game/progression/TaskSlots.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/L.h"
#include "game/progression/Task.h"
#include "game/services/AnalyticsController.h"

namespace {

// Title and desc are passed through L::s like the task's own texts. The id is compared whole, so
// "1_Task_1_1" would not match "1_Task_1_13".
struct FixedTexts {
    const char* id;
    const char* title;
    const char* desc;
};
// The 2D version of the first room words these three its own way.
constexpr FixedTexts kRoom2dTexts[] = {
    {"1_Task_1_13", "Journals", "Place journals"},
    {"1_Task_1_11", "Stool", "Place a new stool"},
    {"1_Task_1_7", "Fan", "Hang a fan"},
};

// The pointers go into a list of their own, so a caller's loop does not walk the child list itself
// while it switches slots or instantiates copies. They own nothing.
std::vector<engine::GameObject*> childrenOf(engine::GameObject* go) {
    std::vector<engine::GameObject*> out;
    for (const auto& c : go->children()) out.push_back(c.get());
    return out;
}

// Null is accepted, so a slot may lack a count text, a background or a check mark.
void setActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Only group 2 goes on to the table, where a match replaces both texts: "1_Task_1_7" then reads
// "Fan" and "Hang a fan", translated.
TaskSlots::Texts TaskSlots::texts(const Task& task) {
    Texts out{L::s(task.title), L::s(task.desc)};
    if (AnalyticsController::getGroup("UG_ROOM2D") != 2) return out;
    for (const FixedTexts& fixed : kRoom2dTexts)
        if (task.id == fixed.id) out = {L::s(fixed.title), L::s(fixed.desc)};
    return out;
}

int TaskSlots::boardCount(const Item* item) {
    // Without this a null item would match chips that hold no item.
    if (!item) return 0;
    int n = 0;
    // a snapshot: reading a chip's cover may mark its item found and refresh what listens
    const std::vector<engine::Ref<Chip>> chips = ItemsController::chips();
    for (const auto& ref : chips) {
        Chip* chip = ref.get();
        if (chip && chip->item == item && chip->trash() == 0 && !chip->isBubble()) ++n;
    }
    return n;
}

// The result covers only the rows that got a slot: with three slots and four entries, a shortage
// in the fourth still returns true. A caller that needs the whole task checks Task::filled as
// well.
bool TaskSlots::fillRequirements(engine::GameObject* slots, const std::vector<ItemCount>& items,
                                 const std::string& countBgName, bool iconsIgnoreTaps) {
    if (!slots) return true;
    const bool rewardsStyle = slots->name() == "Rewards";
    const std::vector<engine::GameObject*> children = childrenOf(slots);
    for (engine::GameObject* slot : children) slot->SetActive(false);
    bool collected = true;
    for (std::size_t i = 0; i < children.size() && i < items.size(); ++i) {
        engine::GameObject* slot = children[i];
        engine::GameObject* chipGo = slot->child("Chip");
        Chip* chip = chipGo ? chipGo->GetComponent<Chip>() : nullptr;
        const ItemCount& row = items[i];
        if (chip) chip->item = row.item;
        const int need = row.count;
        const int have = boardCount(row.item);
        engine::GameObject* countGo = slot->child("CountText");
        engine::GameObject* countBg = slot->child(countBgName);
        engine::GameObject* check = chip ? chip->checkmarkIcon.get() : nullptr;
        // With 1 on the board and 3 needed the text becomes "1/3" and the result false; 3 or 4 on
        // the board take the other branch.
        if (have < need) {
            collected = false;
            if (auto* text = countGo ? countGo->GetComponent<engine::Text>() : nullptr)
                text->text = std::to_string(have) + "/" + std::to_string(need);
            if (rewardsStyle) {
                setActive(countGo, false);
            } else {
                setActive(countGo, true);
                setActive(countBg, true);
                setActive(check, false);
            }
        } else {
            setActive(countGo, false);
            if (!rewardsStyle) {
                setActive(countBg, false);
                setActive(check, true);
            }
        }
        // The flag is only cleared here, not set again by a later fill with iconsIgnoreTaps false.
        if (chip && iconsIgnoreTaps && chip->icon) chip->icon->raycastTarget = false;
        slot->SetActive(true);
        if (chip) chip->updateView();
    }
    return collected;
}

void TaskSlots::fillRewards(engine::GameObject* slots, const std::vector<Item*>& items,
                            const std::string& countBgName) {
    if (!slots) return;
    // Only neighbours merge: A, A, B, A becomes A, B, A and takes three slots.
    std::vector<Item*> runs;
    for (Item* item : items)
        if (runs.empty() || runs.back() != item) runs.push_back(item);
    const bool rewardsStyle = slots->name() == "Rewards";
    const std::vector<engine::GameObject*> children = childrenOf(slots);
    for (engine::GameObject* slot : children) slot->SetActive(false);
    for (std::size_t i = 0; i < children.size() && i < runs.size(); ++i) {
        engine::GameObject* slot = children[i];
        engine::GameObject* chipGo = slot->child("Chip");
        Chip* chip = chipGo ? chipGo->GetComponent<Chip>() : nullptr;
        if (chip) chip->item = runs[i];
        engine::GameObject* countGo = slot->child("CountText");
        if (rewardsStyle) {
            setActive(countGo, false);
        } else if (!countBgName.empty()) {
            // a board item is its own picture; a currency says how much
            const int amount = Chip::claimAmount(runs[i]);
            // An amount of 12 reads "x12"; 0 empties the text and hides it with its background.
            if (auto* text = countGo ? countGo->GetComponent<engine::Text>() : nullptr)
                text->text = amount > 0 ? "x" + std::to_string(amount) : "";
            setActive(countGo, amount > 0);
            setActive(slot->child(countBgName), amount > 0);
        }
        if (chip && chip->checkmarkIcon) chip->checkmarkIcon->SetActive(false);
        slot->SetActive(true);
        if (chip) chip->updateView();
    }
}

// Claiming a copy leaves the slot's own chip in place for the next fill. Without a parent the copy
// goes beside the original.
bool TaskSlots::claimCopy(engine::GameObject* chipObject, engine::GameObject* parent, bool addReward) {
    Chip* shown = chipObject ? chipObject->GetComponent<Chip>() : nullptr;
    if (!shown || !shown->item) return false;
    engine::GameObject* copy = engine::Instantiate(chipObject, parent ? parent : chipObject->parent());
    Chip* chip = copy->GetComponent<Chip>();
    // The copy may hang under another parent, so its place is taken from the shown chip.
    copy->transform().setPosition(chipObject->transform().position());
    copy->transform().localScale = {1, 1, 1};
    chip->id = -1;  // a reward on its way, never a board piece
    if (chip->checkmarkIcon) chip->checkmarkIcon->SetActive(false);
    chip->claim(addReward);
    return true;
}

int TaskSlots::claimSlots(engine::GameObject* slots, engine::GameObject* parent, bool addReward) {
    if (!slots) return 0;
    int flown = 0;
    for (engine::GameObject* slot : childrenOf(slots)) {
        // Slots left over by the last fill are inactive and may still hold an earlier item, so
        // they must not pay.
        if (!slot->activeSelf()) continue;
        if (claimCopy(slot->child("Chip"), parent, addReward)) ++flown;
    }
    return flown;
}
