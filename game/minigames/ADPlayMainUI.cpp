/*
 * Binds the menu's buttons and the back key; each game has its own open method, and all three
 * finish in opened.
 */
#include "game/minigames/ADPlayMainUI.h"

#include "game/minigames/ADPlay2DUI.h"
#include "game/minigames/ADPlayUI.h"
#include "game/minigames/ADPlayUI3.h"
#include "game/minigames/ADPlayUtils.h"

ADPlayMainUI::ADPlayMainUI() {
    CreateUI("ADPlayUI", "ADPlayMainUI", nullptr, true);
}

void ADPlayMainUI::AddEvents() {
    engine::GComponent* view = mainView.get();
    ADPlayUtils::OnClick(view, "btn2D", [this] { Open2D(); });
    ADPlayUtils::OnClick(view, "btn3D", [this] { Open3D(); });
    ADPlayUtils::OnClick(view, "btn3D2", [this] { Open3D2(); });
    ADPlayUtils::OnClick(view, "cloBtn", [this] { dispose(); });
    ADPlayUtils::BindBackKey(this, [this] { dispose(); });
}

void ADPlayMainUI::RemoveEvents() {
    ADPlayUtils::UnbindBackKey(this);
}

void ADPlayMainUI::Open2D() {
    BaseSprite::Show<ADPlay2DUI>();
    opened();
}

void ADPlayMainUI::Open3D() {
    BaseSprite::Show<ADPlayUI>();
    opened();
}

void ADPlayMainUI::Open3D2() {
    BaseSprite::Show<ADPlayUI3>();
    opened();
}

// The game window is already on show when the menu goes. For the 2D game, the room view is
// switched on again in ADPlaySwapBoard::Destroy.
void ADPlayMainUI::opened() {
    dispose();
    ADPlayUtils::SetRoomViewActive(false);
}
