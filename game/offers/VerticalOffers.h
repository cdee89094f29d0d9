#pragma once
#include "engine/core/Behaviour.h"

// The room screen's column of offer buttons. The buttons come with the offers' screens; the board's
// per-mode component shows the column of the current game mode.
class VerticalOffers : public engine::Behaviour {};
