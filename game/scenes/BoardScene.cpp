/*
 * Assembles the working parts of the board screen and wires them into the controllers and views
 * that run them. The entry point finds the screen and grid through the UI controller, then adds
 * cells, templates, controllers, inventory, storage box and the selected-chip bar. The helpers
 * share a pattern: make an object, store its pointer in a component's field, and leave it inactive
 * if it is to appear later. Order matters twice over: siblings are drawn in the order they were
 * made, and some steps use pointers that earlier ones stored.
 */
#include "game/scenes/BoardScene.h"

#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/Chip.h"
#include "game/board/FieldConfig.h"
#include "game/board/FieldController.h"
#include "game/board/GameModeContainer.h"
#include "game/board/GameUI.h"
#include "game/board/InventoryController.h"
#include "game/board/InventoryPopup.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TaskSlotParts.h"
#include "game/ui/Popup.h"
#include "game/ui/TargetForFly.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
using scene_parts::label;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;


constexpr int kCells = 63;
constexpr Color kCell{0.74f, 0.85f, 0.68f};
constexpr Color kEventCell{0.90f, 0.80f, 0.90f};
constexpr Color kSelection{1.0f, 0.82f, 0.20f};

// Takes the size before the offset, the reverse of placed, so arguments can't be moved between the
// two calls unchanged.
GameObject* centred(const std::string& name, GameObject* parent, Vector2 size, Vector2 offset = {0, 0}) {
    return placed(name, parent, {0.5f, 0.5f}, offset, size);
}

// Taps are off by default, so decorations laid over a button or chip don't catch the taps meant
// for what lies under them.
engine::Image* paint(GameObject* go, Color color, const std::string& sprite = "", bool takesTaps = false) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = takesTaps;
    return image;
}

engine::Button* button(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                       Color color, const std::string& caption, int fontSize = 40) {
    auto* go = placed(name, parent, anchor, offset, size);
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = paint(go, color, "", true);
    auto* text = GameObject::Create("Text", go);
    text->transform().StretchToParent();
    label(text, caption, fontSize, kWhite);
    return b;
}

// The chip: a transparent tap target the size of a cell, its selection frame behind the picture, the
// covers, markers and effects over it, all hidden until the chip's first refresh decides.
GameObject* chipObject(GameObject* parent) {
    auto* go = centred("Chip", parent, {128, 128});
    paint(go, Color::clear(), "", true);
    auto* chip = go->AddComponent<Chip>();
    auto* tap = go->AddComponent<engine::Button>();
    tap->onClick.Bind(chip, [](Chip& c) { c.onClick(); });

    // Siblings draw in creation order: the selection has to come before the icon to stay behind
    // it, and the covers after it to hide it. A new part belongs at the point that matches its
    // depth.
    auto* selection = centred("Selection", go, {128, 128});
    paint(selection, kSelection);
    chip->selectionIcon = selection;
    chip->icon = paint(centred("Icon", go, {112, 112}), kWhite);
    auto* web = centred("Web", go, {116, 116});
    paint(web, {1, 1, 1, 0.85f}, "web");
    chip->webIcon = web;
    auto* box = centred("Box", go, {120, 120});
    // The holder draws nothing itself. The two box pictures are its children, so switching the
    // holder off hides both, whatever their own active state.
    chip->boxIcon = box;
    auto* box1 = centred("Box1", box, {120, 120});
    paint(box1, kWhite, "box1");
    chip->box1Icon = box1;
    auto* box2 = centred("Box2", box, {120, 120});
    paint(box2, kWhite, "box2");
    chip->box2Icon = box2;
    auto* bubble = centred("Bubble", go, {124, 124});
    paint(bubble, {1, 1, 1, 0.75f}, "bubble");
    chip->bubbleIcon = bubble;
    auto* bubbleAd = centred("BubbleAd", go, {124, 124});
    paint(bubbleAd, {1, 1, 1, 0.75f}, "bubble_ad");
    chip->bubbleAdIcon = bubbleAd;
    auto* check = centred("Checkmark", go, {36, 36}, {44, 44});
    paint(check, kWhite, "checkmark");
    chip->checkmarkIcon = check;
    // A stopwatch under a veil of the time still to run: it shows what it is at every point of the
    // recharge, and clears as the source comes back.
    auto* recharge = centred("RechargeTimer", go, {44, 44}, {40, -40});
    paint(recharge, kWhite, "recharge_timer");
    auto* overlay = paint(centred("Overlay", recharge, {44, 44}), {0.12f, 0.12f, 0.18f, 0.6f});
    overlay->type = engine::Image::Type::Filled;
    overlay->fillMethod = engine::Image::FillMethod::Radial360;
    chip->rechargeTimerIcon = recharge;
    chip->rechargeTimerIconOverlay = overlay;
    auto* info = centred("Info", go, {34, 34}, {-44, 44});
    // This marker takes taps itself. It covers -61 to -27 across and 27 to 61 up, inside the
    // chip's 128-unit square, so while it is active a tap in that upper-left corner opens the info
    // instead of reaching the chip's own button.
    paint(info, kWhite, "info", true);
    info->AddComponent<engine::Button>()->onClick.Bind(chip, [](Chip& c) { c.showInfoClick(); });
    chip->infoIcon = info;
    auto* appear = centred("AppearPS", go, {128, 128});
    appear->SetActive(false);
    chip->appearPS = appear;
    auto* burst = centred("BurstPS", go, {140, 140});
    paint(burst, {1, 1, 0.8f, 0.35f});
    burst->SetActive(false);
    chip->burstPS = burst;
    // The icon is left out and stays active, the two effects were switched off above, and box1 and
    // box2 go dark with their holder. The chip object itself is returned active, so each caller
    // has to deactivate it.
    for (GameObject* marker : {selection, web, box, bubble, bubbleAd, check, recharge, info}) marker->SetActive(false);
    return go;
}

