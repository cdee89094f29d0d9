/*
 * Plays a drag-and-merge board kept in parallel lists indexed by slot: type, stage, position and
 * cell object. The constructor waits for the story scene, WindowReady fills the lists and hooks
 * the drags, and OnDragEnd turns each drop into a return, a move, a merge or a swap. A merge that
 * reaches stage 2 goes through CheckGoal to the story step and then to RefreshPanel, which brings
 * the board back or ends the game. Touch on the board is off while a piece settles or a goal
 * plays.
 */
#include "game/minigames/ADPlayUI3.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Transition.h"
#include "game/minigames/ADPlayUtils.h"
#include "game/ui/PackageParts.h"

namespace {
// Piece types row by row: index 7 is row 1, column 2, and holds type 1. A stage-2 piece uses up
// four pieces of one type, and each type occurs four to six times here, so each can give one goal.
const int kLayout[ADPlayUI3::kCells] = {
    0, 1, 0, 1, 1,  //
    2, 3, 1, 2, 3,  //
    3, 1, 3, 2, 1,  //
    4, 4, 2, 4, 4,  //
    0, 2, 0, 2, 0,
};

// The pointer form of any_cast gives null instead of throwing when the data is not an int; the
// resulting -1 is turned away by OnDragEnd.
int indexOf(const engine::GObject* cell) {
    const int* p = cell ? std::any_cast<int>(&cell->data) : nullptr;
    return p ? *p : -1;
}

}  // namespace

ADPlayUI3::ADPlayUI3() {
    Token alive = aliveToken();
    ADPlay_3_2::LoadScene([this, alive] {
        if (alive.expired() || hasDispose) return;
        clearTimer(timeout_);
        CreateUI(
            "ADPlayUI", "ADPlayUI3", [this](const std::any&) { WindowReady(); }, true);
    });
    timeout_ = doOnce(kSceneTimeoutSeconds, [this](const std::any&) { SceneTimedOut(); });
}

void ADPlayUI3::SceneTimedOut() {
    if (built()) return;
    engine::Log::Error(std::string("the story scene ") + ADPlay_3_2::kScenePath +
                       " did not come up; the game is closed");
    // Also drops the waiting callback, so a scene that comes up late cannot open the window.
    ADPlay_3_2::UnLoadScene();
    dispose();
    ADPlayUtils::SetRoomViewActive(true);
}

// Adding half a slot turns rounding down into rounding to the nearest slot. A cell at (170, 300)
// gives 250 / 160 = 1 and 380 / 160 = 2, so index 1 + 5 * 2 = 11. Each coordinate must lie
// strictly between -80 and 720.
int ADPlayUI3::GetPosIndex(engine::Vector2 p) {
    const float edge = kSlot * kSize, half = kSlot / 2;
    const float y = p.y + half;
    if (y >= edge || y <= 0) return -1;
    const float x = p.x + half;
    if (x <= 0 || x >= edge) return -1;
    return static_cast<int>(std::floor(x / kSlot)) + kSize * static_cast<int>(std::floor(y / kSlot));
}

void ADPlayUI3::WindowReady() {
    engine::GComponent* main = mainView.get();
    if (!main) return;
    story = ADPlay_3_2::Instance();
    main->setVisible(false);
    engine::GObject* board = main->GetChild("Board");
    view = board ? board->asCom() : nullptr;
    typeList.assign(std::begin(kLayout), std::end(kLayout));
    stageList.assign(kCells, 0);
    posList.clear();
    comList.clear();
    for (int i = 0; i < kCells; ++i) {
        posList.push_back({static_cast<float>(i % kSize) * kSlot, static_cast<float>(i / kSize) * kSlot});
        engine::GObject* cell = view ? view->GetChild("cell" + std::to_string(i)) : nullptr;
        // A missing cell still takes its entry as null, which keeps the four lists aligned; users
        // of comList have to test for it.
        comList.emplace_back(cell);
        if (!cell) {
            engine::Log::Error("ADPlayUI3 lacks cell" + std::to_string(i));
            continue;
        }
        cell->setVisible(true);
        cell->setTouchable(true);
        cell->setDraggable(true);
        cell->onClick.Clear();
        cell->data = i;
        cell->onDragStart.Add([this](engine::EventContext& c) { OnDragStart(c); });
        cell->onDragEnd.Add([this](engine::EventContext& c) { OnDragEnd(c); });
        package_parts::setPage(cell, "type", typeList[i]);
        package_parts::setPage(cell, "stage", stageList[i]);
    }
    doOnce(0.5f, [this](const std::any&) { SetBoardView(); });
    ADPlayUtils::OnClick(main, "cloBtn", [this] { Destroy(); });
    ADPlayUtils::OnClick(main, "btn", [this] { Destroy(); });
    ADPlayUtils::BindBackKey(this, [this] { Destroy(); });
}

