/*
 * Builds the shop page as trees of game objects, section by section, and wires them to the
 * components that run them. shopSections lists the section builders in page order, and each takes
 * the content object to build under. The helpers at the top make the cells, store their buttons,
 * texts and pictures in the cell's component, and leave most prices and amounts blank or "0" for
 * the game to fill. Taps go mainly to static functions of ShopController, which is also handed the
 * sale shelves and the daily slots while they are built. Two more builders reuse the same parts
 * for the energy popup and the free coins popup.
 */
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/assets/DataAssets.h"
#include "game/core/Timer.h"
#include "game/economy/BPBuyEnergy.h"
#include "game/economy/CheatButton.h"
#include "game/economy/ChargeCounter.h"
#include "game/economy/CoinsProduct.h"
#include "game/economy/EnergyShopItem.h"
#include "game/economy/GemIAP.h"
#include "game/economy/PurchaseCoinsButton.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopPopup.h"
#include "game/economy/ProductAmountView.h"
#include "game/economy/ShopCustomGift.h"
#include "game/scenes/OfferScenes.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::field;
using scene_parts::label;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {

constexpr Color kSection{0.93f, 0.88f, 1};
constexpr Color kCell{1, 1, 1};
// Shared by the bonus amounts of the gem packs and the sale stickers, so that both kinds of better
// deal look alike.
constexpr Color kBonus{0.90f, 0.25f, 0.30f};
constexpr Color kTag{1, 0.80f, 0.15f};
// Six fills the grid that gemCell lays out, two rows of three. A seventh pack (i = 6) would get x
// = -296, y = -175 and land exactly on the fourth.
constexpr int kPacks = 6;

// The gems of one kind of amount: the amount, and for a bonus the amount before it and "+30%".
ProductAmountView* amountView(GameObject* cell, const std::string& name, bool withBonus) {
    auto* go = placed(name, cell, {0.5f, 0.5f}, {0, -10}, {260, 130});
    auto* view = go->AddComponent<ProductAmountView>();
    view->_currentText = field(placed("Current", go, {0.5f, 0.5f}, {0, -20}, {260, 60}), "0", 48, kInk);
    // _originalText and _bonusText are assigned only in this branch; a view without a bonus gets
    // just its current amount.
    if (withBonus) {
        view->_currentText->color = kBonus;
        view->_originalText =
            field(placed("Original", go, {0.5f, 0.5f}, {0, 30}, {200, 36}), "0", 28, {0.5f, 0.5f, 0.5f});
        // The offset counts from the view, whose centre is 10 below the cell's. The badge centre
        // is thus at (90, 122) in the cell and its top edge at 145, 10 above the edge of the 270
        // tall cell.
        auto* badge = placed("Bonus", go, {0.5f, 0.5f}, {90, 132}, {92, 46});  // the cell's top right
        paint(badge, kBonus, false);
        view->_bonusText = field(stretched("Text", badge), "+30%", 28, kWhite);
    }
    // A gem cell holds three of these views at one spot, so all start hidden; otherwise their
    // numbers would be drawn over each other.
    go->SetActive(false);
    return view;
}

// One gem pack: the whole cell is its pay button.
GemIAP* gemCell(GameObject* grid, int i) {
    // Columns stand at -296, 0 and 296, which leaves 16 between cells 280 wide. Pack i = 4 gets 4
    // % 3 - 1 = 0, the middle of the lower row.
    const float x = static_cast<float>((i % 3) - 1) * 296;
    const float y = i < 3 ? 105 : -175;
    auto* cell = placed("Gems_" + std::to_string(i + 1), grid, {0.5f, 0.5f}, {x, y}, {280, 270});
    auto* button = cell->AddComponent<engine::Button>();
    // The cell's own image takes the taps. The plates and pictures painted below pass false, so
    // they do not catch a tap meant for the pack.
    button->targetGraphic = paint(cell, kCell);
    cell->AddComponent<CheatButton>();
    auto* gem = cell->AddComponent<GemIAP>();
    gem->_purchaseButton = button;
    auto* icon = placed("Icon", cell, {0.5f, 0.5f}, {0, 84}, {90, 90});
    // Object and sprite names count from 1 while i counts from 0: the first pack shows
    // "GemPack_1".
    paint(icon, kWhite, false)->sprite = "GemPack_" + std::to_string(i + 1);
    // One view for each kind of amount, so a change of offer can be shown by switching views
    // instead of laying the cell out again. Only the original amount has no bonus parts.
    gem->_configurations = {{AmountType::Original, amountView(cell, "Original", false)},
                            {AmountType::FirstPurchase, amountView(cell, "FirstPurchase", true)},
                            {AmountType::BlackFriday, amountView(cell, "BlackFriday", true)}};
    auto* price = placed("Price", cell, {0.5f, 0}, {0, 42}, {240, 66});
    paint(price, kButton, false);
    // A field and not a label: the price comes from the game, so no LocalizationText is attached
    // that would treat it as a text to translate.
    gem->_priceText = field(stretched("Text", price), "", 36, kWhite);
    // on one line above the picture, clear of the bonus in the other corner
    auto* tag = placed("Tag", cell, {0, 1}, {76, -22}, {144, 36});
    // The tag spans 4 to 148 from the cell's left edge and the bonus badge starts at 184, so a
    // wider tag has 36 to grow before they touch.
    paint(tag, kTag, false);
    gem->_tagText = field(stretched("Text", tag), "", 22, kInk);
    // The whole tag is kept, not only its text, so that hiding it takes the yellow plate away too.
    gem->_tagObject = tag;
    return gem;
}

// The price button of a cell: the currency's picture and the price beside it.
engine::Button* priceButton(GameObject* cell, const std::string& currencyIcon, engine::Text*& priceText) {
    // Only this plate takes the tap, unlike a gem pack, where the whole cell does.
    auto* price = placed("Price", cell, {0.5f, 0}, {0, 46}, {220, 72});
    auto* button = price->AddComponent<engine::Button>();
    button->targetGraphic = paint(price, kButton);
    paint(placed("Icon", price, {0, 0.5f}, {40, 0}, {52, 52}), kWhite, false)->sprite = currencyIcon;
    // The second result goes out through the reference parameter, so the caller may read its text
    // pointer only after this call.
    priceText = field(placed("Text", price, {0.5f, 0.5f}, {22, 0}, {140, 64}), "", 40, kWhite);
    return button;
}

// The sale sticker of a price: shown while the day's discounted purchases last.
DiscountConfiguration saleSticker(GameObject* cell) {
    auto* go = placed("Sale", cell, {1, 1}, {-52, -26}, {96, 44});
    paint(go, kBonus, false);
    auto* sticker = go->AddComponent<DiscountSticker>();
    sticker->_discountText = field(stretched("Text", go), "", 28, kWhite);
    // Starts hidden because it has no discount to show yet: its text is still empty.
    go->SetActive(false);
    // Filed under BlackFriday, the same kind of amount that gem packs use for one of their bonus
    // views. Callers put this pair in the list of configurations of their component.
    return {AmountType::BlackFriday, sticker};
}

// The common base of the energy, coin and daily cells: a white card with a picture 12 below its
// top edge. The card takes no taps, so a caller that wants the whole cell as a button must turn
// them on.
GameObject* cellWithIcon(const std::string& name, GameObject* parent, engine::Vector2 at, engine::Vector2 size,
                         const std::string& icon) {
    auto* cell = placed(name, parent, {0.5f, 0.5f}, at, size);
    paint(cell, kCell, false);
    paint(placed("Icon", cell, {0.5f, 1}, {0, -52}, {80, 80}), kWhite, false)->sprite = icon;
    return cell;
}

// 10 energy for a video: the whole cell is the button; its "First" badge marks an ad never watched.
engine::Button* energyForAd(const std::string& name, GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
    auto* ad = cellWithIcon(name, parent, at, size, "energy");
    auto* button = ad->AddComponent<engine::Button>();
    // cellWithIcon has already painted the card, so its image is fetched and reused as the
    // button's graphic instead of adding a second one.
    button->targetGraphic = ad->GetComponent<engine::Image>();
    // The card was painted to ignore taps; without this line the button on it would get none.
    button->targetGraphic->raycastTarget = true;
    field(placed("Count", ad, {0.5f, 0.5f}, {0, -5}, {140, 44}), "+10", 40, kInk);
    auto* watch = placed("Watch", ad, {0.5f, 0}, {0, 46}, {220, 72});
    // Looks like a button but is only a plate: it takes no taps, since the button is the cell
    // behind it.
    paint(watch, {0.35f, 0.55f, 0.85f}, false);
    label(stretched("Text", watch), "Watch ad", 36, kWhite);
    auto* first = placed("First", ad, {1, 1}, {-50, -26}, {100, 44});
    paint(first, kTag, false);
    label(stretched("Text", first), "Free", 28, kInk);
    // Returned with no click handler, because the shop and the energy popup each bind their own.
    return button;
}

// 100 energy for gems, in the shop or in the energy popup.
void energyForGems(GameObject* parent, engine::Vector2 at, engine::Vector2 size, bool inShop) {
    auto* bought = cellWithIcon("Energy100", parent, at, size, "energy");
    // inside the event the energy bought is the event's: its picture over the other
    auto* eventIcon = placed("EventIcon", bought, {0.5f, 1}, {0, -52}, {80, 80});
    // Has the same anchor, offset and size as the picture made by cellWithIcon, so it covers that
    // one exactly. If one is moved, the other must follow.
    paint(eventIcon, kWhite, false)->sprite = "event_energy";
    eventIcon->SetActive(false);
    // The component gets the event picture in its list, and the picture starts hidden, so the cell
    // shows ordinary energy until it is switched on.
    bought->AddComponent<BPBuyEnergy>()->list = {eventIcon};
    field(placed("Count", bought, {0.5f, 0.5f}, {0, -5}, {140, 44}), "+100", 40, kInk);
    auto* item = bought->AddComponent<EnergyShopItem>();
    engine::Text* price = nullptr;
    // This must come before the next line: the call is what sets `price`, which is null until
    // then.
    item->_purchaseButton = priceButton(bought, "gem", price);
    item->_purchaseText = price;
    item->_configurations = {saleSticker(bought)};
    // Tells the component where it stands, as the shop and the energy popup share this cell.
    item->_isShop = inShop;
}

// A slot of a sale shelf: the item's picture, its stock, its price (gems or coins), the ad button
// of a unit sold for an ad, and the info button.
ShopItem* saleSlot(GameObject* shelf, const std::string& name, int i, int perRow, void (*buy)(GameObject*)) {
    // Centres a row of any length: three in a row stand at -290, 0 and 290, two at -145 and 145.
    // The division by 2.0f matters, as a whole-number 1 / 2 would give 0 and push a row of two off
    // centre.
    const float x = static_cast<float>((i % perRow) - (perRow - 1) / 2.0f) * 290;
    // i / perRow is a whole-number division that gives the row. With three in a row, slots 0 to 2
    // are at -128 and 3 to 5 at -384, measured from the shelf's top edge.
    const float y = -static_cast<float>(i / perRow) * 256 - 128;
    // names are unique: the stored counters are keyed by them
    auto* cell = placed(name + std::to_string(i + 1), shelf, {0.5f, 1}, {x, y}, {276, 244});
    paint(cell, kCell, false);
    auto* slot = cell->AddComponent<ShopItem>();
    auto* icon = placed("Icon", cell, {0.5f, 1}, {0, -58}, {90, 90});
    // Painted without a sprite, because the item on sale in this slot is not known while the shelf
    // is built.
    paint(placed("ShopItemIcon", icon, {0.5f, 0.5f}, {0, 0}, {90, 90}), kWhite, false);
    slot->leftText = field(placed("Left", cell, {0.5f, 0.5f}, {0, -10}, {250, 50}), "", 35, kInk);
    auto* price = placed("Price", cell, {0.5f, 0}, {0, 44}, {220, 70});
    auto* priceButton = price->AddComponent<engine::Button>();
    priceButton->targetGraphic = paint(price, kButton);
    // Groups the currency pictures and the number under one child of the price button. The gem and
    // the coin share one place, and the slot starts with the gem showing.
    auto* value = stretched("Value", price);
    paint(placed("GemIcon", value, {0, 0.5f}, {38, 0}, {50, 50}), kWhite, false)->sprite = "gem";
    auto* coin = placed("CoinIcon", value, {0, 0.5f}, {38, 0}, {50, 50});
    paint(coin, kWhite, false)->sprite = "coin";
    coin->SetActive(false);
    field(placed("Text", value, {0.5f, 0.5f}, {22, 0}, {140, 62}), "", 38, kWhite);
    // The handler is given the cell, not the button, so `buy` receives the object that carries the
    // ShopItem. `buy` is a plain function pointer, which is why the lambdas passed in by the
    // callers capture nothing.
    priceButton->onClick.Bind(cell, [buy](GameObject& self) { buy(&self); });
    slot->priceButton = price;
    // Lies exactly over the price button and starts hidden; the two are meant to take turns. Both
    // call the same `buy` with the same cell, so the tap itself does not tell which of them was
    // pressed.
    auto* ad = button("Ad", cell, {0.5f, 0}, {0, 44}, {220, 70}, {0.35f, 0.55f, 0.85f}, "Watch ad", 32);
    ad->onClick.Bind(cell, [buy](GameObject& self) { buy(&self); });
    ad->gameObject()->SetActive(false);
    slot->adButton = ad->gameObject();
    auto* info = placed("Info", cell, {1, 1}, {-26, -26}, {40, 40});
    auto* infoButton = info->AddComponent<engine::Button>();
    infoButton->targetGraphic = paint(info, {0.35f, 0.55f, 0.85f});
    field(stretched("Text", info), "i", 28, kWhite);
    infoButton->onClick.Bind(cell, [](GameObject& self) { ShopController::itemInfoShow(&self); });
    return slot;
}

// A daily product: its picture, its stock and its one button.
ShopItem* dailySlot(GameObject* parent, const std::string& name, float x, const std::string& icon,
                    const std::string& caption, int stock, void (*buy)(GameObject*)) {
    auto* cell = cellWithIcon(name, parent, {x, -28}, {280, 240}, icon);
    auto* slot = cell->AddComponent<ShopItem>();
    // The stock is fixed by the caller here, while a sale slot gets no count when it is built.
    slot->count = stock;
    slot->leftText = field(placed("Left", cell, {0.5f, 0.5f}, {0, -8}, {270, 50}), "", 35, kInk);
    auto* b = button("Buy", cell, {0.5f, 0}, {0, 46}, {220, 72}, kButton, caption, 34);
    b->onClick.Bind(cell, [buy](GameObject& self) { buy(&self); });
    // The object is stored rather than the button component, so it can be shown, hidden or
    // searched for children as a whole.
    slot->priceButton = b->gameObject();
    // Slots join the controller's list in the order they are built: Piggy, 2Gems, EnergyPack.
    ShopController::dailyItems().push_back(slot);
    return slot;
}

}  // namespace

