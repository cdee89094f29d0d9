#pragma once
#include "game/ui/BaseSprite.h"

// The mini-game menu: component "ADPlayMainUI" of package "ADPlayUI". "btn2D", "btn3D" and "btn3D2"
// open the 2D and the 3D swap-three games and the five-by-five drag-merge game, each closing the menu
// and hiding the room view for the game's time; "cloBtn" (and the back key) only closes the menu. The
// menu and the games keep the room screen below from taking taps (the modal mask). Open it with
// BaseSprite::Show<ADPlayMainUI>().
class ADPlayMainUI : public BaseSprite {
public:
    ADPlayMainUI();

    void AddEvents() override;
    void RemoveEvents() override;

    void Open2D();
    void Open3D();
    void Open3D2();

private:
    void opened();
};
