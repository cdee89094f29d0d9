#pragma once
#include "game/ui/BaseSprite.h"

// The tip a spend of event coins short of the price opens: its close button shuts it, its go button
// leads to the board, where event coins are earned. Open it with BaseSprite::Show<BPEventTips>().
class BPEventTips : public BaseSprite {
public:
    BPEventTips();

private:
    void onCreated();
};
