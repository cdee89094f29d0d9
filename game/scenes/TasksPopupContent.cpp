#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/core/GameObject.h"
#include "game/progression/BPEventTask.h"
#include "game/progression/TasksPopup.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TaskSlotParts.h"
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
using scene_parts::kInk;

namespace {
constexpr Color kCard{1, 0.97f, 0.88f};
constexpr Color kDailyCard{0.88f, 0.95f, 1};
constexpr Color kEpicCard{0.96f, 0.90f, 1};
constexpr Color kDone{0.30f, 0.70f, 0.35f};
constexpr Color kShow{0.95f, 0.60f, 0.15f};
constexpr Color kEventBg{0.96f, 0.80f, 0.92f};
constexpr float kCardHeight = 226;

GameObject* row(const char* name, GameObject* parent, Vector2 offset, Vector2 size, float spacing) {
    auto* go = placed(name, parent, {0.5f, 0.5f}, offset, size);
    auto* layout = go->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    return go;
}

// A card of the list: its background with the event's look under everything else. The card's
// BPEventTask is what its buttons are bound to, so a copied card's buttons act on the copy.
BPEventTask* card(const char* name, GameObject* group, float width, Color color) {
    auto* go = placed(name, group, {0, 1}, {0, 0}, {width, kCardHeight});
    paint(go, color, false);
    auto* eventBg = stretched("EventBg", go);
    paint(eventBg, kEventBg, false);
    eventBg->SetActive(false);
    auto* look = go->AddComponent<BPEventTask>();
    look->eventBg = eventBg;
    return look;
}

void onTap(engine::Button* b, BPEventTask* row, std::function<void(GameObject*)> act) {
    b->onClick.Bind(row, [act = std::move(act)](BPEventTask& r) { act(r.gameObject()); });
}

// The event's coins a task pays, beside its icon; shown only for event tasks inside the event.
void eventCoins(GameObject* go, Vector2 at) {
    auto* icon = placed("Icon", go, {0.5f, 0.5f}, at, {40, 40});
    paint(icon, {0.90f, 0.45f, 0.75f}, false);
    icon->SetActive(false);
    auto* coins = placed("EventCoinText", go, {0.5f, 0.5f}, {at.x + 50, at.y}, {60, 40});
    label(coins, "", 28, kInk);
    coins->SetActive(false);
}

// A ready mark with its label (a button on a task row).
GameObject* indicator(GameObject* go, Vector2 at, engine::Button** showButton) {
    // the button also reads "Complete" (the event board, the replay rounds), which needs the width
    const Vector2 size{showButton ? 130.0f : 120.0f, 50};
    auto* mark = placed("Indicator", go, {0.5f, 0.5f}, at, size);
    if (showButton) {
        auto* show = button("ShowButton", mark, {0.5f, 0.5f}, {0, 0}, size, kShow, "", 24);
        field(stretched("CountText", show->gameObject()), "Show", 24, {1, 1, 1});
        *showButton = show;
    } else {
        paint(mark, kShow, false);
        label(stretched("Text", mark), "Ready", 28, {1, 1, 1});
    }
    mark->SetActive(false);
    return mark;
}

// A story task's card: what it asks for (a tap on an item points at its source), what it pays, its
// ready mark with the show button, and the done button.
void taskRow(TasksPopup* list, GameObject* group) {
    engine::Ref<TasksPopup> ref = list;
    BPEventTask* look = card("TaskRow", group, 330, kCard);
    GameObject* go = look->gameObject();
    // two lines at most, left of the show button and under the card's top; a longer one is written
    // smaller rather than over the items
    label(placed("TitleText", go, {0.5f, 0.5f}, {-62, 82}, {192, 56}), "", 22, kInk, engine::TextAnchor::MiddleLeft)
        ->bestFit = true;
    auto* items = row("Items", go, {0, 6}, {320, 90}, 10);
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = task_slot_parts::slot(items, "Slot", 88, "CounterBg");
        auto* find = slot->AddComponent<engine::Button>();
        onTap(find, look, [ref](GameObject* r) {
            if (ref) ref->findClick(r);
        });
    }
    auto* rewards = row("Rewards", go, {-85, -78}, {150, 56}, 6);
    for (int i = 0; i < 2; ++i) task_slot_parts::slot(rewards, "Slot", 54, "CounterBg");
    eventCoins(go, {-130, -78});
    auto* done = button("CompleteButton", go, {0.5f, 0.5f}, {90, -78}, {130, 54}, kDone, "Done", 30);
    onTap(done, look, [ref](GameObject* r) {
        if (ref) ref->complete(r);
    });
    engine::Button* show = nullptr;
    indicator(go, {100, 84}, &show);
    onTap(show, look, [ref](GameObject* r) {
        if (ref) ref->show(r);
    });
}

