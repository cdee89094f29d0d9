/*
 * Gives the shop's products common ways to open the shop, spend currency, watch an ad and show a
 * reward. A spend that the balance does not cover turns into a message and the shop opened at the
 * matching section. Opening starts a coroutine on the popup, which measures the list a frame later
 * and scrolls it. Ad rewards are handed over as callbacks and run only after the video.
 */
#include "game/economy/ShopController.h"

#include <algorithm>

#include "engine/canvas/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioController.h"
#include "game/core/JSManager.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/services/AdController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/UIController.h"

namespace {

constexpr float kScrollSeconds = 0.5f;

engine::GameObject* scrollContent(Popup* shop) {
    // Any missing link on the way down gives null, which showShop takes as nothing to scroll.
    engine::GameObject* view = shop && shop->tween ? shop->tween->child("Scroll View") : nullptr;
    auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
    return scroll ? scroll->content.get() : nullptr;
}

// The content hangs from its top: a section shows at the top once the content rises by its depth, or
// as far as the content goes, so that the scroll does not spring back from beyond its end.
float sectionTop(engine::GameObject* content, const std::string& where) {
    engine::GameObject* section = where.empty() ? nullptr : content->child(where + "Content");
    if (!section) return 0;
    const auto& st = section->transform();
    // Depth of the section's top edge below the content's top. With y -300, height 200 and pivot
    // 0.5 it is 300 - 100 = 200.
    float y = -st.anchoredPosition.y - st.sizeDelta.y * (1 - st.pivot.y);
    const engine::Rect own = content->transform().worldRect();
    const float height = content->transform().sizeDelta.y;
    if (content->parent() && own.height > 0 && height > 0) {
        // World heights are turned back into the content's own units. A content of height 1200
        // that measures 600 in the world has scale 0.5; in a 300 high parent it can rise (600 -
        // 300) / 0.5 = 600.
        const float scale = own.height / height;
        const float end = (own.height - content->parent()->transform().worldRect().height) / scale;
        y = std::min(y, end);
    }
    // A content shorter than its parent makes the end negative; zero keeps it at the top.
    return std::max(0.0f, y);
}

// The name is taken by value because the coroutine outlives the caller's string.
engine::Routine scrollLater(engine::GameObject* content, std::string where) {
    co_await engine::NextFrame{};
    engine::Tween::AnchorPosY(content, sectionTop(content, where), kScrollSeconds);
}

}  // namespace

void ShopController::showShop(const std::string& where) {
    const char* name = EventController::isEvent() ? "ShopEventPopup" : "ShopPopup";
    Popup* shop = UIController::popups().find(name);
    if (shop && !shop->gameObject()->activeSelf()) UIController::showPopup(name);
    engine::GameObject* content = scrollContent(shop);
    // A missing popup has no content either, so the first test also guards the use of shop after
    // it.
    if (!content || !shop->gameObject()->activeInHierarchy()) return;
    shop->StartCoroutine(scrollLater(content, where));
}

void ShopController::notEnough(ItemType currency) {
    // Every currency other than gems is treated as coins, in the message and in the section.
    const bool gems = currency == ItemType::Gem;
    JSManager::OpenModel("TipsUI", gems ? "Not enough gems" : "Not enough coins");
    showShop(gems ? "Gems" : "Coins");
}

bool ShopController::spend(ItemType currency, int price, const std::string& src, const Item* item) {
    // A balance equal to the price is enough.
    if (Currency::GetValue(currency) < price) {
        notEnough(currency);
        return false;
    }
    return Currency::Spend(currency, price, src, item);
}

void ShopController::watchAd(const std::string& placement, std::function<void()> reward) {
    // the video that plays already holds its reward: a second tap must not swap it for this one
    if (AdController::playing()) return;
    // The reward is stored before the video starts, so it is in place when the video ends.
    AdController::giveReward() = std::move(reward);
    AdController::ShowRewarded(placement);
}

void ShopController::showAdEnergy10(engine::GameObject* tr) {
    // The callback runs after the video, so the slot is held through a Ref and tested again there.
    engine::Ref<engine::GameObject> slot = tr;
    watchAd("add_energy_mfzs", [slot] {
        showReward(slot ? slot->child("Icon") : nullptr, 10);
        Currency::AddEnergy(10, "ShopEnergy10", false);  // the story board's, also inside the event
        if (EventController::isEvent())
            SDKManager::SendSelfEventTj({{"energy_video", "1"}});
        else
            engine::PublisherSdk::current().sendCustomEvent("self_shop", {{"video_energy", "ShopEnergy10"}});
        purchaseSound();
    });
}

void ShopController::layoutSections(engine::GameObject* content) {
    if (!content) return;
    constexpr float kGap = 20;
    // y is the top edge of the next section. Heights 100 and 200 get tops at -20 and -140, and y
    // ends at -360, so the list becomes 360 high with a gap at both ends.
    float y = -kGap;
    for (const auto& child : content->children()) {
        if (!child->activeSelf()) continue;
        auto& t = child->transform();
        t.anchoredPosition.y = y - t.sizeDelta.y * (1 - t.pivot.y);
        y -= t.sizeDelta.y + kGap;
    }
    content->transform().sizeDelta.y = -y;
}

void ShopController::showReward(engine::GameObject* icon, int count) {
    // The popup's content lives in shared static values, so all of them are set before it opens;
    // the empty ones clear what an earlier reward left.
    RewardPopup::iconGO() = icon;
    RewardPopup::icon() = "";
    RewardPopup::count() = count;
    RewardPopup::title() = "";
    UIController::showPopup("RewardPopup");
}

void ShopController::purchaseSound() {
    if (auto* audio = AudioController::instance()) AudioController::play(audio->purchaseSound.get());
}
