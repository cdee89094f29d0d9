#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/Chip.h"
#include "game/board/GameMode.h"
#include "game/board/GameModeOffers.h"
#include "game/offers/GoldenPassGiftPanel.h"
#include "game/offers/VerticalOffers.h"
#include "game/core/InitData.h"
#include "game/progression/RoomUI.h"
#include "game/scenes/CurrencyCounters.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/economy/ShopController.h"
#include "game/ui/Badge.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/SizeAnim.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::button;
using scene_parts::field;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kButton;
using scene_parts::kHeader;
using scene_parts::kInk;
using scene_parts::kWhite;

namespace {
constexpr Color kEntry{0.36f, 0.52f, 0.78f};
constexpr Color kEvent{0.78f, 0.40f, 0.70f};
constexpr Color kDebug{0.45f, 0.45f, 0.50f};
constexpr float kSmall = 130;  // the side buttons of the bottom panel

// An edge panel: an empty strip whose pivot sits on its own edge of the screen.
GameObject* edgePanel(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 at,
                      Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto& t = go->transform();
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = pivot;
    t.sizeDelta = size;
    t.anchoredPosition = at;
    return go;
}

// A button whose first child is its picture and whose second is its caption, as the lock colours expect.
engine::Button* iconButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                           Vector2 size, Color color, const std::string& caption, int fontSize = 30) {
    auto* go = placed(name, parent, anchor, offset, size);
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = paint(go, color);
    // the picture, tinted grey while locked, over the button's own colour; the caption under it
    paint(placed("Icon", go, {0.5f, 1}, {0, -size.y * 0.33f}, {size.x * 0.5f, size.y * 0.5f}), kWhite, false)->sprite =
        name;
    label(placed("Text", go, {0.5f, 0}, {0, size.y * 0.2f}, {size.x, size.y * 0.4f}), caption, fontSize, kWhite);
    go->AddComponent<ButtonClickSound>();
    return b;
}

// The room's task bar with the reward item beside it; it rests above the screen.
void progressPanel(RoomUI* room, GameObject* parent) {
    auto* panel = placed("TaskProgress", parent, {0.5f, 1}, {0, RoomUI::kProgressRestY}, {900, 170});
    paint(panel, {1, 0.97f, 0.88f, 0.95f}, false);
    label(placed("Title", panel, {0.5f, 1}, {-60, -32}, {700, 50}), "Room progress", 34, kInk);
    auto* sliderGo = placed("Slider", panel, {0.5f, 0.5f}, {-60, -22}, {680, 50});
    paint(sliderGo, {0.85f, 0.82f, 0.78f}, false);
    auto* fill = stretched("Fill", sliderGo);  // the slider sets its right edge at the value
    paint(fill, kButton, false);
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->wholeNumbers = false;
    room->taskProgressSlider = slider;

    // A chip off the board: only shown, it takes no taps; rewards that fly are copies of it.
    auto* chipGo = placed("RewardChip", panel, {1, 0.5f}, {-90, 0}, {128, 128});
    paint(chipGo, Color::clear(), false);
    auto* chip = chipGo->AddComponent<Chip>();
    auto* icon = paint(placed("Icon", chipGo, {0.5f, 0.5f}, {0, 0}, {112, 112}), kWhite, false);
    chip->icon = icon;
    chipGo->SetActive(false);  // shown with the room's reward
    room->taskProgressRewardChip = chip;
}

// A red counter in a button's top-right corner; it hides itself while what it counts is 0.
GameObject* counterBadge(GameObject* button, BadgeType type) {
    auto* go = placed("Badge", button, {1, 1}, {-14, -14}, {54, 54});
    paint(go, {0.90f, 0.20f, 0.18f}, false);
    auto* badge = go->AddComponent<Badge>();
    badge->type = type;
    badge->counterText = label(stretched("Text", go), "", 30, kWhite);
    return go;
}