// Like the other section builders here, it sets a size but leaves the section at offset 0 from the
// top of `content`; spreading the sections down the page is left to the caller.
void buildShopEnergy(GameObject* content) {
    auto* energy = placed("EnergyContent", content, {0.5f, 1}, {0, 0}, {900, 300});
    paint(energy, {0.85f, 0.93f, 1}, false);
    label(placed("Title", energy, {0.5f, 1}, {0, -30}, {860, 56}), "Energy", 40, kInk);
    // Two cells 400 wide at -220 and 220 leave a gap of 40 between them and 30 to each side of the
    // 900 wide section.
    auto* ad = energyForAd("EnergyAd", energy, {-220, -28}, {400, 220});
    ad->onClick.Bind(ad->gameObject(), [](GameObject& self) { ShopController::showAdEnergy10(&self); });
    energyForGems(energy, {220, -28}, {400, 220}, true);
}

// The same two products as in the shop's energy section, in smaller cells. The video goes through
// EnergyPopCs instead of ShopController, and the gem purchase is marked as made outside the shop.
void buildEnergyPopupProducts(GameObject* energy) {
    auto* ad = energyForAd("EnergyForAd", energy, {-190, -40}, {340, 240});
    ad->onClick.Bind(ad->gameObject(), [](GameObject&) { EnergyPopCs::watchVideo(); });
    energyForGems(energy, {190, -40}, {340, 240}, false);
}

