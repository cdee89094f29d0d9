/*
 * Runs a three-by-three board where swapping two neighbours to complete a row or column of one
 * type clears it. A touch on a cell starts listening to the stage, a long enough swipe leads to
 * DoExchange, and CheckMerge then collapses the lines found or moves the pair back. A cleared line
 * of the puzzle's target type leads to StepStory, and RefreshPanel later sets up the next board.
 * Whenever the board is at rest, a cell's name and data must match its place, because the lookup
 * and the swipe rely on them.
 */
#include "game/minigames/ADPlaySwapBoard.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/Transition.h"
#include "game/core/Debuger.h"
#include "game/minigames/ADPlayUtils.h"

namespace {
// One layout per puzzle, read row by row: three types with three cells each, and no line complete
// at the start. In the first, swapping cells 6 and 7 puts type 0 in cells 0, 3 and 6, which is the
// left column.
const std::vector<std::vector<int>> kLayouts = {
    {0, 1, 1, 0, 2, 2, 1, 0, 2},
    {4, 3, 3, 3, 5, 4, 5, 5, 4},
    {7, 7, 6, 8, 8, 6, 8, 6, 7},
};

// The pointer form of any_cast gives null for data that is empty or not an int, so such a cell
// reads as -1 instead of throwing.
int positionOf(const engine::GObject* cell) {
    const int* p = cell ? std::any_cast<int>(&cell->data) : nullptr;
    return p ? *p : -1;
}
}  // namespace

void ADPlaySwapBoard::Ready() {
    engine::GComponent* main = mainView.get();
    ADPlayUtils::OnClick(main, "cloBtn", [this] { Destroy(); });
    ADPlayUtils::OnClick(main, "btn", [this] { Destroy(); });
    ADPlayUtils::BindBackKey(this, [this] { Destroy(); });
    mapList = kLayouts;
}

void ADPlaySwapBoard::Destroy() {
    dispose();
    ADPlayUtils::SetRoomViewActive(true);
}

// The stage is shared and its listeners capture this object, so they must not stay attached after
// the window.
void ADPlaySwapBoard::RemoveEvents() {
    DetachStage();
    ADPlayUtils::UnbindBackKey(this);
}

// The lookup goes by name, so after TradePlaces the same number finds the cell that now stands
// there.
engine::GObject* ADPlaySwapBoard::Cell(int position) const {
    engine::GComponent* board = view.get();
    return board ? board->GetChild("cell" + std::to_string(position)) : nullptr;
}

int ADPlaySwapBoard::TypeOf(engine::GObject* cell) {
    engine::GComponent* com = cell ? cell->asCom() : nullptr;
    engine::Controller* c1 = com ? com->GetController("c1") : nullptr;
    return c1 ? c1->selectedIndex() : -1;
}

void ADPlaySwapBoard::SetBoardView() {
    Debuger::Log("刷新盘面");
    engine::GComponent* main = mainView.get();
    if (!main) return;
    OnBoardBuilt();
    if (engine::Transition* t0 = main->GetTransition("t0")) t0->Play();
    engine::GObject* board = main->GetChild("Board");
    view = board ? board->asCom() : nullptr;
    if (!view) {
        engine::Log::Error("mini-game window lacks Board");
        return;
    }
    if (GameIndex < 0 || GameIndex >= static_cast<int>(mapList.size())) return;
    for (int p = 0; p < kCells; ++p) {
        engine::GObject* cell = Cell(p);
        if (!cell) {
            engine::Log::Error("mini-game board lacks cell" + std::to_string(p));
            continue;
        }
        cell->setVisible(true);
        cell->setTouchable(true);
        cell->onClick.Clear();
        cell->data = p;
        // The same nine cells serve each board, so a cell gets its listener only the first time;
        // adding it again would handle one touch twice.
        if (!touchListeners_.count(cell))
            touchListeners_[cell] =
                cell->onTouchBegin.Add([this](engine::EventContext& c) { OnCellTouchBegin(c); });
        if (engine::GComponent* com = cell->asCom())
            if (engine::Controller* c1 = com->GetController("c1"))
                c1->setSelectedIndex(mapList[GameIndex][p]);
    }
}

void ADPlaySwapBoard::OnCellTouchBegin(engine::EventContext& context) {
    if (isBusy || !context.sender) return;
    touchBegan = true;
    oriIndex = positionOf(context.sender);
    pt1 = engine::GRoot::inst().GlobalToLocal(context.inputPosition);
    // If another touch is still being followed, its listeners are replaced rather than added to.
    DetachStage();
    auto& stage = engine::Stage::inst();
    moveListener_ = stage.onTouchMove.Add([this](engine::EventContext& c) { OnStageTouchMove(c); });
    endListener_ = stage.onTouchEnd.Add([this] { OnStageTouchEnd(); });
}

// The differences run from the current point back to the start, so a positive dx is a swipe left.
// A sideways move must stay in its row: right from 5 gives 6, and 6 / 3 = 2 differs from 5 / 3 =
// 1. The t >= 0 test is needed too, because left from 0 gives -1, and -1 / 3 is also 0. A refused
// direction leaves the touch running, so the player can still swipe another way.
void ADPlaySwapBoard::OnStageTouchMove(engine::EventContext& context) {
    if (!touchBegan) return;
    engine::Vector2 cur = engine::GRoot::inst().GlobalToLocal(context.inputPosition);
    if (engine::Vector2::Distance(pt1, cur) <= kSwipeDistance) return;
    const float dx = pt1.x - cur.x, dy = pt1.y - cur.y;
    int target = -1;
    if (std::fabs(dx) > std::fabs(dy)) {
        int t = dx > 0 ? oriIndex - 1 : oriIndex + 1;
        if (t >= 0 && t < kCells && t / 3 == oriIndex / 3) target = t;
    } else {
        int t = dy > 0 ? oriIndex - 3 : oriIndex + 3;
        if (t >= 0 && t < kCells) target = t;
    }
    if (target < 0) return;
    tarIndex = target;
    DoExchange();
}