void topPanel(RoomUI* room, GameObject* parent) {
    auto* top = edgePanel("TopButtons", parent, {0.5f, 1}, {0.5f, 1}, {0, RoomUI::kTopShownY}, {1080, 260});
    room->_topButtons = top;
    paint(placed("Bar", top, {0.5f, 1}, {0, -60}, {1080, 120}), kHeader, false);
    buildCurrencyCounters(top->child("Bar"));
    room->_goldenStarsButton =
        button("GoldenStarsButton", top, {0, 1}, {110, -190}, {180, 110}, {0.95f, 0.72f, 0.20f}, "Pass", 36);
    room->_vipButton = button("VipButton", top, {0, 1}, {310, -190}, {160, 110}, {0.65f, 0.45f, 0.85f}, "VIP", 36);
    auto* shop = button("ShopButton", top, {0.5f, 1}, {20, -190}, {220, 110}, {0.30f, 0.70f, 0.35f}, "Shop", 36);
    shop->onClick.Bind(room, [](RoomUI&) { ShopController::showShop(); });
    counterBadge(shop->gameObject(), BadgeType::Shop);  // the daily products still in stock
    room->_rateButton = button("RateButton", top, {1, 1}, {-270, -190}, {160, 110}, kEntry, "Rate", 36);
    room->_settingsButton = button("SettingsButton", top, {1, 1}, {-90, -190}, {140, 110}, kDebug, "Set", 36);
}

void bottomPanel(RoomUI* room, GameObject* parent) {
    auto* bottom =
        edgePanel("BottomButtons", parent, {0.5f, 0}, {0.5f, 0}, {0, RoomUI::kBottomShownY}, {1080, 200});
    room->_bottomButtons = bottom;
    const float y = 0;
    const Vector2 small{kSmall, kSmall};
    room->_bookButton = iconButton("BookButton", bottom, {0.5f, 0.5f}, {-470, y}, small, kEntry, "Book");
    counterBadge(room->_bookButton->gameObject(), BadgeType::Book)->AddComponent<SizeAnim>();
    room->_AchieveButton = iconButton("AchieveButton", bottom, {0.5f, 0.5f}, {-330, y}, small, kEntry, "Goals");
    counterBadge(room->_AchieveButton->gameObject(), BadgeType::Achievements);

    // The event button: its background switches pictures; while an event runs, a red point, the time left
    // over its picture and the event's name on a tag above it.
    auto* eventBtn = iconButton("EventButton", bottom, {0.5f, 0.5f}, {-190, y}, small, kEvent, "Events", 28);
    room->_eventButton = eventBtn;
    room->eventBg = eventBtn->gameObject()->GetComponent<engine::Image>();
    room->eventActiveIcon = "event_active";
    room->eventUnActiveIcon = "event_inactive";
    room->eventBg->sprite = room->eventUnActiveIcon;
    // the time on a pill of its own, which keeps it readable over the picture
    const Color tag{0.45f, 0.18f, 0.40f, 0.85f};
    auto* time = placed("EventText2", eventBtn->gameObject(), {0.5f, 0.5f}, {0, 30}, {126, 40});
    paint(time, tag, false);
    field(stretched("Text", time), "", 26, kWhite);
    room->eventText2 = time;
    // drawn before the name, so the name lies on it; it comes and goes with the time, clear of Play
    paint(placed("TitleBg", time, {0.5f, 0.5f}, {0, 80}, {184, 46}), tag, false);
    room->eventText1 =
        field(placed("EventText1", eventBtn->gameObject(), {0.5f, 0.5f}, {0, 110}, {176, 42}), "Event", 22, kWhite)
            ->gameObject();
    auto* red = placed("RedPoint", eventBtn->gameObject(), {1, 1}, {-12, -12}, {34, 34});
    paint(red, {0.90f, 0.20f, 0.18f}, false);
    room->eventRedPoint = red;
    for (auto* go : {room->eventText1.get(), room->eventText2.get(), red}) go->SetActive(false);
    // Back from the event room, in the event button's place.
    room->_roomButton = iconButton("RoomButton", bottom, {0.5f, 0.5f}, {-190, y}, small, kEvent, "Home");
    room->_roomButton->gameObject()->SetActive(false);

    auto* play = button("PlayButton", bottom, {0.5f, 0.5f}, {0, y}, {220, 170}, kButton, "Play", 60);
    room->_playButton = play;
    auto* icon = placed("Icon", play->gameObject(), {0.5f, 1}, {0, -6}, {60, 30});
    paint(icon, kWhite, false)->sprite = "energy";  // the energy it spends on the board
    auto* icon2 = placed("Icon2", play->gameObject(), {0.5f, 1}, {0, -6}, {60, 30});
    paint(icon2, kWhite, false)->sprite = "event_energy";
    icon2->SetActive(false);
    counterBadge(play->gameObject(), BadgeType::Tasks);  // tasks ready to deliver

    // The hint above the play button.
    auto* helper = placed("PlayButtonHelper", bottom, {0.5f, 0.5f}, {0, 150}, {200, 90});
    paint(helper, {1, 0.90f, 0.30f}, false);
    label(stretched("Text", helper), "Tap!", 40, kInk);
    helper->SetActive(false);
    room->playButtonHelper = helper;

    room->_ADPlayButton = iconButton("ADPlayButton", bottom, {0.5f, 0.5f}, {190, y}, small, kEntry, "Games");
    room->_GashaponBtn = iconButton("GashaponButton", bottom, {0.5f, 0.5f}, {330, y}, small, kEntry, "Gacha");
    auto* rooms = iconButton("RoomsButton", bottom, {0.5f, 0.5f}, {470, y}, small, kEntry, "Rooms");
    rooms->onClick.Bind(room, [](RoomUI&) { UIController::showPopup("RoomsPopup"); });
    // over the rooms button, its countdown between the two
    buildTournamentButton(bottom, {470, y + 200 - 35});
}

