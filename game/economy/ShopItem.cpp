/*
 * Keeps a slot's three counters in the prefs behind in-memory caches and turns them into the
 * buttons, badge and stock text on screen. A getter goes to the prefs on its first call, while a
 * setter writes cache and store together. Setters don't redraw, so whoever changes a counter calls
 * updateView afterwards.
 */
#include "game/economy/ShopItem.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/services/AdController.h"
#include "game/services/AdButton.h"
#include "game/ui/Badge.h"

namespace {
void show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

int ShopItem::read(int& cache, const char* suffix, int fallback) {
    // The fallback is cached as well, so a missing key costs one lookup. This needs -2 to differ
    // from the fallbacks in use, -1 for the stock and 0 for the others.
    if (cache == -2)
        cache = engine::App::current().prefs().GetInt("SHOP_ITEM_" + gameObject()->name() + suffix, fallback);
    return cache;
}

void ShopItem::write(int& cache, const char* suffix, int value) {
    cache = value;
    SaveController::save("SHOP_ITEM_" + gameObject()->name() + suffix, value);
}

int ShopItem::left() { return read(left_, "_LEFT", -1); }
void ShopItem::left(int value) { write(left_, "_LEFT", value); }
int ShopItem::forAd() { return read(forAd_, "_FOR_AD", 0); }
void ShopItem::forAd(int value) { write(forAd_, "_FOR_AD", value); }
int ShopItem::forCoins() { return read(forCoins_, "_FOR_COINS", 0); }
void ShopItem::forCoins(int value) { write(forCoins_, "_FOR_COINS", value); }

bool ShopItem::inSale() const {
    const engine::GameObject* parent = gameObject()->parent();
    return parent && (parent->name() == "ChipsSaleContent" || parent->name() == "BoostersContent");
}

void ShopItem::Start() {
    updateView();
}

void ShopItem::OnEnable() {
    updateLeftText();
}

void ShopItem::updateView() {
    const bool inStock = left() > 0;
    show(priceButton.get(), inStock);
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = inStock;
    show(badge.get(), inStock);
    if (inSale()) {
        // Ad units go first: with 3 left and 1 for an ad, the ad button replaces the price until
        // that unit is gone.
        show(priceButton.get(), inStock && forAd() == 0);
        if (forAd() > 0) {
            engine::Log::Error(gameObject()->parent()->name());
            if (adButton)
                if (auto* ad = adButton->GetComponent<AdButton>()) ad->ADName = "shop_mfzs";
            show(gameObject(), AdController::isAdReady("shop_mfzs"));
        }
        show(adButton.get(), forAd() > 0);
    } else if (gameObject()->name() == "2Gems" &&
               engine::App::current().prefs().GetInt("2GEMS_AD_SHOWN", 0) == 1) {
        // showAd2Gems sets this flag with its first payout, so later views use the usual icon.
        show(gameObject()->child("Icon"), true);
        show(gameObject()->child("First"), false);
    }
    updateLeftText();
}

void ShopItem::updateLeftText() {
    if (!leftText) return;
    // Takes in both sold out (0) and never stocked (-1).
    if (left() <= 0) {
        leftText->text = L::s("Out of Stock");
        leftText->fontSize = 35;
    } else {
        leftText->text = std::to_string(left()) + " " + L::s("left");
        leftText->fontSize = 55;
    }
}

void ShopItem::setDefaultCounts() {
    left(count);
    updateView();
    Badge::updateView(BadgeType::All);
}