void buildShopCoins(GameObject* content) {
    auto* coins = placed("CoinsContent", content, {0.5f, 1}, {0, 0}, {900, 340});
    paint(coins, {1, 0.95f, 0.78f}, false);
    label(placed("Title", coins, {0.5f, 1}, {0, -30}, {860, 56}), "Coins", 40, kInk);
    auto* panel = coins->AddComponent<CoinsPanel>();
    panel->_config = engine::DataAssets::Load<CoinsConfig>("Configs/CoinsConfig");
    for (int i = 0; i < 3; ++i) {
        // Cells are built left to right and pushed in that order, so _views[0] belongs to Coins_1.
        auto* cell = cellWithIcon("Coins_" + std::to_string(i + 1), coins,
                                  {static_cast<float>(i - 1) * 296, -28}, {280, 240}, "coin");
        auto* view = cell->AddComponent<PurchaseCoinsButton>();
        view->_valueText = field(placed("Value", cell, {0.5f, 0.5f}, {0, -4}, {260, 44}), "", 40, kInk);
        engine::Text* price = nullptr;
        // Fills `price` for the line below, so the two lines cannot be swapped.
        view->_purchaseButton = priceButton(cell, "gem", price);
        view->_purchaseText = price;
        view->_configurations = {saleSticker(cell)};
        panel->_views.push_back(view);
    }
}

