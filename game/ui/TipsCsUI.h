#pragma once
#include <string>

#include "game/ui/BaseSprite.h"

// The toast of the common package that stays touchable: taps on it stop there. Open it with
// BaseSprite::Show<TipsCsUI>(text).
class TipsCsUI : public BaseSprite {
public:
    explicit TipsCsUI(std::string desc);

    std::string desc;

private:
    void onCreated();
};