// The daily chain: today's step as a task card, and the chain's five rewards, the paid ones ticked.
void dailyPanel(TasksPopup* list, GameObject* group) {
    engine::Ref<TasksPopup> ref = list;
    BPEventTask* look = card("DailyPanel", group, 360, kDailyCard);
    GameObject* go = look->gameObject();
    label(placed("Caption", go, {0.5f, 0.5f}, {-100, 90}, {150, 36}), "Daily", 26, {0.27f, 0.44f, 0.62f});
    label(placed("TitleText", go, {0.5f, 0.5f}, {0, 56}, {340, 36}), "", 24, kInk);
    auto* items = row("Items", go, {0, -12}, {340, 84}, 10);
    for (int i = 0; i < 3; ++i) task_slot_parts::slot(items, "Slot", 80, "CounterBg");
    auto* steps = row("Rewards", go, {-62, -86}, {230, 44}, 4);
    for (int i = 0; i < 5; ++i) {
        auto* slot = placed("Step", steps, {0.5f, 0.5f}, {0, 0}, {42, 42});
        paint(slot, {1, 1, 1, 0.6f}, false);
        task_slot_parts::shownChip(slot, 42);
        auto* tick = placed("CheckmarkIcon", slot, {0.5f, 0.5f}, {0, 0}, {34, 34});
        paint(tick, {0.25f, 0.75f, 0.30f}, false);
        tick->SetActive(false);
    }
    eventCoins(go, {-150, 90});
    auto* done = button("CompleteButton", go, {0.5f, 0.5f}, {115, -86}, {110, 48}, kDone, "Done", 28);
    done->onClick.Bind(list, [](TasksPopup& l) { l.completeDaily(false); });
    indicator(go, {110, 90}, nullptr);
    go->SetActive(false);
}

// The epic goal: its counter as a bar, its reward, the claim button.
void epicPanel(TasksPopup* list, GameObject* group) {
    BPEventTask* look = card("EpicPanel", group, 330, kEpicCard);
    GameObject* go = look->gameObject();
    label(placed("TitleText", go, {0.5f, 0.5f}, {-40, 84}, {240, 40}), "", 26, kInk, engine::TextAnchor::MiddleLeft);
    label(placed("DescText", go, {0.5f, 0.5f}, {0, 38}, {310, 50}), "", 22, {0.45f, 0.42f, 0.38f});
    auto* sliderGo = placed("Slider", go, {0.5f, 0.5f}, {-40, -18}, {230, 34});
    paint(sliderGo, {0.85f, 0.82f, 0.90f}, false);
    auto* fill = stretched("Fill", sliderGo);  // the bar sets its right edge at the value
    paint(fill, {0.62f, 0.40f, 0.85f}, false);
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    label(stretched("ValueText", sliderGo), "", 24, kInk);
    auto* reward = placed("Reward", go, {0.5f, 0.5f}, {115, -18}, {70, 70});
    paint(reward, {1, 1, 1, 0.6f}, false);
    task_slot_parts::shownChip(reward, 66);
    auto* done = button("CompleteButton", go, {0.5f, 0.5f}, {0, -84}, {160, 48}, kDone, "Claim", 28);
    done->onClick.Bind(list, [](TasksPopup& l) { l.completeEpic(); });
    indicator(go, {100, 84}, nullptr);
    go->SetActive(false);
}
}  // namespace

// The board's task list: a strip of cards under the header of the board screen that does not dim the
// board, scrolled sideways when there are more than fit.
Popup* buildTasksPopup(GameObject* canvas) {
    auto* go = stretched("TasksPopup", canvas);
    auto* p = go->AddComponent<Popup>();
    auto* slide = stretched("Tween", go);  // slides whole; only the strip draws
    p->tween = slide;
    auto* strip = placed("Bg", slide, {0.5f, 1}, {0, -245}, {1060, 246});
    paint(strip, {0.98f, 0.93f, 0.80f, 0.85f});

    auto* view = placed("Scroll", strip, {0.5f, 0.5f}, {0, 0}, {1050, 236});
    paint(view, Color::clear());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    auto* viewport = stretched("Viewport", view);
    paint(viewport, {1, 1, 1, 1});
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = GameObject::Create("Content", viewport);
    auto& ct = content->transform();
    ct.anchorMin = ct.anchorMax = {0, 0.5f};
    ct.pivot = {0, 0.5f};
    ct.sizeDelta = {1050, kCardHeight};
    ct.anchoredPosition = {0, 0};
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 12;
    layout->padding = {6, 6, 5, 5};
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    scroll->content = content;
    scroll->viewport = viewport;

    auto* list = go->AddComponent<TasksPopup>();
    list->tasksGroup = content;
    dailyPanel(list, content);
    epicPanel(list, content);
    taskRow(list, content);
    go->SetActive(false);
    return p;
}