void buildShopFreeCoins(GameObject* content) {
    auto* section = placed("FreeCoinsContent", content, {0.5f, 1}, {0, 0}, {900, 300});
    paint(section, {1, 0.95f, 0.78f}, false);
    label(placed("Title", section, {0.5f, 1}, {0, -30}, {860, 56}), "Free coins", 40, kInk);
    auto* cell = cellWithIcon("FreeCoins", section, {0, -28}, {400, 220}, "coin");
    field(placed("Count", cell, {0.5f, 0.5f}, {0, 0}, {140, 44}), "+60", 40, kInk);
    auto* watch = button("Watch", cell, {0.5f, 0}, {0, 46}, {220, 72}, {0.35f, 0.55f, 0.85f}, "Watch ad", 36);
    watch->onClick.Bind(section, [](GameObject& self) {
        // The popup is looked up at the tap, not while building, so the section may be attached
        // first. With no ShopPopup above it the tap does nothing.
        if (auto* shop = self.GetComponentInParent<ShopPopup>()) shop->freeCoinsWatch1();
    });
    // while the wait runs: when the next video pays
    auto* wait = placed("Wait", cell, {0.5f, 0}, {0, 46}, {380, 72});
    label(placed("Text", wait, {0.5f, 1}, {0, -19}, {380, 30}), "Next video in", 26, kInk);
    // Sits on the section, not on the wait text or the button: those two get switched off in turn,
    // while the section stays active.
    auto* timer = section->AddComponent<Timer>();
    timer->title = "FreeCoins";
    // Four hours, written in seconds.
    timer->duration = 4 * 3600;
    timer->startOnInit = false;  // nothing to wait for before the first video
    timer->timerText = field(placed("Time", wait, {0.5f, 0}, {0, 22}, {380, 32}), "", 30, kInk);
    timer->button = watch;
    // The button and the wait text share the bottom of the cell, so they go in opposite lists and
    // only one of them should show at a time.
    timer->activeGOs = {watch->gameObject()};
    timer->inactiveGOs = {wait};
    // Matches startOnInit = false: no wait is running at first, so the button shows and the
    // countdown does not.
    wait->SetActive(false);
}

