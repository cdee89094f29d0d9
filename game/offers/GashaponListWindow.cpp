/*
 * Does the set-up that list windows share, and needs the window's main view to exist already.
 */
#include "game/offers/GashaponListWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "game/minigames/ADPlayUtils.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/PackageParts.h"

namespace gashapon_list_window {

engine::GList* open(BaseSprite& window, const char* what, std::function<void(int, engine::GObject*)> renderer,
                    int count) {
    engine::GObject* ui = window.mainView ? window.mainView->GetChild("ui") : nullptr;
    BaseSprite* self = &window;
    // Closing is wired before the list is looked up, so a window without a list can still be
    // closed. The window's own dispose has to unbind the back key.
    if (engine::GObject* close = package_parts::childOf(ui, "closeBtn")) close->onClick.Add([self] { self->dispose(); });
    ADPlayUtils::BindBackKey(self, [self] { self->dispose(); });
    engine::GObject* found = package_parts::childOf(ui, "list");
    engine::GList* list = found ? found->asList() : nullptr;
    if (!list) {
        engine::Log::Error(std::string("the ") + what + " window has no list");
        return nullptr;
    }
    // The renderer goes in before the count, because setting the count is what fills the cells.
    list->itemRenderer = std::move(renderer);
    list->setNumItems(count);
    return list;
}

}  // namespace gashapon_list_window
