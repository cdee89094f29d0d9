#pragma once
#include <vector>

#include "game/ui/BaseSprite.h"

// The mini-game menu: component "ADPlayMainUI" of package "ADPlayUI", without the modal mask. Its
// close button closes it; the buttons of the three mini-games ("game1" to "game3") are logged until
// the mini-games come in. Open it with BaseSprite::Show<ADPlayMainUI>().
class ADPlayMainUI : public BaseSprite {
public:
    static constexpr int kGameCount = 3;

    ADPlayMainUI();

    void AddEvents() override;
    void RemoveEvents() override;

private:
    void closeClick();
    void gameClick(int game);

    struct Listener {
        engine::Ref<engine::GObject> button;
        int id = 0;
    };
    std::vector<Listener> listeners_;
};
