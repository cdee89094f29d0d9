#pragma once
#include <string>
#include <string_view>

#include "engine/canvas/IBeginDragHandler.h"
#include "engine/canvas/IDragHandler.h"
#include "engine/canvas/IEndDragHandler.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "game/board/ItemType.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class Image;
}  // namespace engine
class Item;

// One piece on a board or in the inventory, bound to a catalog item. Its record is one stored key per
// value ("CHIP_" + id + suffix), read once into a cache and written through on every change. A chip
// with id -1 is only shown (a reward on its way to a counter): it has no record, lies in no cell and
// is never covered.
//
// The class spans several files: the record and life cycle here and in Chip.cpp, the tap and the
// drops in ChipTap.cpp, the drag in ChipDrag.cpp, the hint pulse and the bubbles in ChipEffects.cpp.
class Chip : public engine::Behaviour,
             public engine::IDragHandler,
             public engine::IBeginDragHandler,
             public engine::IEndDragHandler {
public:
    // Seconds of a claimed chip's flight to its counter.
    static constexpr float kClaimSeconds = 1.25f;

    // Raised with the new selected chip (or none) every time the selection is set.
    static engine::Event<Chip*>& Selected();
    // Raised on every merge with the chip that was dropped on, before it goes.
    static engine::Event<Chip*>& Merged();
    // Raised with a chip a source dropped, that came out of the storage box, that a removed source left
    // behind, or a bubble that was broken.
    static engine::Event<Chip*>& Spawned();
    // Raised with a source that has dropped all its items, before it goes.
    static engine::Event<Chip*>& DroppedAll();

    // The selected chip; setting it raises Selected.
    static Chip* instance();
    static void instance(Chip* chip);

    // Editor-set: the view of the chip template.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> webIcon;
    engine::Ref<engine::GameObject> boxIcon;  // two looks as children
    engine::Ref<engine::GameObject> box1Icon;
    engine::Ref<engine::GameObject> box2Icon;
    engine::Ref<engine::GameObject> checkmarkIcon;
    engine::Ref<engine::GameObject> selectionIcon;
    engine::Ref<engine::GameObject> rechargeTimerIcon;
    engine::Ref<engine::Image> rechargeTimerIconOverlay;  // 1: just emptied, 0: recharged
    engine::Ref<engine::GameObject> bubbleIcon;
    engine::Ref<engine::GameObject> bubbleAdIcon;
    engine::Ref<engine::GameObject> infoIcon;
    engine::Ref<engine::GameObject> appearPS;
    engine::Ref<engine::GameObject> burstPS;
    // Made on first need from the catalog's templates.
    engine::Ref<engine::GameObject> energyPS;
    engine::Ref<engine::GameObject> chestPS;
    engine::Ref<engine::GameObject> boosterPS;

    Item* item = nullptr;
    int id = -1;
    bool isDragging = false;
    engine::RoutineHandle currentDropTimerCoroutine;
    engine::RoutineHandle currentBubbleTimerCoroutine;
    int overChipId = -1;
    bool tapTextInstantiated = false;
    engine::Color colorAlpha{1, 1, 1, 0.6f};
    engine::Color color{1, 1, 1, 1};
    bool startEndDrag = false;
    engine::Vector3 startPoint, dragPoint, prevPoint;
    int isHorizDragInInventory = -1;  // -1 undecided, 1 sideways, 0 up and down
    engine::Vector3 vScroll;
    double bubbleSecondsLeft = 0;

    // The stored record. Setters write at once; a chip with id -1 has none.
    // Cell on its board; -1 in the inventory.
    int cellId();
    void cellId(int value);
    // The catalog item's id.
    std::string itemId();
    void itemId(const std::string& value);
    // Cover: 0 open, 1 web, 2 box. Reading or setting it open marks the item as found.
    int trash();
    void trash(int value);
    // The board the chip belongs to ("" or "EVENT_"), read every time.
    std::string fieldName();
    void fieldName(const std::string& value);
    // Drops left in the source's current charge.
    int dropsLeft();
    void dropsLeft(int value);
    // The local time the source's recharge runs from; the least date: never dropped (a chest not
    // opened yet).
    engine::DateTime lastDropTime();
    void lastDropTime(engine::DateTime value);
    // Inside a bubble (stored 0/1; any other value reads as a bubble).
    bool isBubble();
    void isBubble(bool value);
    bool isBubbleAd();
    void isBubbleAd(bool value);
    engine::DateTime bubbleCreatedTime();
    void bubbleCreatedTime(engine::DateTime value);

    // The last id handed out ("CHIP_LAST_ID", -1 before the first chip), read every time.
    static int lastId();
    static void lastId(int value);
    // The last sold chip, for one undo.
    static int deletedCellId();
    static Item* deletedItem();
    static void forgetDeleted();
    // Type of the last bubble made in this run.
    static ItemType lastBubbleType();

    bool inField() { return id != -1 && cellId() != -1; }
    bool inInventory() { return id != -1 && cellId() == -1; }
    // An active story task, or an active daily task, asks for this chip's item.
    bool inActiveTask();
    // On its way to a counter: taps and drags leave it alone.
    bool claiming() const { return claiming_; }

    // A new chip of item in that cell of the active board, with its cover (0 open, 1 web, 2 box) stored
    // before it first shows; none for a cell that does not exist, or once the chip ids are used up.
    static Chip* create(Item* item, int cellId, int cover = 0);
    // Another chip can still be made: the chip ids are not used up.
    static bool idsLeft();
    // Loads one stored chip onto the active board or into the inventory; none when it belongs elsewhere.
    static Chip* init(int id);
    // Ends the chip: its record (cell and item) and its id go, its object goes at the end of the frame.
    void remove();
    void select();
    // Sells the chip for its item's cost in coins, remembering it for one undo.
    void sell();
    // Flies the chip to the counter of its kind; on landing it is granted (when addReward) and goes.
    void claim(bool addReward);
    // A reward chip under parent (at worldPos, or at a random offset of up to `random` from the parent
    // when worldPos is zero), flown and granted at once.
    static Chip* createAndClaimChip(Item* item, engine::GameObject* parent, engine::Vector3 worldPos, int random,
                                    bool addReward);
    // Rewards whose flight a closed game cut short are granted at the next start.
    static void grantPendingClaims();
    // What a rewarded claim of that item adds to its counter; 0 for a board item, which goes to the
    // storage box, and for what is granted otherwise.
    static int claimAmount(const Item* item);

    void updateView();
    // The landing of a new chip in its cell, from startPoint (world).
    void jump(engine::Vector3 startPoint);
    // Slides back to the cell centre.
    void move();
    // Draws the chip on its own layer above the board, and stops doing so.
    void addCanvas(int sortingOrder);
    void removeCanvas();
    void showInfoClick();

    // The tap.
    void onClick();
    bool canClick();
    // The source can drop now: drops are left, or a whole charge has passed since the last one.
    bool dropAvailable();
    // The free cell of the active board nearest to this chip, lower ids first on ties; -1 for none.
    int freeNearestCell();
    bool EnergyAvailable();
    void CheckEnergyPopShow();
    // Seconds left of the current recharge (negative once recharged).
    int GetLastTime();
    void updateEnergyPS(bool needShow = true);

    // The drag.
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    bool canDrag();
    // Dims every chip a booster cannot be used on, or undims all.
    static void SetDonotDup(bool isAlpha, const Chip* duplicator);
    static void SetDonotAcc(bool isAlpha);
    // Whether a duplicator of that power may copy this chip.
    bool canBeDuplicated(int power);
    void onBeginDragInInventory();
    void onDragInInventory();
    void onEndDragInInventory();

    // The hint pulse: every 2.2 s until its animations are stopped.
    void hintAnim();
    void helperAnim(float delay);

    // Bubbles: broken for gems (the shop opens on gems when they are short) or after an ad.
    int bubblePrice();
    // The chance that a merge making this item blows a bubble of it: higher for an item whose next
    // levels an active task asks for, unless the last bubble was of its type.
    static float bubbleChance(const Item* made);
    void bubbleBreakBuy();
    void bubbleBreak();
    void updateBubbleView();

    // A recharging source's recharge ended for gems, or after an ad.
    int speedUpPrice();
    // The price shown on the chip bar; the label reading "free" makes it cost nothing.
    void speedUpBuy();
    void speedUp();
    // Gems that end a chest's opening at once: one under 30 seconds, else a gem per 30 seconds left.
    int speedUpChestPrice();
    // Gems that cut a web: 120, doubled for every level above the first.
    int webUnlockPrice();

    // The chip bar's ad actions: speed-ups by ad on today's date (0 once the day is over), and the
    // times of the last level-up and split by ad.
    static int speedUpAdCounter();
    static void speedUpAdCounter(int value);
    static engine::DateTime speedUpAdDate();
    static void speedUpAdDate(engine::DateTime value);
    static engine::DateTime levelUpAdDate();
    static void levelUpAdDate(engine::DateTime value);
    static engine::DateTime splitAdDate();
    static void splitAdDate(engine::DateTime value);
    bool removed() const { return removed_; }

    void Start() override;
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    std::string key(std::string_view suffix) const;
    void markFound();
    void onCreate();
    void refreshAfterWake();
    void pulsePicture();
    // The board's task list follows what landed or was merged, while it is shown.
    static void refreshTaskList();

    // Tap.
    void dropInto(int cell);
    engine::Routine dropTimerCoroutine();
    engine::Routine showEnergyLater();
    void takeFromStorage();
    void tapInInventory();
    void landFromInventory();

    // Drag.
    engine::Vector3 pointerWorld(const engine::PointerEventData& eventData) const;
    int nearestCell(engine::Vector3 world, float* distance = nullptr) const;
    Chip* chipInCell(int cell) const;
    bool dropIntoInventory();
    void dropOnBoard();
    void merge(Chip* target);
    void accelerate(Chip* target);
    void duplicate(Chip* target);
    void swap(Chip* target, int targetCell);
    void placeInCell(int cell);
    void finishDrag();

    // Effects.
    void tryBubble(Chip* made, Chip* target);
    static void webNeighbours(int cell);
    engine::Routine bubbleTimerCoroutine();
    engine::Routine hintLoop(float delay);
    engine::RoutineHandle hintRoutine_;

public:
    // Ends the chip's running animations at their end values, the hint pulse with them.
    void stopAnimations();
    // Plays the burst effect once.
    void replayBurst();

private:

    int cellId_ = -2;   // -2: not read yet
    std::string _itemID;  // "": not read yet
    int trash_ = -1;    // -1: not read yet
    std::string fieldName_;
    int dropsLeft_ = -1;
    engine::DateTime lastDropTime_ = engine::DateTime::MaxValue;  // the greatest date: not read yet
    bool isBubble_ = false;
    bool isBubbleDefined_ = false;
    bool isBubbleAd_ = false;
    bool isBubbleAdDefined_ = false;
    engine::DateTime bubbleCreatedTime_ = engine::DateTime::MinValue;  // the least date: not read yet
    bool claiming_ = false;
    bool focusLost_ = false;
    bool removed_ = false;
    bool energyShowPending_ = false;
    engine::Ref<engine::Canvas> layer_;
    engine::Ref<engine::GraphicRaycaster> raycaster_;

    struct State {
        engine::Event<Chip*> selected, merged, spawned, droppedAll;
        engine::Ref<Chip> instance;
        int deletedCellId = -1;
        Item* deletedItem = nullptr;
        ItemType lastBubbleType = ItemType::Tool;
        int speedUpAdCounter = -1;  // -1: not read yet
        engine::DateTime speedUpAdDate = engine::DateTime::MaxValue;  // the greatest date: not read yet
        engine::DateTime levelUpAdDate = engine::DateTime::MaxValue;
        engine::DateTime splitAdDate = engine::DateTime::MaxValue;
    };
    static State& s() { return engine::App::statics<State>(); }
};
