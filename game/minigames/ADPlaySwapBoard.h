#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/EventContext.h"
#include "engine/toolkit/GComponent.h"
#include "game/ui/BaseSprite.h"

// The board both swap-three mini-games play: three fixed 3-by-3 puzzles in turn, a piece swiped into
// a neighbouring cell, three equal pieces in a row or a column vanishing, and a line of the puzzle's
// target type moving its story on (StepStory, after 0.5 s); after the third puzzle the end page. The
// two games differ only in their story and in how they open and close. Cells are the view's "Board"
// children "cell0" to "cell8", named after the position they stand on (two cells that trade places
// trade names and data); a cell shows its piece type as the page of its controller "c1".
class ADPlaySwapBoard : public BaseSprite {
public:
    static constexpr int kPuzzles = 3;
    static constexpr int kCells = 9;
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kStorySeconds = 0.5f;
    // A swipe is judged once the finger is this far (root units) from where it went down.
    static constexpr float kSwipeDistance = 3;

    std::vector<std::vector<int>> mapList;
    int GameIndex = 0;
    int oriIndex = 1;
    int tarIndex = 1;
    engine::Ref<engine::GComponent> view;
    std::array<int, kPuzzles> GameData{0, 3, 6};
    bool isBusy = false;
    bool touchBegan = false;
    engine::Vector2 pt1;
    std::vector<engine::Ref<engine::GObject>> mergeList;
    std::vector<engine::Vector2> PosList;

    // The window's close buttons: ends the game and brings the room view back.
    virtual void Destroy();
    // The story step of the current puzzle.
    virtual void StepStory() = 0;
    // The next puzzle, or after the last one the end page.
    void RefreshPanel();
    void SetBoardView();

    void RemoveEvents() override;

protected:
    // The close buttons, the back key and the three layouts, once the window stands.
    void Ready();
    // ADPlayUI shows its hidden view when a board is built; ADPlay2DUI shows the board itself.
    virtual void OnBoardBuilt() {}
    // Called once per target line, after the story step was scheduled.
    virtual void OnTargetLine() {}

private:
    void OnCellTouchBegin(engine::EventContext& context);
    void OnStageTouchMove(engine::EventContext& context);
    void OnStageTouchEnd();
    void DetachStage();
    void DoExchange();
    void CheckMerge();
    void GetMergeList();
    void Collapse();
    engine::GObject* Cell(int position) const;
    static int TypeOf(engine::GObject* cell);
    static void TradePlaces(engine::GObject* a, engine::GObject* b);

    std::map<const engine::GObject*, int> touchListeners_;  // cell -> its touch-begin listener
    int moveListener_ = 0, endListener_ = 0;
    bool storyStarted_ = false;                  // by the current check
    engine::Ref<engine::GObject> exchanged_[2];  // origin, target
};
