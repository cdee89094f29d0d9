#pragma once
#include "engine/core/GameObject.h"
#include "game/board/GameModeComponent.h"

// A plain container object per game mode.
class GameModeContainer : public GameModeComponent<engine::GameObject, GameModeData<engine::GameObject>> {
public:
    using Data = GameModeData<engine::GameObject>;
};
