#include "tests/support/PlayerBot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Ref.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/GameUI.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Furniture.h"
#include "game/progression/Room.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TasksPopup.h"
#include "game/progression/TutorialController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

namespace testing_support {

namespace {

bool shown(const std::string& name) {
    Popup* p = UIController::popups().find(name);
    if (!p) p = UIController::screens().find(name);
    return p && p->gameObject()->activeInHierarchy();
}

// The chips a player sees on the board: open, no bubble, not on their way to a counter.
std::vector<Chip*> boardChips() {
    std::vector<Chip*> out;
    for (const auto& ref : ItemsController::chips())
        if (Chip* c = ref.get())
            if (c->inField() && c->item && c->trash() == 0 && !c->isBubble() && !c->claiming() &&
                c->gameObject()->activeInHierarchy())
                out.push_back(c);
    return out;
}

// From cell to cell, as a finger would: a chip still landing is drawn off its cell.
engine::Vector2 cellCentre(Chip* chip) { return centreOf(*FieldController::cellsList()[chip->cellId()]); }

int countOnBoard(const Item* item) {
    int n = 0;
    for (Chip* c : boardChips())
        if (c->item == item) ++n;
    return n;
}

bool dropsKind(const Item* source, ItemType type) {
    for (const auto& row : source->drops)
        if (row.item && row.item->type == type && row.percent > 0) return true;
    for (const Item* i : source->hardDropChain)
        if (i && i->type == type) return true;
    return false;
}

// The item of that type one level down; none at the bottom of a chain.
Item* previous(const Item* item) {
    if (!item || item->level <= 1) return nullptr;
    for (Item* i : ItemsController::items())
        if (i && i->type == item->type && i->level == item->level - 1) return i;
    return nullptr;
}

// A tutorial hand on screen, wherever it points.
engine::GameObject* shownHand(engine::GameObject* root) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (const auto& child : root->children()) {
        if (!child) continue;
        if (child->name() == "Hand(Clone)" && child->activeInHierarchy() && !child->destroyPending()) return child.get();
        if (engine::GameObject* found = shownHand(child.get())) return found;
    }
    return nullptr;
}

engine::GameObject* popupChild(const std::string& popup, const std::string& path) {
    Popup* p = UIController::popups().find(popup);
    return p ? p->gameObject()->child(path) : nullptr;
}

bool clickable(const engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    auto* b = go->GetComponent<engine::Button>();
    return !b || b->interactable;
}

}  // namespace

bool PlayerBot::handlePopups() {
    // the capsule machine, opened by its hint's hand: the story is played on, so it is closed by its X
    if (engine::GObject* close = childAt(openWindow("ui://Gashapon/Gashapon"), "ui/closeBtn")) {
        tapGObject(app_, close);
        settle(0.8);
        last_ = "closed the capsule machine";
        return true;
    }
    // A popup that opened over another (an offer over the level-up) is seen, and closed, first.
    const auto& all = UIController::instance()->popupsList;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Popup* p = it->get();
        if (!p || !p->gameObject()->activeInHierarchy()) continue;
        const std::string name = p->gameObject()->name();
        if (name == "TasksPopup") continue;
        static const char* const handled[] = {"PrivacyPopup", "VariantsPopup", "RoomCompletePopup", "LevelPopup",
                                              "TaskPopup"};
        if (std::find(std::begin(handled), std::end(handled), name) != std::end(handled)) break;
        if (tapButton(p->gameObject()->child("Tween/Header/CloseButton"), "close " + name)) return true;
        break;
    }
    // A new player is asked first, and agrees.
    if (shown("PrivacyPopup")) return tapButton(popupChild("PrivacyPopup", "Tween/OkButton"), "agree to the privacy terms");
    if (shown("VariantsPopup")) return tapButton(popupChild("VariantsPopup", "Tween/SelectButton"), "select variant");
    // a leaderboard opened by a climb comes up over whatever is open: closed first
    if (shown("LeaderboardPopup"))
        return tapButton(popupChild("LeaderboardPopup", "Tween/Header/CloseButton"), "close the leaderboard");
    if (shown("RoomCompletePopup")) {
        engine::GameObject* next = popupChild("RoomCompletePopup", "Tween/ContinueButton");
        if (next && next->transform().localScale.x >= 0.99f) return tapButton(next, "continue to the next room");
        wait(1);
        last_ = "watched the room complete";
        return true;
    }
    if (shown("LevelPopup")) {
        engine::GameObject* up = popupChild("LevelPopup", "Tween/LevelUpButton");
        if (clickable(up)) return tapButton(up, "level up");
        return tapButton(popupChild("LevelPopup", "Tween/Header/CloseButton"), "close the level popup");
    }
    // the day's tournament invitation: play on
    if (shown("TournamentInfoPopup"))
        return tapButton(popupChild("TournamentInfoPopup", "Tween/PlayButton"), "play on from the tournament invitation");
    if (shown("TaskPopup")) {
        engine::GameObject* deliver = popupChild("TaskPopup", "Tween/CompleteButton");
        if (clickable(deliver)) {
            ++deliveries_;
            return tapButton(deliver, "deliver");
        }
        return tapButton(popupChild("TaskPopup", "Tween/Header/CloseButton"), "close the task popup");
    }
    // Anything else that opened on its own (rewards, offers): close the topmost, which takes the taps.
    const auto& popups = UIController::instance()->popupsList;
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        Popup* p = it->get();
        if (!p || !p->gameObject()->activeInHierarchy()) continue;
        const std::string name = p->gameObject()->name();
        if (name == "TasksPopup") continue;
        if (tapButton(p->gameObject()->child("Tween/Header/CloseButton"), "close " + name)) return true;
    }
    return false;
}

