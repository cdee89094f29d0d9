// The drag of a chip: the finger carries it, an equal chip under it shines, and the release puts it into
// the inventory, back, into an empty cell, merges it, feeds a booster to its target or swaps.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/Camera.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/GameUI.h"
#include "game/board/InventoryController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/AudioController.h"
#include "game/liveops/EventController.h"
#include "game/offers/OffersController.h"
#include "game/progression/EpicTask.h"
#include "game/progression/LevelController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"

namespace {

// Release distances, in world units of the board's drawing space.
constexpr float kInventoryReach = 0.65f;
constexpr float kBoardReach = 100.0f;

// The sound is passed as a member pointer, so it is looked up only once a controller exists;
// without one the call does nothing.
void play(engine::Ref<engine::AudioSource> AudioController::*sound) {
    if (auto* audio = AudioController::instance()) AudioController::play((audio->*sound).get());
}

// The step is checked against the list's size before it is used as an index, so a step below zero
// or past the last one counts as "not a merge step".
bool tutorialStepIsMerge() {
    auto* tutorial = TutorialController::instance();
    const int step = TutorialController::currentStep();
    return tutorial && step >= 0 && step < static_cast<int>(tutorial->steps.size()) &&
           tutorial->steps[static_cast<std::size_t>(step)].type == TutorialStepType::Merge;
}

// The chips of the board in use that are shown, as a snapshot (refreshing a chip may change the list).
std::vector<Chip*> shownBoardChips() {
    std::vector<Chip*> out;
    for (const auto& ref : ItemsController::chips())
        if (Chip* chip = ref.get(); chip && chip->gameObject()->activeInHierarchy() && chip->inField()) out.push_back(chip);
    return out;
}

void burst(Chip* chip) {
    if (chip) chip->replayBurst();
}

// Accepts null because create() can return none. The scale is set to 0.2 at once and then grown
// back to 1 over half a second, so the chip is small from its first frame.
void popIn(Chip* chip) {
    if (!chip) return;
    burst(chip);
    chip->transform().localScale = {0.2f, 0.2f, 1};
    engine::Tween::Scale(chip->gameObject(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

// Takes the first match in catalog order and returns null when the catalog has none, so callers
// have to test the result.
Item* firstOf(ItemType type, int level) {
    for (Item* it : ItemsController::items())
        if (it && it->type == type && it->level == level) return it;
    return nullptr;
}

// An index past the end of the list, or an empty entry, counts as not done.
bool taskDone(std::size_t index) {
    auto& tasks = TasksController::tasks();
    return tasks.size() > index && tasks[index] && tasks[index]->completed();
}

// Types refused whatever their level; canBeDuplicated() tests sources, boosters and the level
// limit separately.
bool neverDuplicated(ItemType t) {
    switch (t) {
        case ItemType::Toolbox:
        case ItemType::FlowerPot:
        case ItemType::Coin:
        case ItemType::Gem:
        case ItemType::Energy:
        case ItemType::Exp:
        case ItemType::CabinetForCleaningTools:
        case ItemType::CasketForNeedlework:
        case ItemType::ElectricGenerator:
            return true;
        default:
            return false;
    }
}

// A chip under a web is drawn grey at 0.55, so undimming has to restore that shade and not plain
// white.
engine::Color baseColor(Chip* chip) {
    return chip->trash() == 1 ? engine::Color{0.55f, 0.55f, 0.55f, 1} : chip->color;
}

}  // namespace

bool Chip::canDrag() {
    // The id is tested first because a chip with id -1 has no record for trash() and inField() to
    // read. Only an open chip lying on a board passes, which is why the drag handlers treat
    // inventory chips separately.
    if (id == -1 || claiming_ || removed_ || trash() != 0 || !inField()) return false;
    // While the tutorial runs, the one chip that can be dragged is the first hint chip, and only
    // during a merge step.
    return TutorialController::isFinish() || (FieldController::hintChip1() == this && tutorialStepIsMerge());
}

bool Chip::canBeDuplicated(int power) {
    // With a power of 3, items of level 1 to 3 qualify and level 4 does not. Going through
    // canDrag() also rules out chips that are covered, claimed or in the inventory.
    return item && !item->isSource && item->level <= power && !isBubble() && !item->isBooster() && canDrag() &&
           !neverDuplicated(item->type);
}

void Chip::SetDonotDup(bool isAlpha, const Chip* duplicator) {
    // The booster's power is its item's count. Without a duplicator it is 0, which does not matter
    // when undimming, since every chip is then kept.
    const int power = duplicator && duplicator->item ? duplicator->item->count : 0;
    for (Chip* chip : shownBoardChips()) {
        if (!chip->icon) continue;
        // The duplicator is named explicitly because canBeDuplicated() refuses boosters and would
        // dim the chip under the finger.
        const bool keep = !isAlpha || chip == duplicator || chip->canBeDuplicated(power);
        chip->icon->color = keep ? baseColor(chip) : chip->colorAlpha;
    }
}

void Chip::SetDonotAcc(bool isAlpha) {
    for (Chip* chip : shownBoardChips()) {
        if (!chip->icon) continue;
        // Lit chips are sources that cannot drop right now, the same test dropOnBoard() uses to
        // accept an accelerator.
        const bool keep = !isAlpha || (chip->item && chip->item->isSource && !chip->dropAvailable());
        chip->icon->color = keep ? baseColor(chip) : chip->colorAlpha;
    }
}

engine::Vector3 Chip::pointerWorld(const engine::PointerEventData& eventData) const {
    auto* field = FieldController::instance();
    auto* ui = UIController::instance();
    // The raw screen position is the starting value and stays the result when there is no field or
    // game UI to convert against.
    engine::Vector3 world{eventData.position.x, eventData.position.y, 0};
    if (field && field->gameUI)
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            field->gameUI->transform(), eventData.position, ui ? ui->cameraUI.get() : nullptr, world);
    return world;
}

// Compares squared distances and takes the root once at the end. The comparison is strict, so on a
// tie the lower cell index wins. With no cell at all it returns -1 and a distance of 0, so callers
// must test the index before trusting the distance.
int Chip::nearestCell(engine::Vector3 world, float* distance) const {
    int best = -1;
    float bestSq = 0;
    int id = 0;
    for (const auto& ref : FieldController::cellsList()) {
        // The index advances before the null test, so a missing cell still uses up its number and
        // the result matches the positions in cellsList().
        const int cell = id++;
        engine::GameObject* go = ref.get();
        if (!go) continue;
        const engine::Vector3 d = go->transform().position() - world;
        const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (best == -1 || sq < bestSq) {
            best = cell;
            bestSq = sq;
        }
    }
    if (distance) *distance = std::sqrt(bestSq);
    return best;
}

// The index goes straight into the list, so -1 must be ruled out by the caller. Returns null for
// an empty cell.
Chip* Chip::chipInCell(int cell) const {
    engine::GameObject* go = Field::chipIn(FieldController::cellsList()[cell]);
    return go ? go->GetComponent<Chip>() : nullptr;
}

void Chip::OnBeginDrag(engine::PointerEventData&) {
    if (inInventory()) onBeginDragInInventory();
    // A chip in the inventory always stops here, since canDrag() needs a board cell; its drag has
    // only prepared the list scroll.
    if (!canDrag()) return;
    isDragging = true;
    select();
    addCanvas(15);
    if (item->type == ItemType::BoosterDuplicator) SetDonotDup(true, this);
    if (item->type == ItemType::BoosterAccelerator) SetDonotAcc(true);
}

void Chip::OnDrag(engine::PointerEventData& eventData) {
    if (inInventory()) onDragInInventory();
    // Asked again on every move, because the chip may have been claimed or removed since the drag
    // began.
    if (!isDragging || !canDrag()) return;
    TutorialController::hideHand();
    const engine::Vector3 world = pointerWorld(eventData);
    transform().setPosition(world);

    auto* catalog = ItemsController::instance();
    engine::GameObject* shine = catalog ? catalog->shinePS.get() : nullptr;
    const int cell = nearestCell(world);
    if (cell == -1) return;
    Chip* under = chipInCell(cell);
    // Over its own cell there is nothing to merge with, so the remembered chip is cleared and the
    // shine goes out.
    if (cell == cellId() || under == this) {
        overChipId = -1;
        if (shine) shine->SetActive(false);
    } else if (under) {
        // The shine starts only when the finger reaches a different chip; overChipId keeps it from
        // restarting on every move over the same one. A webbed chip can shine, as it can be merged
        // into, but a boxed one cannot.
        if (under->id != overChipId && under->itemId() == itemId() && under->trash() != 2) {
            if (shine) {
                shine->SetParent(FieldController::cellsList()[cell], false);
                shine->transform().setLocalPosition({0, 0, 0});
                // Switched off and on again so that the effect restarts from its beginning under
                // the new cell, even if it was already running.
                shine->SetActive(false);
                shine->SetActive(true);
            }
        } else if (under->itemId() != itemId() && shine) {
            shine->SetActive(false);
        }
        overChipId = under->id;
    } else {
        if (shine) shine->SetActive(false);
        overChipId = -1;
    }
}

void Chip::OnEndDrag(engine::PointerEventData&) {
    // Undimming comes before any early return, so the board gets its colours back even when the
    // release itself is ignored.
    SetDonotDup(false, nullptr);
    SetDonotAcc(false);
    if (inInventory()) isHorizDragInInventory = -1;
    // Only a drag that began ends, and only once: a second end (the event system and the chip bar both
    // see the release) must not drop the chip again.
    if (!isDragging || removed_ || !canDrag() || startEndDrag) return;
    startEndDrag = true;
    if (!dropIntoInventory()) dropOnBoard();
    finishDrag();
}

// Runs after every accepted release, also when a merge or a booster has used this chip up. That
// still works because a removed object lives until the end of the frame; only the selection frame
// is skipped for it.
void Chip::finishDrag() {
    isDragging = false;
    if (!removed_ && selectionIcon) selectionIcon->SetActive(!inInventory() && instance() == this);
    removeCanvas();
    if (auto* catalog = ItemsController::instance(); catalog && catalog->shinePS) catalog->shinePS->SetActive(false);
    overChipId = -1;
    TutorialController::resumeHand();
    startEndDrag = false;
}

// Returns false before changing anything, so the caller can go on and treat the release as a drop
// on the board. It needs the regular game mode, a free slot and a chip that is not a bubble.
bool Chip::dropIntoInventory() {
    auto* inventory = InventoryController::instance();
    if (!inventory || !inventory->inventoryButton || FieldController::Mode() != GameMode::Regular ||
        InventoryController::nextCellId() >= InventoryController::slotsCount() || isBubble())
        return false;
    const float d = engine::Vector3::Distance(transform().position(), inventory->inventoryButton->transform().position());
    if (d >= kInventoryReach * FieldController::kWorldUnit) return false;

    // Storing -1 makes inInventory() true from here on, which finishDrag() relies on to keep the
    // selection frame off.
    cellId(-1);
    engine::GameObject* slot = inventory->nextCell();
    gameObject()->SetParent(slot, false);
    transform().setLocalPosition({0, 0, 0});
    if (infoIcon) infoIcon->SetActive(true);
    if (instance() == this) {
        instance(nullptr);
        if (selectionIcon) selectionIcon->SetActive(false);
        if (auto* bar = GameUI::instance()) bar->updateView();
    }
    if (item->isChest() && chestPS)
        if (auto* chestIcon = chestPS->child("Icon")) chestIcon->SetActive(false);
    // A source shows neither its recharge timer nor its energy effect while it lies in the
    // inventory.
    if (item->isSource) {
        if (rechargeTimerIcon) rechargeTimerIcon->SetActive(false);
        updateEnergyPS(false);
        if (energyPS) energyPS->SetActive(false);
    }
    FieldController::searchHint(this, false, false);
    return true;
}

void Chip::dropOnBoard() {
    float distance = 0;
    const int cell = nearestCell(transform().position(), &distance);
    Chip* target = cell == -1 ? nullptr : chipInCell(cell);
    // During the tutorial an occupied cell accepts the drop only if it holds the second hint chip.
    // An empty cell accepts it only when there is no first hint chip, and canDrag() has just
    // required this chip to be that one, so in practice it slides back.
    const bool tutorialBlocks =
        !TutorialController::isFinish() &&
        !(target ? target == FieldController::hintChip2() : FieldController::hintChip1() == nullptr);
    // Testing for -1 first keeps an invalid index away from the offer lookup. Refused drops change
    // no record; the chip just slides home.
    if (cell == -1 || target == this || distance > kBoardReach * FieldController::kWorldUnit || tutorialBlocks ||
        OffersController::offerOnCell(cell, FieldController::Mode()) || (target && target->claiming())) {
        move();
        return;
    }
    if (!target) {
        placeInCell(cell);
        FieldController::searchHint(this, true, true);
        return;
    }
    if (target->trash() == 2) {
        move();
        return;
    }
    // Tested before the web check below, because merging is the one thing a webbed target accepts.
    // At the top level next() gives nothing, so two equal open chips fall through to the swap.
    if (target->item && target->item->type == item->type && target->item->level == item->level && !isBubble() &&
        !target->isBubble() && item->next()) {
        merge(target);
        return;
    }
    if (target->trash() == 1) {
        move();
        return;
    }
    // A source that can still drop does not use up the accelerator; the two chips go on to change
    // places.
    if (item->type == ItemType::BoosterAccelerator && target->item && target->item->isSource &&
        !target->dropAvailable()) {
        accelerate(target);
        return;
    }
    if (item->type == ItemType::BoosterDuplicator && target->canBeDuplicated(item->count)) {
        duplicate(target);
        return;
    }
    // Whatever is left, including a booster on a chip it cannot work on, ends as an exchange of
    // cells.
    swap(target, cell);
}

void Chip::placeInCell(int cell) {
    engine::GameObject* go = FieldController::cellsList()[cell];
    if (!go) return;
    gameObject()->SetParent(go, false);
    transform().setLocalPosition({0, 0, 0});
    cellId(cell);
}

// The new chip is made before the old two are removed, so a failed creation loses nothing. Both
// old chips stay readable until near the end, because the reward, the bubble and the listeners
// still use their items and positions.
void Chip::merge(Chip* target) {
    Item* nextItem = item->next();
    const int targetCell = target->cellId();
    Chip* made = create(nextItem, targetCell);
    if (!made) {  // no chip can be made: both stay as they are
        move();
        return;
    }
    popIn(made);
    FieldController::searchHint(made, true, false);

    TutorialController::stepComplete(TutorialStepType::Merge);
    // Raised before the removal, so listeners still get a target with its record.
    Merged().Invoke(target);

    bool boardFull = false;
    if (item->expOnMerge) {
        // The target still fills its own cell here, so the reward lands in another one. With no
        // free cell the reward is skipped and the merge goes on.
        const int free = target->freeNearestCell();
        if (free == -1) {
            boardFull = true;
        } else {
            const bool event = FieldController::Mode() == GameMode::Event;
            if (Item* reward = firstOf(event ? ItemType::GoldenStar : ItemType::Exp, 1)) {
                if (Chip* exp = create(reward, free)) {
                    FieldController::searchHint(exp, true, false);
                    exp->jump(target->transform().position());
                }
            }
        }
    }

    // The reward has already been placed by now. If it found no room, no bubble is tried either.
    if (LevelController::level() != 1 && taskDone(5) && !item->isChest() &&
        made->item->type != ItemType::PiggyBank && made->item->type != ItemType::EnergyChest &&
        !made->item->consumable() && !(item->expOnMerge && boardFull))
        tryBubble(made, target);

    webNeighbours(targetCell);

    // After this only the new chip's item is read, not the items of the two that went.
    remove();
    target->remove();
    EpicTask::setStep(EpicTaskType::Merge, 1);
    play(&AudioController::mergeSound);
    refreshTaskList();
    // Merges that make level 4 or higher ask for an interstitial; those that make levels 2 and 3
    // do not.
    if (made->item->level > 3) AdController::ShowInterstitial("level_up");

    // The flag limits the analytics event to the first merge made while it is unset.
    if (FieldController::Mode() == GameMode::Event && !EventController::eventPlayed()) {
        AnalyticsController::sendEvent("EventPlayed");
        EventController::setEventPlayed(true);
    }
}

void Chip::accelerate(Chip* target) {
    // Moving the last drop back shortens the wait: with a count of 60, a drop at 12:00 is stored
    // as 11:00, so an hour more of the recharge has passed.
    target->lastDropTime(target->lastDropTime().AddMinutes(-item->count));
    // The old timer is stopped first, so that one coroutine runs per source and it starts out from
    // the new time.
    target->currentDropTimerCoroutine.stop();
    target->currentDropTimerCoroutine = target->StartCoroutine(target->dropTimerCoroutine());
    target->transform().localScale = {0.7f, 0.7f, 1};
    engine::Tween::Scale(target->gameObject(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    burst(target);
    remove();
}

void Chip::duplicate(Chip* target) {
    if (!idsLeft()) {  // the copy could not be made: the duplicator is kept
        move();
        return;
    }
    // Read before remove(), which erases the stored cell.
    const int own = cellId();
    remove();
    // the first free cell other than the duplicator's own, which it leaves only at the end of the frame
    int cell = -1;
    int id = 0;
    const GameMode mode = FieldController::Mode();
    for (const auto& ref : FieldController::cellsList()) {
        const int c = id++;
        // Skips missing cells, occupied ones and those covered by an offer. The scan runs in index
        // order, so the copy goes to the lowest free cell and not the nearest.
        if (c == own || !ref || Field::chipIn(ref.get()) || OffersController::offerOnCell(c, mode)) continue;
        cell = c;
        break;
    }
    // On a full board the duplicator's own cell is used, since its object is about to leave it.
    if (cell == -1) cell = own;
    Chip* copy = create(target->item, cell);
    popIn(copy);
    FieldController::searchHint(copy, true, false);
}

void Chip::swap(Chip* target, int targetCell) {
    const int own = cellId();
    engine::GameObject* ownCell = FieldController::cellsList()[own];
    engine::GameObject* otherCell = FieldController::cellsList()[targetCell];
    // Both cells are checked before either chip is touched, so a swap is done for both or for
    // neither.
    if (!ownCell || !otherCell) {
        move();
        return;
    }
    // The chip keeps its world position under the new parent, so move() has a distance to slide
    // over.
    target->gameObject()->SetParent(ownCell, true);
    target->move();
    target->cellId(own);
    gameObject()->SetParent(otherCell, true);
    move();
    cellId(targetCell);
    // The hint search gets the chip that ends up in the lower cell. Dragging from 3 to 7 puts the
    // target in 3, so the target is passed; dragging from 7 to 3 passes this chip.
    FieldController::searchHint(own < targetCell ? target : this, true, true);
}

// ---- a drag on a chip in the inventory scrolls the inventory's list ----

void Chip::onBeginDragInInventory() {
    auto* inventory = InventoryController::instance();
    const engine::Vector2 p = engine::Input::mousePosition();
    startPoint = {p.x, p.y, 0};
    prevPoint = startPoint;
    // The list's position at the start of the drag is kept, as later moves are measured from it.
    if (inventory && inventory->scroll && inventory->scroll->content)
        vScroll = inventory->scroll->content->transform().localPosition();
}

void Chip::onDragInInventory() {
    const engine::Vector2 p = engine::Input::mousePosition();
    dragPoint = {p.x, p.y, 0};
    if (isHorizDragInInventory == -1) {
        const float dx = std::abs(dragPoint.x - startPoint.x);
        const float dy = std::abs(dragPoint.y - startPoint.y);
        // The larger movement decides: 3 across and 8 down gives 0, up and down. Equal distances
        // leave it undecided until the next move, and once set it holds until the drag ends.
        if (dx != dy) isHorizDragInInventory = dx > dy ? 1 : 0;
    }
    // Sideways and undecided moves do not scroll, but the previous point is kept current so that
    // the first scrolling step is measured from the last move and not from the start.
    if (isHorizDragInInventory != 0) {
        prevPoint = dragPoint;
        return;
    }
    auto* inventory = InventoryController::instance();
    if (inventory && inventory->scroll && inventory->scroll->content) {
        inventory->scroll->velocity = {10000 * (dragPoint.y - prevPoint.y), 0};
        engine::Vector3 content = vScroll;
        // Measured from the start and not added up move by move, so no error builds up: a list at
        // 100 with the finger moved from 400 to 430 is placed at 130.
        content.y += dragPoint.y - startPoint.y;
        inventory->scroll->content->transform().setLocalPosition(content);
    }
    prevPoint = dragPoint;
}

void Chip::onEndDragInInventory() { isHorizDragInInventory = -1; }