// The effects a chip makes from the catalog when it first needs them.
void effectTemplates(ItemsController* items) {
    GameObject* root = items->gameObject();
    // The energy mark takes the lower-left corner of a 128-unit chip; the checkmark, info and
    // stopwatch of chipObject occupy the other three.
    auto* energy = centred("EnergyPS", root, {40, 40}, {-42, -42});
    paint(centred("Energy", energy, {32, 32}), kWhite, "energy");
    energy->SetActive(false);
    items->energyPS = energy;

    auto* chest = centred("ChestPS", root, {128, 128});
    paint(centred("Icon", chest, {34, 34}, {0, 46}), kWhite, "key");
    chest->SetActive(false);
    items->chestPS = chest;

    auto* booster = centred("BoosterPS", root, {128, 128});
    paint(booster, {0.55f, 0.80f, 1.0f, 0.25f});
    booster->SetActive(false);
    items->boosterPS = booster;

    auto* shine = centred("ShinePS", root, {132, 132});
    paint(shine, {1, 1, 0.6f, 0.45f});
    shine->SetActive(false);
    items->shinePS = shine;

    auto* tapText = centred("TapText", root, {120, 40}, {0, -60});
    label(stretched("Text", tapText), "TAP", 30, kInk);  // the hint holds its word, whichever chip it sits under
    tapText->SetActive(false);
    items->TapText = tapText;
}

GameObject* grid(const std::string& name, GameObject* field, Color cellColor) {
    // The size fits the cells exactly: seven columns of 128 with six gaps of 4 make 920, and nine
    // rows with eight gaps make 1184. A change to kCells, the cell size or the spacing has to be
    // carried through here.
    auto* go = centred(name, field, {920, 1184});
    auto* layout = go->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {128, 128};
    layout->spacing = {4, 4};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 7;
    for (int i = 0; i < kCells; ++i) paint(GameObject::Create("Cell" + std::to_string(i), go), cellColor);
    return go;
}

// An action of the chip bar: its caption on top and, under it, a picture with the value the bar writes
// (a price, a time). Slot 0 is the right end of the bar, slot 1 the place left of it.
struct Action {
    GameObject* go = nullptr;
    engine::Button* button = nullptr;
    engine::Text* value = nullptr;
    engine::Text* caption = nullptr;
};

