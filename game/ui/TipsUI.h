#pragma once
#include <string>

#include "game/ui/BaseSprite.h"

// The toast: a line of text that shows through the common package's transition "t0" and then closes
// itself. Taps pass through it. Open it with BaseSprite::Show<TipsUI>(text).
class TipsUI : public BaseSprite {
public:
    explicit TipsUI(std::string desc);

    std::string desc;

private:
    void onCreated();
};