// One layout for two steps: with offerSecond it proposes another video, without it there is only
// an OK button. `shop` is read only in the first case, so the second works with null.
void buildFreeCoinsPopupContent(GameObject* panel, int coins, bool offerSecond, ShopPopup* shop) {
    paint(placed("Icon", panel, {0.5f, 0.5f}, {0, 150}, {220, 220}), kWhite, false)->sprite = "coin";
    field(placed("Count", panel, {0.5f, 0.5f}, {0, -20}, {600, 90}), "+" + std::to_string(coins), 72, kInk);
    if (!offerSecond) {
        auto* ok = button("OkButton", panel, {0.5f, 0}, {0, 120}, {320, 110}, kButton, "OK", 48);
        // Closes the popup by name, so this form has to be shown under "FreeCoins2Popup" for OK to
        // close it.
        ok->onClick.Bind(panel, [](GameObject&) { UIController::hidePopup("FreeCoins2Popup"); });
        return;
    }
    // The 90 is part of the translated sentence and does not follow `coins`, which is only the
    // amount shown above.
    label(placed("Text", panel, {0.5f, 0.5f}, {0, -140}, {760, 110}), "One more video for 90 coins?", 40, kInk);
    auto* more = button("WatchButton", panel, {0.5f, 0}, {0, 120}, {360, 110}, {0.35f, 0.55f, 0.85f}, "Watch ad", 44);
    // Held as a Ref and tested at the tap, because the shop popup may be gone by then; a raw
    // pointer could not show that.
    engine::Ref<ShopPopup> target = shop;
    more->onClick.Bind(panel, [target](GameObject&) {
        if (target) target->freeCoinsWatch2();
    });
}