Action action(const std::string& name, GameObject* panel, int slot, Color color, const std::string& caption,
              const std::string& sprite, bool withValue = true) {
    Action a;
    // Slot 0 covers 200 to 20 units from the panel's right edge and slot 1 covers 400 to 220, a
    // gap of 20 between them. There are just these two places: a slot number other than 0 lands on
    // slot 1.
    a.go = placed(name, panel, {1, 0.5f}, {slot == 0 ? -110.0f : -310.0f, 0}, {180, 130});
    a.button = a.go->AddComponent<engine::Button>();
    a.button->targetGraphic = paint(a.go, color, "", true);
    auto* top = placed("Caption", a.go, {0.5f, 1}, {0, -30}, {170, 50});
    // The caption is returned as well as the value because it can itself be a value: the chest
    // speed-up button has its remaining seconds written there, while its lower text holds the
    // price.
    a.caption = caption.empty() ? scene_parts::field(top, "", 28, kWhite) : label(top, caption, 28, kWhite);
    if (withValue) {
        paint(placed("Icon", a.go, {0.5f, 0}, {-50, 38}, {44, 44}), kWhite, sprite);
        a.value = scene_parts::field(placed("Text", a.go, {0.5f, 0}, {22, 38}, {100, 50}), "", 34, kWhite);
    } else {
        // Without a value the picture is larger and centred, and the result's value pointer stays
        // null, so callers that pass false must not use it.
        paint(placed("Icon", a.go, {0.5f, 0}, {0, 38}, {56, 56}), kWhite, sprite);
    }
    a.go->SetActive(false);
    return a;
}

