#pragma once
#include <functional>

#include "game/ui/BaseSprite.h"

// The window of won coins and gems (the collection book's claim-all), or in its streamer-code variant
// ("RewardUI2") a plain notice of the gift. It grants nothing itself: the opener's action runs once
// when the window closes, whether by the tap on its mask or by any other disposal. Open it with
// BaseSprite::Show<RewardUI>(coins, gems, action, isDouyin).
class RewardUI : public BaseSprite {
public:
    RewardUI(int coinNum, int gemNum, std::function<void()> callback, bool isDouyin = false);

    // Runs the opener's action (once), then closes the window.
    void HideUI();
    void dispose() override;

private:
    void onCreated();
    void runCallback();

    int _coinNum = 0;
    int _gemNum = 0;
    std::function<void()> _callback;
    bool _isDouyin = false;
};
