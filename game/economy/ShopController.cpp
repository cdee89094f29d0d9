#include "game/economy/ShopController.h"

#include "engine/canvas/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "game/liveops/EventController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

void ShopController::showShop(const std::string& where) {
    const char* name = EventController::isEvent() ? "ShopEventPopup" : "ShopPopup";
    UIController::showPopup(name);
    Popup* shop = UIController::popups().find(name);
    if (!shop || !shop->tween) return;
    engine::GameObject* view = shop->tween->child("Scroll View");
    auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
    engine::GameObject* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    engine::GameObject* section = where.empty() ? nullptr : content->child(where + "Content");
    // The content hangs from its top: a section shows at the top once the content rises by its depth.
    float y = 0;
    if (section) {
        const auto& st = section->transform();
        y = -st.anchoredPosition.y - st.sizeDelta.y * (1 - st.pivot.y);
    }
    content->transform().anchoredPosition.y = y < 0 ? 0 : y;
}