// The bar under the board that describes the selected chip.
void chipBar(GameUI* bar, GameObject* panel) {
    // Without a panel the bar component still exists, but the fields set below are left untouched.
    if (!panel) return;
    // the selected chip's picture at the left, its info button on the picture's corner; the button opens
    // the information popup by name, which then shows the selected chip
    auto* icon = placed("InfoIcon", panel, {0, 0.5f}, {95, 0}, {150, 150});
    paint(icon, {1, 1, 1, 0.7f});
    bar->infoIcon = icon;
    bar->infoIconChip = task_slot_parts::shownChip(icon, 150)->GetComponent<Chip>();
    auto* info = placed("InfoButton", panel, {0, 0.5f}, {160, 55}, {56, 56});
    auto* infoTap = info->AddComponent<engine::Button>();
    infoTap->targetGraphic = paint(info, kWhite, "info", true);
    infoTap->onClick.Bind(bar, [](GameUI&) { UIController::showPopup("InfoPopup"); });
    bar->infoButton = info;
    icon->SetActive(false);
    info->SetActive(false);
    // a bubble's seconds over the picture's top, a recharge's countdown over its bottom
    auto* seconds = placed("BubbleSecondsLeft", icon, {0.5f, 1}, {-20, -18}, {100, 36});  // clear of the info button
    // A child of the picture, so it disappears with it even when active itself. It spans 25 to 125
    // from the panel's left edge, and the info button starts at 132. The time panel below hangs on
    // the panel instead and has to be hidden separately.
    bar->bubbleSecondsLeftText = scene_parts::field(seconds, "", 30, {0.15f, 0.35f, 0.75f});
    seconds->SetActive(false);
    auto* time = placed("TimePanel", panel, {0, 0}, {95, 26}, {184, 40});
    paint(time, {0.15f, 0.15f, 0.20f, 0.85f});
    bar->timeText = scene_parts::field(stretched("Text", time), "", 24, kWhite);
    bar->timePanel = time;
    time->SetActive(false);
    // Title and description both end 635 from the left, and slot 1 begins 400 from the right, so
    // the panel must be at least 1035 wide to keep the buttons off the text.
    bar->itemTitleText = label(placed("Title", panel, {0, 1}, {415, -40}, {440, 60}), "", 40, kInk,
                               engine::TextAnchor::MiddleLeft);
    bar->itemDescText = label(placed("Desc", panel, {0, 0}, {415, 60}, {440, 100}), "", 28, kInk,
                              engine::TextAnchor::UpperLeft);

    constexpr Color kCoins{0.85f, 0.60f, 0.20f}, kGems{0.35f, 0.55f, 0.85f}, kAd{0.55f, 0.35f, 0.75f};
    // The inner lambda copies the member pointer: it outlives this function inside the button,
    // where a reference to the parameter would dangle. The bar comes back as the argument, so one
    // helper serves all the actions.
    auto bind = [bar](const Action& a, void (GameUI::*click)()) { a.button->onClick.Bind(bar, [click](GameUI& b) { (b.*click)(); }); };

    // The seven slot 0 actions, from Sell to Cut web, sit on the same spot, and so do the four ad
    // actions in slot 1. At most one per slot can be active without covering another.
    Action sell = action("SellButton", panel, 0, kCoins, "Sell", "coin");
    bind(sell, &GameUI::sellChipClick);
    bar->costButton = sell.go;
    bar->costText = sell.value;
    Action undo = action("UndoButton", panel, 0, {0.45f, 0.45f, 0.75f}, "Undo", "coin");
    bind(undo, &GameUI::undoClick);
    bar->undoButton = undo.go;
    bar->undoPriceText = undo.value;
    Action speedUp = action("SpeedUpButton", panel, 0, kGems, "Speed up", "gem");
    bind(speedUp, &GameUI::speedUpChipClick);
    bar->speedUpButton = speedUp.go;
    bar->speedUpPriceText = speedUp.value;
    Action bubble = action("BubbleButton", panel, 0, kGems, "Break", "gem");
    bind(bubble, &GameUI::bubbleBreakChipClick);
    bar->bubbleButton = bubble.go;
    bar->bubblePriceText = bubble.value;
    Action open = action("OpenChestButton", panel, 0, kButton, "Open", "stopwatch");
    bind(open, &GameUI::openChestClick);
    bar->openChestButton = open.go;
    bar->openChestTimeText = open.value;
    // This notice is a child of the open button, so it can be seen only while that button is. It
    // reaches from 205 to 15 left of the button's edge, which is the place of slot 1, so an ad
    // action shown beside it would overlap it.
    auto* another = placed("AnotherChestText", open.go, {0, 0.5f}, {-110, 0}, {190, 130});
    label(another, "Another chest is opening", 26, kInk);
    another->SetActive(false);
    Action chestNow = action("SpeedUpChestButton", panel, 0, kGems, "", "gem");
    bind(chestNow, &GameUI::speedUpChestClick);
    bar->SpeedUpChestButton = chestNow.go;
    bar->SpeedUpChestPriceText = chestNow.value;
    bar->SpeedUpChestSecondsLeftText = chestNow.caption;
    Action web = action("WebUnlockButton", panel, 0, kGems, "Cut web", "gem");
    bind(web, &GameUI::webUnlockClick);
    bar->webUnlockButton = web.go;
    bar->webUnlockPriceText = web.value;

    Action speedUpAd = action("SpeedUpAdButton", panel, 1, kAd, "Speed up", "ad_video", false);
    bind(speedUpAd, &GameUI::speedUpAdClick);
    bar->speedUpAdButton = speedUpAd.go;
    Action levelUp = action("LevelUpButton", panel, 1, kAd, "Level up", "ad_video", false);
    bind(levelUp, &GameUI::levelUpAdClick);
    bar->levelUpButton = levelUp.go;
    Action split = action("SplitButton", panel, 1, kAd, "Split", "ad_video", false);
    bind(split, &GameUI::splitAdClick);
    bar->splitButton = split.go;
    Action bubbleAd = action("BubbleAdButton", panel, 1, kAd, "Break", "ad_video", false);
    bind(bubbleAd, &GameUI::bubbleBreakAdClick);
    bar->bubbleAdButton = bubbleAd.go;
}