void ADPlayUI3::PlayT0(bool forward) {
    if (engine::GComponent* main = mainView.get())
        if (engine::Transition* t0 = main->GetTransition("t0")) forward ? t0->Play() : t0->PlayReverse();
}

void ADPlayUI3::SetBoardView() {
    if (engine::GComponent* main = mainView.get()) main->setVisible(true);
    if (view) view->setVisible(false);
    doOnce(2, [this](const std::any&) { DelayShowView(); });
}

void ADPlayUI3::DelayShowView() {
    if (view) view->setVisible(true);
    PlayT0(true);
}

void ADPlayUI3::OnDragStart(engine::EventContext& context) {
    // While one drag runs, a second start must not replace oriCom, which OnDragEnd reads.
    if (dragStart || !context.sender) return;
    dragStart = true;
    oriCom = context.sender;
    if (view) view->AddChild(context.sender);  // over the other pieces while it moves
}

void ADPlayUI3::OnDragEnd(engine::EventContext&) {
    engine::GObject* cell = oriCom.get();
    if (!cell || !view) return;
    dragStart = false;
    const int ori = indexOf(cell);
    const int tar = GetPosIndex(cell->xy());
    if (ori < 0 || ori >= kCells) return;
    // Each path below has to give touch back: Settle when its tween ends, a plain merge at once, a
    // goal in RefreshPanel.
    view->setTouchable(false);
    if (tar == -1 || tar == ori) {
        Settle(cell, posList[ori]);
        return;
    }
    // Stage -1 marks a slot emptied by a merge. Its hidden cell takes over the old slot in the
    // lists and needs no tween, since drops are judged by the lists alone.
    if (stageList[tar] == -1) {
        ExchangeValue(ori, tar);
        Settle(cell, posList[tar]);
        return;
    }
    if (stageList[tar] == stageList[ori] && typeList[tar] == typeList[ori]) {
        cell->setVisible(false);
        stageList[ori] = -1;
        // The stage before the merge decides what follows: two stage-0 pieces give s = 0 and page
        // 1, and play goes on; two stage-1 pieces give s = 1 and page 2, which is a goal.
        const int s = stageList[tar];
        stageList[tar] = s + 1;
        package_parts::setPage(comList[tar].get(), "stage", s + 1);
        if (s != 1)
            view->setTouchable(true);
        else
            doOnce(0.5f, [this](const std::any&) { CheckGoal(); });
        return;
    }
    // Must come before ExchangeValue, after which comList[tar] is the dragged cell itself.
    if (engine::GObject* other = comList[tar].get()) other->TweenMove(posList[ori], kMoveSeconds);
    ExchangeValue(ori, tar);
    Settle(cell, posList[tar]);
}

void ADPlayUI3::Settle(engine::GObject* cell, engine::Vector2 to) {
    cell->TweenMove(to, kMoveSeconds).OnComplete([this] {
        if (view) view->setTouchable(true);
        oriCom = nullptr;
    });
}

// Keeps the rule that the cell in comList[i] carries i as its data. The data is written first,
// while both cells can still be found under their old slots.
void ADPlayUI3::ExchangeValue(int ori, int tar) {
    if (engine::GObject* t = comList[tar].get()) t->data = ori;
    if (engine::GObject* o = comList[ori].get()) o->data = tar;
    std::swap(comList[ori], comList[tar]);
    std::swap(typeList[ori], typeList[tar]);
    std::swap(stageList[ori], stageList[tar]);
}

// Counted from here, the story steps at 0.5 s and RefreshPanel runs at 2 s; the board then returns
// at 4.5 s, or the end page comes at 5.5 s.
void ADPlayUI3::CheckGoal() {
    PlayT0(false);
    doOnce(0.5f, [this](const std::any&) {
        if (story) story->PlayStep();
    });
    doOnce(2, [this](const std::any&) { RefreshPanel(); });
}

void ADPlayUI3::RefreshPanel() {
    ++GameIndex;
    if (view) {
        view->setVisible(false);
        view->setTouchable(true);
    }
    // GameIndex is the number of goals reached: after the first, 1 > 1 fails and the board
    // returns; after the second, 2 > 1 ends the game.
    if (GameIndex > kGoals - 1) {
        doOnce(3.5f, [this](const std::any&) {
            if (engine::GComponent* main = mainView.get())
                if (engine::Controller* c1 = main->GetController("c1")) c1->setSelectedIndex(1);
        });
        return;
    }
    doOnce(2.5f, [this](const std::any&) { DelayShowView(); });
}

void ADPlayUI3::Destroy() {
    ADPlay_3_2::UnLoadScene();
    story = nullptr;
    dispose();
    ADPlayUtils::SetRoomViewActive(true);
}

// The bound close function captures this window, so the binding must not outlive it.
void ADPlayUI3::RemoveEvents() {
    ADPlayUtils::UnbindBackKey(this);
}