void buildShopSales(GameObject* content) {
    // The blocks below are stacked by hand and fill the 1000 exactly: chips from 64 to 584,
    // refresh button 600 to 680, boosters title 689 to 739, boosters 740 to 1000. Making one
    // taller means moving all that follow.
    auto* sale = placed("SaleContent", content, {0.5f, 1}, {0, 0}, {900, 1000});
    paint(sale, {0.90f, 0.96f, 0.88f}, false);
    label(placed("Title", sale, {0.5f, 1}, {0, -30}, {860, 56}), "Sale", 40, kInk);
    auto* chips = placed("ChipsSaleContent", sale, {0.5f, 1}, {0, -324}, {900, 520});
    // Six slots in rows of three, named Chip_1 to Chip_6. Renaming them would cut them off from
    // their stored counters.
    for (int i = 0; i < 6; ++i) saleSlot(chips, "Chip_", i, 3, [](GameObject* tr) { ShopController::buyChipsSale(tr); });
    auto* refresh = button("RefreshButton", sale, {0.5f, 1}, {0, -640}, {420, 80}, kButton, "New sale: 50 gems", 32);
    refresh->onClick.Bind(sale, [](GameObject&) { ShopController::chipsSaleRefreshClick(); });
    // Shares the place of the gem refresh button and starts hidden, so the shelf first offers the
    // refresh for gems.
    auto* refreshAd = button("RefreshAdButton", sale, {0.5f, 1}, {0, -640}, {420, 80}, {0.35f, 0.55f, 0.85f},
                             "New sale for an ad", 32);
    refreshAd->onClick.Bind(sale, [](GameObject&) { ShopController::chipsSaleRefreshAdClick(); });
    refreshAd->gameObject()->SetActive(false);
    label(placed("BoostersTitle", sale, {0.5f, 1}, {0, -714}, {860, 50}), "Boosters", 34, kInk);
    auto* boosters = placed("BoostersContent", sale, {0.5f, 1}, {0, -870}, {900, 260});
    for (int i = 0; i < 2; ++i) saleSlot(boosters, "Booster_", i, 2, [](GameObject* tr) { ShopController::buyBoostersSale(tr); });
    // The accessors return references, so these assignments store the shelves in the controller.
    // They come last, when the slots are already in place.
    ShopController::chipsSaleContent() = chips;
    ShopController::boostersSaleContent() = boosters;
}

void buildShopDaily(GameObject* content) {
    auto* daily = placed("DailyContent", content, {0.5f, 1}, {0, 0}, {900, 340});
    paint(daily, {1, 0.90f, 0.92f}, false);
    label(placed("Title", daily, {0.5f, 1}, {0, -30}, {860, 56}), "Daily", 40, kInk);
    // Besides joining the daily list, each of the three slots is stored under its own accessor, so
    // the controller can reach it without searching by name.
    ShopController::piggyShopItem() =
        dailySlot(daily, "Piggy", -296, "Piggy_1", "Watch ad", 1, [](GameObject* tr) { ShopController::showAdPiggy(tr); });
    ShopItem* gems2 = dailySlot(daily, "2Gems", 0, "Gem_2", "Watch ad", 1,
                                [](GameObject* tr) { ShopController::showAd2Gems(tr); });
    ShopController::gems2ShopItem() = gems2;
    // the first one gives more: its own picture until it was taken
    auto* first = placed("First", gems2->gameObject(), {0.5f, 1}, {0, -52}, {80, 80});
    // Laid over the "Gem_2" picture at the same place and size, so showing or hiding this one
    // object is enough to change what the player sees.
    paint(first, kWhite, false)->sprite = "Gem_3";
    first->SetActive(false);
    ShopItem* chest = dailySlot(daily, "EnergyPack", 296, "EnergyChest_1", "", 3,
                                [](GameObject* tr) { ShopController::buyEnergyPack(tr); });
    ShopController::energyPackShopItem() = chest;
    GameObject* buy = chest->priceButton.get();
    // button() always makes a centred caption, but this price needs a coin beside it, so the empty
    // caption is switched off and a picture and a number take its place.
    buy->child("Text")->SetActive(false);
    paint(placed("CoinIcon", buy, {0, 0.5f}, {40, 0}, {52, 52}), kWhite, false)->sprite = "coin";
    // Only what the player reads: the tap hands over the cell and no price, so changing this text
    // does not change what is charged.
    field(placed("Price", buy, {0.5f, 0.5f}, {22, 0}, {140, 64}), "50", 40, kWhite);
}