void leftPanel(RoomUI* room, GameObject* parent) {
    auto* left = edgePanel("LeftButtons", parent, {0, 0.5f}, {0, 0.5f}, {RoomUI::kLeftShownX, 0}, {200, 900});
    room->_leftButtons = left;
    room->activityButton1 = button("ActivityButton1", left, {0.5f, 1}, {0, -80}, {150, 130}, kEvent, "Gift", 34);
    room->activityButton2 = button("ActivityButton2", left, {0.5f, 1}, {0, -230}, {150, 130}, kEvent, "Gift", 34);
    room->activityButton1->gameObject()->SetActive(false);
    room->activityButton2->gameObject()->SetActive(false);

    // One column of offer buttons per game mode; the offers put their buttons in them.
    auto* offers = placed("Offers", left, {0.5f, 0}, {0, 280}, {170, 560});
    auto* containers = offers->AddComponent<GameModeOffers>();
    auto* regular = stretched("RegularOffers", offers)->AddComponent<VerticalOffers>();
    auto* event = stretched("EventOffers", offers)->AddComponent<VerticalOffers>();
    event->gameObject()->SetActive(false);
    containers->_containers = {{GameMode::Regular, regular}, {GameMode::Event, event}};
    room->_offerContainers = containers;
}

void rightPanel(RoomUI* room, GameObject* parent) {
    auto* right = edgePanel("RightButtons", parent, {1, 0.5f}, {1, 0.5f}, {RoomUI::kRightShownX, 0}, {200, 900});
    room->_rightButtons = right;
    // The debug panel: hidden unless the build cheats.
    auto* debug = placed("DebugPanel", right, {0.5f, 0.5f}, {0, 0}, {180, 900});
    const char* names[] = {"DebugButton", "CompleteTaskButton", "CompleteRoomButton", "AddCurrencyButton",
                           "BlackFridayButton"};
    const char* captions[] = {"Hands", "Task", "Room", "+100", "Sale"};
    engine::Ref<engine::Button>* fields[] = {&room->_debugButton, &room->_completeTaskButton,
                                             &room->_completeRoomButton, &room->_addCurrencyButton,
                                             &room->_blackFridayButton};
    for (int i = 0; i < 5; ++i) {
        auto* b = button(names[i], debug, {0.5f, 1}, {0, -65.0f - 140.0f * static_cast<float>(i)}, {160, 120}, kDebug,
                         captions[i], 34);
        b->gameObject()->SetActive(false);
        *fields[i] = b;
    }
    // The developer panel: in a cheat build only.
    if (InitData::Cheat()) {
        auto* dev = button("DevButton", debug, {0.5f, 1}, {0, -65.0f - 140.0f * 5}, {160, 120}, kDebug, "Dev", 34);
        dev->onClick.Bind(room, [](RoomUI&) { UIController::showPopup("DebuggingPopup"); });
    }
}

}  // namespace

