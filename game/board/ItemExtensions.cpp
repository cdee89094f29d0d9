/*
 * Fills the item's count into translated texts and opens its information popup.
 */
#include "game/board/ItemExtensions.h"

#include "game/board/Item.h"
#include "game/core/L.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/Window.h"

std::string ItemExtensions::Describe(const std::string& key, const Item* item) {
    std::string text = L::s(key);
    const std::string count = item ? std::to_string(item->count) : "";
    // The search resumes behind the inserted count: "XX/XX" with count 5 becomes "5/5". Without an
    // item the marks are removed.
    for (std::size_t at = text.find("XX"); at != std::string::npos; at = text.find("XX", at + count.size()))
        text.replace(at, 2, count);
    return text;
}

void ItemExtensions::ShowInfo(Item* item) {
    if (!item) return;
    Window<Item*, InfoPopup>::Instance().Show(item);
}