// Makes two sections in one call, the gem packs and the gift pack. giftType names the product of
// the gift and does not affect the gems.
void buildShopPacks(GameObject* content, const std::string& giftType) {
    auto* gems = placed("GemsContent", content, {0.5f, 1}, {0, 0}, {900, 620});
    paint(gems, kSection, false);
    label(placed("Title", gems, {0.5f, 1}, {0, -36}, {860, 60}), "Gems", 40, kInk);
    auto* panel = gems->AddComponent<GemsPanel>();
    for (int i = 0; i < kPacks; ++i) panel->_views.push_back(gemCell(gems, i));

    auto* gift = placed("GiftContent", content, {0.5f, 1}, {0, 0}, {900, 440});
    paint(gift, {1, 0.92f, 0.84f}, false);
    auto* pack = gift->AddComponent<ShopCustomGift>();
    pack->giftType = giftType;
    label(placed("Caption", gift, {0.5f, 1}, {0, -30}, {860, 50}), "Gift pack", 32, {0.45f, 0.35f, 0.30f});
    pack->titleText = field(placed("Title", gift, {0.5f, 1}, {0, -86}, {860, 56}), "", 44, kInk);
    for (int i = 0; i < 4; ++i) {
        // Centres four cells: 321 is half of 3 * 214, so they stand at -321, -107, 107 and 321,
        // with 18 between cells 196 wide.
        auto* cell = placed("Item_" + std::to_string(i + 1), gift, {0.5f, 0.5f},
                            {static_cast<float>(i) * 214 - 321, 0}, {196, 196});
        paint(cell, kCell, false);
        auto* item = cell->AddComponent<ShopItemCustom>();
        item->icon = paint(placed("Icon", cell, {0.5f, 0.5f}, {0, 22}, {110, 110}), kWhite, false);
        item->count = field(placed("Count", cell, {0.5f, 0}, {0, 30}, {190, 44}), "", 32, kInk);
        auto* info = placed("Info", cell, {1, 1}, {-24, -24}, {40, 40});
        // Handed to the item without a click handler, unlike the info button of a sale slot, which
        // is bound on the spot.
        item->infoBtn = info->AddComponent<engine::Button>();
        item->infoBtn->targetGraphic = paint(info, {0.35f, 0.55f, 0.85f});
        field(stretched("Text", info), "i", 28, kWhite);
        pack->_shopItemCustoms.push_back(item);
    }
    // The empty caption keeps label() from attaching a LocalizationText, so the price written
    // later is not treated as a text to translate.
    auto* buy = scene_parts::button("BuyButton", gift, {0.5f, 0}, {0, 70}, {320, 96}, kButton, "", 44);
    // The same id goes to the pack and to this button, so both refer to one product.
    buy->gameObject()->AddComponent<CheatButton>()->productID = giftType;
    // Found by name: button() calls its caption child "Text", and renaming it there would break
    // this lookup.
    pack->priceText = buy->gameObject()->child("Text")->GetComponent<engine::Text>();
}

// The order of the list is the order of the page. Entries take only the content object, so the
// last one wraps buildShopPacks to supply the gift type. It captures its own copy of the string,
// because the list outlives this call and a captured reference could dangle.
std::vector<ShopSection> shopSections(const std::string& giftType) {
    return {
        {buildShopOffers, false},  // the running offers first, where the shop opens
        {buildShopEnergy, true},
        {buildShopCoins, true},
        {buildShopFreeCoins, false},
        {buildShopSales, false},
        {buildShopDaily, false},
        {[giftType](GameObject* content) { buildShopPacks(content, giftType); }, true},
    };
}
