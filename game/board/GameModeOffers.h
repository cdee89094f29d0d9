#pragma once
#include "game/board/GameModeComponent.h"
#include "game/offers/VerticalOffers.h"

// The room screen's column of offer buttons, one per game mode.
class GameModeOffers : public GameModeComponent<VerticalOffers, GameModeData<VerticalOffers>> {
public:
    using Data = GameModeData<VerticalOffers>;
};
