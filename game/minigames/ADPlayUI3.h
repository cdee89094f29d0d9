#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"
#include "game/minigames/ADPlay_3_2.h"
#include "game/ui/BaseSprite.h"

// The five-by-five drag-merge mini-game: item "ADPlayUI3" of the package "ADPlayUI", over the story
// scene that ADPlay_3_2 loads first. A piece dropped on an empty slot moves there, on a piece of its
// type and stage merges into the next stage, anywhere else on the board swaps; each stage-2 piece is a
// goal that moves the story on, and the second goal brings the end page. Index = row * 5 + column;
// the cells "cell0" to "cell24" keep their names and carry the index they stand for as their data.
class ADPlayUI3 : public BaseSprite {
public:
    static constexpr int kSize = 5;
    static constexpr int kCells = kSize * kSize;
    static constexpr float kSlot = 160;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr int kGoals = 2;
    // How long the story scene may take to come up before the game gives the room back.
    static constexpr float kSceneTimeoutSeconds = 10;

    ADPlayUI3();

    std::vector<int> typeList;
    std::vector<int> stageList;
    std::vector<engine::Vector2> posList;
    std::vector<engine::Ref<engine::GObject>> comList;
    int GameIndex = 0;
    engine::Ref<engine::GObject> oriCom;
    engine::Ref<engine::GComponent> view;
    engine::Ref<ADPlay_3_2> story;
    bool dragStart = false;

    // The slot index nearest to a cell placed at (x, y) on the board; -1 off the board.
    static int GetPosIndex(engine::Vector2 position);

    void Destroy();
    void RemoveEvents() override;

private:
    void WindowReady();
    void SetBoardView();
    void DelayShowView();
    void OnDragStart(engine::EventContext& context);
    void OnDragEnd(engine::EventContext& context);
    void ExchangeValue(int ori, int tar);
    void Settle(engine::GObject* cell, engine::Vector2 to);
    void CheckGoal();
    void RefreshPanel();
    void SceneTimedOut();
    void PlayT0(bool forward);

    int timeout_ = 0;
};