bool PlayerBot::onRoomScreen() {
    // a hint's hand led into the event: the story is played at home
    if (EventController::isEvent())
        if (RoomUI* room = RoomUI::instance(); room && room->_roomButton)
            if (tapButton(room->_roomButton->gameObject(), "home from the event")) return true;
    if (!Room::IsHitEnd())
        for (Task* task : TasksController::activeTasks())
            if (task && task->filled() && task->furniture && task->furniture->taskGO &&
                task->furniture->taskGO->activeInHierarchy())
                return tapButton(task->furniture->taskGO.get(), "the badge of " + task->id);
    RoomUI* room = RoomUI::instance();
    if (room && room->_playButton) return tapButton(room->_playButton->gameObject(), "play");
    return false;
}

bool PlayerBot::deliverFromBoard() {
    TasksPopup* list = TasksPopup::instance();
    if (!list || !list->tasksGroup || !shown("TasksPopup")) return false;
    engine::GameObject* group = list->tasksGroup.get();
    // the daily chain and the epic goal pay when they are ready
    for (std::size_t panel = 0; panel < 2 && panel < group->childCount(); ++panel) {
        engine::GameObject* done = group->children()[panel]->child("CompleteButton");
        engine::GameObject* ready = group->children()[panel]->child("Indicator");
        if (clickable(done) && ready && ready->activeInHierarchy())
            return tapButton(done, panel == 0 ? "the daily task" : "the epic goal");
    }
    for (std::size_t i = static_cast<std::size_t>(list->offset); i < group->childCount(); ++i) {
        engine::GameObject* row = group->children()[i].get();
        if (!row->activeInHierarchy()) continue;
        engine::GameObject* show = row->child("Indicator/ShowButton");
        if (clickable(show)) {
            if (Room::IsHitEnd()) ++deliveries_;
            return tapButton(show, "show a ready task");
        }
    }
    return false;
}

bool PlayerBot::onBoardScreen() {
    if (EventController::isEvent())
        if (tapButton(UIController::instance()->canvasUI->gameObject()->child("GameUI/Bottom/HomeButton"),
                      "home from the event's board"))
            return true;
    if (deliverFromBoard()) return true;
    if (produce()) return true;
    if (makeRoom()) return true;
    if (waitForEnergy()) return true;
    wait(60);  // the sources recharge
    last_ = "waited for the sources";
    return true;
}

bool PlayerBot::playUntil(const std::function<bool()>& done, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        if (!step()) {
            if (++idle_ > 40) return done();
        } else {
            idle_ = 0;
        }
    }
    return done();
}