// The room screen: the room shows behind it, so only its panels draw.
void buildRoomScreen(Popup* roomUI, UIController* ui) {
    (void)ui;
    GameObject* go = roomUI->gameObject();
    auto* room = go->AddComponent<RoomUI>();

    // The furniture's effects, placed by the furniture when it plays them.
    auto* appear = placed("FurnitureAppearPS", go, {0.5f, 0.5f}, {0, 0}, {260, 260});
    paint(appear, {1, 1, 0.7f, 0.45f}, false);
    appear->SetActive(false);
    room->furnitureAppearPS = appear;
    auto* click = placed("FurnitureClickPS", go, {0.5f, 0.5f}, {0, 0}, {200, 200});
    paint(click, {1, 1, 1, 0.45f}, false);
    click->SetActive(false);
    room->furnitureClickPS = click;

    topPanel(room, go);
    leftPanel(room, go);
    rightPanel(room, go);
    bottomPanel(room, go);
    progressPanel(room, go);

    // Marks the badge of the task chosen in the task list: put on the badge, it points down at it from
    // above, clear of the pictures of what the task needs.
    auto* pointer = placed("TaskPointer", go, {0.5f, 0.5f}, {0, 0}, {130, 130});
    paint(placed("Arrow", pointer, {0.5f, 1}, {0, 45}, {80, 80}), kWhite, false)->sprite = "task_pointer";
    pointer->SetActive(false);
    room->taskPointer = pointer;
}

void buildActivityPopupContent(Popup* popup, engine::GameObject* panel, Popup* roomUI) {
    (void)popup;
    RoomUI* room = roomUI ? roomUI->GetComponent<RoomUI>() : nullptr;
    // panels 0 and 1 for the first event, 2 and 3 for the second: the gifts of pass levels 2 and 5
    const char* titles[] = {"Level 2 gift", "Level 5 gift", "Level 2 gift", "Level 5 gift"};
    for (int i = 0; i < 4; ++i) {
        auto* gift = placed("ActivityPanel" + std::to_string(i), panel, {0.5f, 0.5f}, {0, -60}, {860, 1000});
        paint(gift, {1, 1, 1, 0.5f}, false);
        label(placed("Text", gift, {0.5f, 1}, {0, -90}, {800, 100}), titles[i], 52, kInk);
        auto* view = gift->AddComponent<GoldenPassGiftPanel>();
        view->level = i % 2 == 0 ? 2 : 5;
        auto* rewards = placed("Rewards", gift, {0.5f, 0.5f}, {0, 80}, {820, 320});
        auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 20;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        view->rewardsTr = rewards;
        auto* slot = placed("Reward", gift, {0.5f, 0.5f}, {0, 0}, {190, 320});
        paint(slot, {1, 1, 1, 0.8f}, false);
        placed("RewardTr", slot, {0.5f, 1}, {0, -145}, {170, 200});
        label(placed("Track", slot, {0.5f, 0}, {0, 40}, {180, 50}), "Free", 34, kInk);
        auto* claimed = placed("Claimed", slot, {1, 1}, {-30, -30}, {50, 50});  // above the picture
        scene_parts::picture(claimed, "checkmark");
        slot->SetActive(false);
        view->slotTemplate = slot;
        label(placed("Hint", gift, {0.5f, 0.5f}, {0, -200}, {780, 120}), "Claim your gifts in the golden pass.", 40,
              kInk);
        auto* open = button("PassButton", gift, {0.5f, 0}, {0, 110}, {420, 120}, kButton, "Golden pass", 44);
        open->onClick.Bind(gift, [](GameObject&) {
            UIController::hidePopup("ActivityPopup");
            UIController::showPopup("GoldenPassPopup");
        });
        gift->SetActive(false);
        if (room) room->activityPanels.emplace_back(gift);
    }
}