// The inventory popup's slots, with the cell that buys the next slot and the one that offers VIP's.
void inventoryContent(Popup* popup, InventoryController* inventory) {
    GameObject* panel = popup->tween.get();
    if (!panel) return;
    auto* view = popup->gameObject()->AddComponent<InventoryPopup>();
    auto* slots = centred("Slots", panel, {900, 600}, {0, -30});
    auto* layout = slots->AddComponent<engine::GridLayoutGroup>();
    // Five cells of 160 with gaps of 12 take 848 of the 900 width. Three rows take 504 of the 600
    // height and a fourth would need 676, so 15 cells fit, the two offer cells below included.
    layout->cellSize = {160, 160};
    layout->spacing = {12, 12};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    // The template hangs on the panel, not in the grid, so the layout never counts it as a cell.
    auto* slotTemplate = centred("Slot", panel, {160, 160});
    paint(slotTemplate, {0.85f, 0.80f, 0.72f});
    slotTemplate->SetActive(false);
    inventory->cellPrefab = slotTemplate;
    inventory->group = slots;

    auto* buy = GameObject::Create("NewCell", slots);
    auto* buyTap = buy->AddComponent<engine::Button>();
    buyTap->targetGraphic = paint(buy, {0.95f, 0.85f, 0.55f}, "", true);
    buyTap->onClick.Bind(view, [](InventoryPopup& v) { v.buyNewSlot(); });
    paint(centred("Plus", buy, {60, 60}, {0, 30}), kWhite, "slot_plus");
    paint(centred("Coin", buy, {36, 36}, {-40, -40}), kWhite, "coin");
    view->newSlotPriceText = scene_parts::field(centred("Price", buy, {90, 44}, {20, -40}), "", 32, kInk);
    view->newCell = buy;

    auto* vip = GameObject::Create("VipCell", slots);
    auto* vipTap = vip->AddComponent<engine::Button>();
    vipTap->targetGraphic = paint(vip, {0.90f, 0.80f, 1.0f}, "", true);
    vipTap->onClick.Bind(view, [](InventoryPopup&) { UIController::showPopup("VipPopup"); });
    paint(centred("Crown", vip, {60, 60}, {0, 30}), kWhite, "vip_slot");
    label(centred("Text", vip, {150, 50}, {0, -40}), "+5 VIP", 30, kInk);
    view->vipCell = vip;
}

}  // namespace