void ADPlaySwapBoard::OnStageTouchEnd() {
    touchBegan = false;
    DetachStage();
}

void ADPlaySwapBoard::DetachStage() {
    if (!moveListener_ && !endListener_) return;
    auto& stage = engine::Stage::inst();
    stage.onTouchMove.Remove(moveListener_);
    stage.onTouchEnd.Remove(endListener_);
    moveListener_ = endListener_ = 0;
}

// isBusy keeps new touches out while the swap is settled. Both moves last equally long, so the end
// of the second stands for both.
void ADPlaySwapBoard::DoExchange() {
    isBusy = true;
    touchBegan = false;
    DetachStage();
    engine::GObject* origin = Cell(oriIndex);
    engine::GObject* target = Cell(tarIndex);
    engine::GComponent* board = view.get();
    if (!origin || !target || !board) {
        isBusy = false;
        return;
    }
    exchanged_[0] = origin;
    exchanged_[1] = target;
    board->AddChild(origin);  // drawn over the rest while it moves
    const engine::Vector2 from = origin->xy(), to = target->xy();
    origin->TweenMove(to, kMoveSeconds);
    target->TweenMove(from, kMoveSeconds).OnComplete([this] { CheckMerge(); });
}

// Cell searches by name and the touch handler reads data, so the two must change hands together.
void ADPlaySwapBoard::TradePlaces(engine::GObject* a, engine::GObject* b) {
    std::swap(a->name, b->name);
    std::swap(a->data, b->data);
}

// The trade comes before the search, since GetMergeList finds cells by name. With no line the pair
// slides back and is traded a second time, which restores the old numbering.
void ADPlaySwapBoard::CheckMerge() {
    engine::GObject* a = exchanged_[0].get();
    engine::GObject* b = exchanged_[1].get();
    if (!a || !b) return;
    TradePlaces(a, b);
    GetMergeList();
    if (mergeList.empty()) {
        const engine::Vector2 aAt = a->xy(), bAt = b->xy();
        a->TweenMove(bAt, kMoveSeconds);
        b->TweenMove(aAt, kMoveSeconds).OnComplete([this] {
            isBusy = false;
            if (engine::GObject* x = exchanged_[0].get())
                if (engine::GObject* y = exchanged_[1].get()) TradePlaces(x, y);
        });
        return;
    }
    // Two lines made by one swap call Collapse once each; this flag lets the story start only
    // once.
    storyStarted_ = false;
    for (std::size_t line = 0; line + 2 < mergeList.size(); line += 3) {
        engine::GObject* first = mergeList[line].get();
        engine::GObject* second = mergeList[line + 1].get();
        engine::GObject* third = mergeList[line + 2].get();
        if (!first || !second || !third) continue;
        second->TweenMove(first->xy(), kMoveSeconds);
        third->TweenMove(first->xy(), kMoveSeconds).OnComplete([this] { Collapse(); });
    }
}

// Fills both lists in step, three entries per line, columns before rows. Positions are noted while
// the cells stand still, so Collapse can put them back after they have slid together. A cell where
// a row and a column cross is listed twice with the same position. A hidden cell rules out its
// line.
void ADPlaySwapBoard::GetMergeList() {
    mergeList.clear();
    PosList.clear();
    auto line = [&](int p0, int p1, int p2) {
        engine::GObject* cells[3] = {Cell(p0), Cell(p1), Cell(p2)};
        for (engine::GObject* c : cells)
            if (!c || !c->visible()) return;
        const int type = TypeOf(cells[0]);
        if (TypeOf(cells[1]) != type || TypeOf(cells[2]) != type) return;
        for (engine::GObject* c : cells) {
            mergeList.emplace_back(c);
            PosList.push_back(c->xy());
        }
    };
    for (int i = 0; i < 3; ++i) line(i, i + 3, i + 6);
    for (int k = 0; k < kCells; k += 3) line(k, k + 1, k + 2);
}

// Cells are hidden and returned to their own places, ready for SetBoardView to show them again. A
// line of another type than the target only disappears, and GameIndex stays as it is. The range
// tests stand before the GameData read they protect.
void ADPlaySwapBoard::Collapse() {
    for (std::size_t i = 0; i < mergeList.size(); ++i) {
        engine::GObject* cell = mergeList[i].get();
        if (!cell) continue;
        cell->setVisible(false);
        cell->setTouchable(false);
        cell->setXY(PosList[i]);
        if (storyStarted_ || GameIndex < 0 || GameIndex >= kPuzzles || TypeOf(cell) != GameData[GameIndex])
            continue;
        storyStarted_ = true;
        if (engine::GComponent* main = mainView.get())
            if (engine::Transition* t0 = main->GetTransition("t0")) t0->PlayReverse();
        doOnce(kStorySeconds, [this](const std::any&) { StepStory(); });
        OnTargetLine();
    }
    isBusy = false;
}

// After the last puzzle, the window's c1 controller turns to page 1 and no further board is set
// up.
void ADPlaySwapBoard::RefreshPanel() {
    ++GameIndex;
    if (GameIndex > kPuzzles - 1) {
        if (engine::GComponent* main = mainView.get())
            if (engine::Controller* c1 = main->GetController("c1")) c1->setSelectedIndex(1);
        return;
    }
    SetBoardView();
}
