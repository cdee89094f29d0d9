#include "game/board/ItemExtensions.h"

#include "game/ui/InfoPopup.h"
#include "game/ui/Window.h"

void ItemExtensions::ShowInfo(Item* item) {
    if (!item) return;
    Window<Item*, InfoPopup>::Instance().Show(item);
}