bool PlayerBot::step() {
    ++steps_;
    const bool acted = decide();
    // BOT_TRACE=1 prints every decision, for finding where a run got stuck
    static const bool trace = std::getenv("BOT_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "bot %d: %s\n", steps_, last_.c_str());
    return acted;
}

bool PlayerBot::followTutorial() {
    TutorialController* tutorial = TutorialController::instance();
    if (!tutorial) return false;
    // a hint's hand over the dimmed screen: only what it points at takes a tap
    engine::GameObject* overlay = tutorial->tutorialOverlay.get();
    if (TutorialController::ShowHandSeparate() && overlay && overlay->activeInHierarchy())
        if (engine::GameObject* hand = shownHand(UIController::instance()->canvasUI->gameObject()))
            if (tapButton(hand->parent(), "what the hint's hand points at")) return true;
    if (TutorialController::isFinish()) return false;
    const int index = TutorialController::currentStep();
    if (TutorialController::isShowing() && index >= 0 && index < static_cast<int>(tutorial->steps.size())) {
        const TutorialStep& step = tutorial->steps[static_cast<std::size_t>(index)];
        Popup* popup = tutorial->tutorialPopup.get();
        if (popup && popup->gameObject()->activeInHierarchy())
            return tapButton(popup->gameObject(), "on through the tutorial's " + step.id);
        engine::GameObject* hand = tutorial->tutorialArrowGO();
        engine::GameObject* target = hand ? hand->parent() : nullptr;
        switch (step.type) {
            case TutorialStepType::Click:
                if (tapButton(target, "what the tutorial's hand points at in " + step.id)) return true;
                break;
            case TutorialStepType::Merge:
                if (Chip* first = FieldController::hintChip1(); first && FieldController::hintChip2()) {
                    dragChip(first, FieldController::hintChip2());
                    ++merges_;
                    last_ = "merged as the tutorial's hand shows";
                    return true;
                }
                break;
            case TutorialStepType::ClickSource:
                if (Chip* source = target ? target->GetComponent<Chip>() : nullptr) {
                    tap(app_, cellCentre(source));
                    settle(0.4);
                    ++drops_;
                    last_ = "tapped the source the tutorial's hand shows";
                    return true;
                }
                break;
            case TutorialStepType::Popup: break;
        }
    }
    // between its steps: what came up meanwhile is answered, else its next step is waited for
    if (handlePopups()) return true;
    wait(0.5);
    last_ = "waited for the tutorial's next step";
    return true;
}

bool PlayerBot::decide() {
    if (followTutorial()) return true;
    if (handlePopups()) return true;
    if (shown("RoomUI")) return onRoomScreen();
    if (shown("GameUI")) return onBoardScreen();
    wait(0.5);
    last_ = "waited for a screen";
    return false;
}

// A point of the object that nothing of the screen covers (a button beside the room may lie over part
// of a badge), its centre when none is found.
static engine::Vector2 visiblePoint(const engine::GameObject* go) {
    const engine::Rect r = go->transform().worldRect();
    auto* events = engine::EventSystem::current();
    if (!events) return r.center();
    for (float fy : {0.5f, 0.2f, 0.8f})
        for (float fx : {0.5f, 0.2f, 0.8f}) {
            const engine::Vector2 p{r.x + r.width * fx, r.y + r.height * fy};
            const auto hits = events->RaycastAll(p);
            if (hits.empty() || !hits.front().gameObject) return p;
            for (const engine::GameObject* o = hits.front().gameObject.get(); o; o = o->parent())
                if (o == go) return p;
        }
    return r.center();
}

bool PlayerBot::tapButton(const engine::GameObject* go, const std::string& what) {
    if (!go || !go->activeInHierarchy()) return false;
    if (auto* b = go->GetComponent<engine::Button>(); b && !b->interactable) return false;
    tap(app_, visiblePoint(go));
    settle(0.8);  // popups slide
    last_ = "tapped " + what;
    return true;
}

// A player waiting puts the phone down: long waits run as slow frames, which the clocks, timers and
// tweens follow, so an hour of waiting does not cost 216 000 frames of the whole scene.
void PlayerBot::wait(double seconds) {
    waited_ += seconds;
    if (seconds <= 2) {
        settle(seconds);
        return;
    }
    for (double left = seconds; left > 0; left -= 0.5) app_.frame(std::min(0.5, left));
}

// The short pause after an action, for slides, flights and landings to end, at ten frames a second.
void PlayerBot::settle(double seconds) {
    for (double left = seconds; left > 1e-9; left -= 0.1) app_.frame(std::min(0.1, left));
}


void PlayerBot::dragChip(Chip* from, Chip* onto) {
    drag(app_, cellCentre(from), cellCentre(onto), 10);
    settle(0.3);
}

void PlayerBot::dragChipToCell(Chip* from, int cell) {
    drag(app_, centreOf(*from->gameObject()), centreOf(*FieldController::cellsList()[cell]), 6);
    app_.runFrames(2);
}

std::vector<std::pair<Item*, int>> PlayerBot::shortfall() const {
    std::map<Item*, int> need;
    std::vector<Item*> order;
    for (Task* task : TasksController::activeTasks()) {
        if (!task || !task->active()) continue;
        for (const ItemCount& row : task->itemsCount) {
            if (!row.item) continue;
            if (!need.count(row.item)) order.push_back(row.item);
            need[row.item] += row.count;
        }
    }
    std::vector<std::pair<Item*, int>> out;
    for (Item* item : order) {
        const int missing = need[item] - countOnBoard(item);
        if (missing > 0) out.emplace_back(item, missing);
    }
    return out;
}

bool PlayerBot::produce() {
    const auto missing = shortfall();
    std::vector<Chip*> chips = boardChips();
    // Which items are wanted as they are, so no merge eats them.
    std::map<const Item*, int> keep;
    for (Task* task : TasksController::activeTasks())
        if (task)
            for (const ItemCount& row : task->itemsCount)
                if (row.item) keep[row.item] += row.count;

    for (const auto& [target, count] : missing) {
        (void)count;
        // Walk down the chain to the highest level that has a pair to merge.
        for (const Item* want = target; want; want = previous(want)) {
            const Item* below = previous(want);
            if (!below) break;
            std::vector<Chip*> pair;
            for (Chip* c : chips)
                if (c->item == below && !c->item->isSource) pair.push_back(c);
            const int spare = static_cast<int>(pair.size()) - (below == target ? 0 : keep[below]);
            if (pair.size() >= 2 && spare >= 2) {
                dragChip(pair[0], pair[1]);
                ++merges_;
                last_ = "merged two " + below->id;
                return true;
            }
        }
        // Nothing to merge up: a source of that kind drops one.
        for (Chip* c : chips) {
            if (!c->item->isSource || !dropsKind(c->item, target->type) || !c->dropAvailable()) continue;
            // a chest drops only once it is opened, which takes its time
            if (c->item->isChest() && c->lastDropTime() == engine::DateTime::MinValue) continue;
            if (c->item->isEnergySpending && Currency::GetValue(ItemType::Energy) <= 0) continue;
            if (FieldController::firstFreeCellId() == -1) return makeRoom();
            const std::string id = c->item->id;  // a source may go after its last drop
            if (Chip::instance() != c) tap(app_, cellCentre(c));
            tap(app_, cellCentre(c));
            settle(0.4);  // the drop lands
            ++drops_;
            last_ = "tapped the source " + id;
            return true;
        }
    }
    return false;
}

bool PlayerBot::makeRoom() {
    std::vector<Chip*> chips = boardChips();
    // Collect what goes to a counter: a selected consumable is claimed by a tap.
    for (Chip* c : chips)
        if (c->item->consumable()) {
            const std::string id = c->item->id;  // the chip is gone once it lands
            if (Chip::instance() != c) tap(app_, cellCentre(c));
            tap(app_, cellCentre(c));
            settle(Chip::kClaimSeconds + 0.2);
            last_ = "collected " + id;
            return true;
        }
    std::map<const Item*, int> keep;
    for (Task* task : TasksController::activeTasks())
        if (task)
            for (const ItemCount& row : task->itemsCount)
                if (row.item) keep[row.item] += row.count;
    // Any pair of spare equal chips merges into one.
    std::map<const Item*, std::vector<Chip*>> same;
    for (Chip* c : chips)
        if (!c->item->isSource && c->item->next()) same[c->item].push_back(c);
    for (auto& [item, list] : same)
        if (static_cast<int>(list.size()) - keep[item] >= 2) {
            last_ = "merged spare " + item->id;
            dragChip(list[0], list[1]);
            ++merges_;
            return true;
        }
    // Sell what no task asks for, the kinds no task needs first.
    std::map<ItemType, bool> neededKind;
    for (const auto& [item, n] : keep) neededKind[item->type] = n > 0;
    // the lower levels of a wanted item are its makings
    std::map<ItemType, int> wantedLevel;
    for (const auto& [item, n] : keep)
        if (n > 0) wantedLevel[item->type] = std::max(wantedLevel[item->type], item->level);
    Chip* sell = nullptr;
    for (Chip* c : chips) {
        if (c->item->isSource || c->item->isChest() || keep[c->item] > 0) continue;
        if (wantedLevel.count(c->item->type) && c->item->level <= wantedLevel[c->item->type]) continue;
        if (!sell || (neededKind[sell->item->type] && !neededKind[c->item->type])) sell = c;
    }
    GameUI* bar = GameUI::instance();
    if (!sell || !bar || !bar->costButton) return false;
    last_ = "sold " + sell->item->id;
    if (Chip::instance() != sell) tap(app_, cellCentre(sell));
    app_.runFrames(1);
    if (!bar->costButton->activeInHierarchy()) return false;
    tapObject(app_, bar->costButton.get());
    settle(0.3);
    return true;
}

bool PlayerBot::waitForEnergy() {
    if (Currency::GetValue(ItemType::Energy) > 0) return false;
    wait(120);
    last_ = "waited for energy";
    return true;
}

}  // namespace testing_support