void buildBoard(UIController* ui, ItemsController* items) {
    Popup* screen = nullptr;
    if (ui) {
        for (const auto& s : ui->screensList)
            if (s && s->gameObject()->name() == "GameUI") screen = s.get();
    }
    engine::GridLayoutGroup* regularGrid = ui ? ui->grid.get() : nullptr;
    // All the requirements are checked before anything is created, so a failed call leaves the
    // scene as it was. Past this point ui is known to be set, since the screen was found through
    // it.
    if (!screen || !regularGrid || !items) {
        engine::Log::Error("buildBoard: the board screen, its grid or the catalog is missing");
        return;
    }
    GameObject* screenGo = screen->gameObject();
    GameObject* regular = regularGrid->gameObject();
    GameObject* field = regular->parent();
    for (int i = 0; i < kCells; ++i) paint(GameObject::Create("Cell" + std::to_string(i), regular), kCell);
    GameObject* event = grid("EventGrid", field, kEventCell);
    event->SetActive(false);
    // Rewards and inventory chips that come onto the board fly to it, also before the board screen is
    // first shown (the screen starts hidden, so its enabling alone would register it too late).
    auto* boardTarget = field->AddComponent<TargetForFly>();
    boardTarget->type = ItemType::Tool;
    boardTarget->Register();

    auto* chipTemplate = chipObject(items->gameObject());
    chipTemplate->SetActive(false);
    items->chipPrefab = chipTemplate;
    effectTemplates(items);

    auto* controller = GameObject::Create("FieldController")->AddComponent<FieldController>();
    controller->fieldConfig = engine::DataAssets::Load<FieldConfig>("Fields/RegularField");
    controller->fieldHorizConfig = engine::DataAssets::Load<FieldConfig>("Fields/RegularFieldHoriz");
    controller->cells1 = regular;
    controller->cells2 = event;
    // This field receives the object that holds both grids, not the GameUI component added at the
    // end.
    controller->gameUI = field;

    auto* modes = GameObject::Create("GameModeContainer")->AddComponent<GameModeContainer>();
    modes->_containers = {{GameMode::Regular, regular}, {GameMode::Event, event}};

    // The inventory: its button in the bottom bar, its slots in the inventory popup.
    GameObject* bottom = screenGo->child("Bottom");
    auto* inventory = GameObject::Create("InventoryController")->AddComponent<InventoryController>();
    // The bottom bar is optional. Without it neither the bag button nor the shop button is made,
    // and the chip bar receives a null shop button.
    if (bottom) {
        auto* open = button("InventoryButton", bottom, {0, 0.5f}, {330, 0}, {200, 130}, {0.55f, 0.40f, 0.70f},
                            "Bag", 44);
        open->onClick.Bind(ui, [](UIController&) { UIController::showPopup("InventoryPopup"); });
        inventory->inventoryButton = open->gameObject();
    }
    for (const auto& p : ui->popupsList)
        if (p && p->gameObject()->name() == "InventoryPopup" && p->tween) inventoryContent(p.get(), inventory);
    // Has to follow the loop above, which gives the controller its slot template and the grid the
    // slots belong to.
    inventory->ensureSlots(InventoryController::slotsCount());

    GameObject* shopButton = nullptr;
    // The storage box: its chip shows the first queued item, in the box's own "Storage" object.
    auto* storage = GameObject::Create("StorageController")->AddComponent<StorageController>();
    if (GameObject* box = ui->storageTr.get()) {
        // the box's caption goes under the chip it shows
        if (GameObject* caption = box->child("Text")) {
            storage->caption = caption;
            auto& t = caption->transform();
            // Anchored to both ends of the bottom edge, so a width delta of 0 means as wide as the
            // box. The 34-unit strip is centred 20 up and covers 3 to 37.
            t.anchorMin = {0, 0};
            t.anchorMax = {1, 0};
            t.sizeDelta = {0, 34};
            t.anchoredPosition = {0, 20};
            if (auto* text = caption->GetComponent<engine::Text>()) text->fontSize = 28;
        }
        GameObject* shown = chipObject(box);
        // The parts inside the chip have fixed sizes around its centre, so this size changes just
        // the tap area; the scale is what shrinks the pictures. Together they give a tap area of
        // 88 and an icon of about 90, where the board has 128 and 112.
        shown->transform().sizeDelta = {110, 110};
        shown->transform().localScale = {0.8f, 0.8f, 1};
        shown->transform().anchoredPosition = {0, 16};
        shown->SetActive(false);
        storage->chip = shown->GetComponent<Chip>();
        auto* alert = centred("AlertText", box, {360, 60}, {-100, 90});
        label(alert, "Only on the event board", 30, {0.85f, 0.20f, 0.15f});
        alert->SetActive(false);
        storage->alertText = alert;
        auto* shine = centred("ShinePS", box, {150, 120});
        paint(shine, {1, 1, 0.6f, 0.45f});
        shine->SetActive(false);
        shine->transform().SetAsFirstSibling();  // behind the chip
        storage->shinePS = shine;
        // The badge's centre is 14 inside the corner and its half-width is 27, so it sticks out 13
        // past the box on both sides.
        auto* red = placed("RedPoint", box, {1, 1}, {-14, -14}, {54, 54});
        paint(red, {0.90f, 0.20f, 0.18f});
        storage->redPointNum = scene_parts::field(stretched("Text", red), "", 30, kWhite);
        red->SetActive(false);
        storage->redPoint = red;
        auto* hands = centred("Hands", box, {80, 80}, {-40, 70});
        paint(hands, kWhite, "hand");
        hands->SetActive(false);
        storage->hands = hands;
    }

    // The shop, in the bottom bar between the inventory and the storage box.
    if (bottom) {
        // Mirrors the bag button: each covers 230 to 430 from its own end of the bar, so the two
        // stay apart as long as the bar is wider than 860.
        auto* shop = button("ShopButton", bottom, {1, 0.5f}, {-330, 0}, {200, 130}, {0.30f, 0.55f, 0.80f}, "Shop", 44);
        shop->onClick.Bind(ui, [](UIController&) { GameUI::showShop(""); });
        shopButton = shop->gameObject();
    }

    auto* bar = screenGo->AddComponent<GameUI>();
    // The shop button is stored separately after this call, so the component gets it even when
    // there is no info panel and chipBar returns at once.
    chipBar(bar, ui->infoPanel.get());
    bar->shopButton = shopButton;
}
