/*
 * Builds the offers' interface in code: the templates for the offer button, the popup and shop
 * pages and the tier rows, the contents of three popups, and the shop's carousel. Small helpers
 * make the shared parts (countdowns, reward lines, pay buttons, progress bars), and the larger
 * builders place them and store pointers to them in the view components' fields. Many texts start
 * empty, because only the layout is made here. The templates must be registered before the
 * progression popup is built, since that step loads the tier row by its address.
 */
#include "game/scenes/OfferScenes.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/GameObject.h"
#include "game/core/TimerView.h"
#include "game/economy/CheatButton.h"
#include "game/economy/PurchaseButton.h"
#include "game/offers/BlackFridayInfo.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OfferItemView.h"
#include "game/offers/OfferLabelView.h"
#include "game/offers/OfferPopup.h"
#include "game/offers/OfferShopPanel.h"
#include "game/offers/OfferTierView.h"
#include "game/offers/OfferView.h"
#include "game/offers/ProgressionOfferPanel.h"
#include "game/offers/ProgressionOfferPopup.h"
#include "game/offers/TiersPovider.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/ProgressionBar.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::button;
using scene_parts::field;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {
constexpr Color kOfferBg{0.98f, 0.55f, 0.35f};
constexpr Color kSale{0.85f, 0.15f, 0.20f};
constexpr Color kLine{1, 0.97f, 0.92f};
constexpr Color kOld{0.55f, 0.50f, 0.48f};
constexpr Color kBanner{0.15f, 0.15f, 0.20f};
constexpr Color kClose{0.88f, 0.33f, 0.29f};
// A shop page's pay button stands this far above its bottom, the carousel's arrows beside it.
constexpr float kPagePayY = 65;

// A text showing a countdown.
TimerView* timerView(GameObject* go, int fontSize, Color color) {
    // The countdown's component and its text share one object, so hiding that object hides both.
    auto* view = go->AddComponent<TimerView>();
    view->_text = field(go, "", fontSize, color);
    return view;
}

// One reward line: its picture and its amount below it.
OfferItemView* lineView(GameObject* parent, const std::string& name, Vector2 offset, Vector2 size) {
    // The width sets the icon's size and place, while the count keeps a fixed distance from the
    // bottom. At 200 by 200 the icon is 120 wide and reaches from 12 to 132 below the top, and the
    // count from 141 to 191. A lower tile with the same width would push the two together.
    auto* go = placed(name, parent, {0.5f, 0.5f}, offset, size);
    paint(go, kLine, false);
    auto* view = go->AddComponent<OfferItemView>();
    view->_icon = paint(placed("Icon", go, {0.5f, 1}, {0, -size.x * 0.36f}, {size.x * 0.6f, size.x * 0.6f}), kWhite,
                        false);
    view->_text = field(placed("Count", go, {0.5f, 0}, {0, 34}, {size.x - 10, 50}), "", 36, kInk);
    view->_itemTextAnchor = engine::TextAnchor::MiddleCenter;
    return view;
}

// A tier's pay button, with its free claim button and its lock in the same place.
PurchaseButton* purchaseButton(GameObject* parent, Vector2 offset, Vector2 size) {
    auto* go = placed("PurchaseButton", parent, {0.5f, 0}, offset, size);
    auto* purchase = go->AddComponent<PurchaseButton>();
    // The pay and free buttons live in this container and the lock outside it, so hiding the
    // container leaves the lock visible.
    auto* container = stretched("Container", go);
    purchase->_container = container;
    auto* pay = button("PayButton", container, {0.5f, 0.5f}, {0, 0}, size, kButton, "", 44);
    purchase->_cheatButton = pay->gameObject()->AddComponent<CheatButton>();
    // Relies on button() naming its caption child "Text"; the price is written to that same
    // caption, which starts empty.
    purchase->_iapText = pay->gameObject()->child("Text")->GetComponent<engine::Text>();
    purchase->_freeButton = button("FreeButton", container, {0.5f, 0.5f}, {0, 0}, size, kButton, "Claim", 44);
    // above the button: a tier not open yet cannot be paid for or claimed
    auto* locked = placed("Locked", go, {0.5f, 1}, {0, 26}, {44, 44});
    paint(locked, kWhite, false)->sprite = "OfferLock";
    locked->SetActive(false);
    purchase->_lockedIndicator = locked;
    return purchase;
}

// The single-price offer's content: title, countdown, sale banner, its lines in "Items" (chips fly
// from them), the crossed-out price with the sale label, and the pay button.
void offerContent(GameObject* root, Vector2 size, bool page) {
    root->transform().sizeDelta = size;
    if (!page) root->transform().anchoredPosition = {0, -70};  // below the popup's header
    auto* view = root->AddComponent<OfferView>();
    const float top = size.y / 2;
    if (page) paint(stretched("Bg", root), {1, 0.90f, 0.80f}, false);
    view->_titleText = field(placed("Title", root, {0.5f, 0.5f}, {0, top - 60}, {size.x - 60, 70}), "", 50, kInk);
    view->_offerTimer = timerView(placed("Timer", root, {0.5f, 0.5f}, {0, top - 120}, {400, 50}), 36, kSale);

    // The page leaves little room: the banner, centred at 125 and 54 high, ends at 98, and the
    // reward lines below it begin at 95. Raising either height there makes them overlap.
    const float bannerY = page ? top - 170 : top - 200;
    auto* banner = placed("BlackFridayInfo", root, {0.5f, 0.5f}, {0, bannerY}, {size.x - 80, page ? 54.0f : 80.0f});
    paint(banner, kBanner, false);
    auto* info = banner->AddComponent<BlackFridayInfo>();
    label(placed("Caption", banner, {0, 0.5f}, {200, 0}, {380, 50}), "Sale! +30% gems", 34, {1, 0.85f, 0.25f});
    info->_timerView = timerView(placed("Timer", banner, {1, 0.5f}, {-150, 0}, {260, 50}), 32, kWhite);
    // The banner starts hidden; the view reaches it through _info.
    banner->SetActive(false);
    view->_info = info;

    auto* tierGo = stretched("Tier", root);
    auto* tier = tierGo->AddComponent<OfferTierView>();
    const float lineY = page ? 10 : 60;
    const float lineSize = page ? 170 : 200;
    // The lines hang from the root and not from the tier's object, so the tier knows them only
    // through _viewItems, and switching the tier's object off would leave them showing.
    auto* items = placed("Items", root, {0.5f, 0.5f}, {0, lineY}, {size.x - 40, lineSize});
    auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();  // the lines shown, centred
    row->spacing = 20;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Four lines are the most this row is made for. In the popup they take 4 x 200 + 3 x 20 = 860
    // of 900, and on the page 4 x 170 + 3 x 20 = 740 of 860. The zero offsets don't matter, as the
    // layout group places the lines.
    for (int i = 0; i < 4; ++i)
        tier->_viewItems.push_back(lineView(items, "Line" + std::to_string(i + 1), {0, 0}, {lineSize, lineSize}));

    const float priceY = page ? -top + 165 : -top + 280;
    view->_oldPriceText = field(placed("OldPrice", root, {0.5f, 0.5f}, {-120, priceY}, {260, 60}), "", 40, kOld);
    // A child of the price text, so the strike moves and hides with it; its width is fixed at 160
    // whatever the price's length.
    paint(placed("Strike", view->_oldPriceText->gameObject(), {0.5f, 0.5f}, {0, 0}, {160, 4}), kOld, false);
    auto* sale = placed("Sale", root, {0.5f, 0.5f}, {130, priceY}, {150, 70});
    paint(sale, kSale, false);
    view->_saleText = field(stretched("Text", sale), "", 40, kWhite);
    tier->_purchaseButton = purchaseButton(tierGo, {0, page ? kPagePayY : 110.0f}, {420, 110});
    // A single-price offer is a view with a list of one tier.
    view->_tiers.push_back(tier);
}

// A tier of the tiered offer: its lines, and its claim or pay button.
void tierRow(GameObject* root) {
    root->transform().sizeDelta = {880, 200};  // four rows fit the popup's column
    auto* tier = root->AddComponent<OfferTierView>();
    // The row's contents sit in a child, so moving or scaling Container leaves the root in the
    // slot its column gives it.
    auto* container = stretched("Container", root);
    tier->_animationContainer = container;
    tier->_background = paint(container, kLine, false);
    // Spans 10 to 570 from the row's left edge. Three lines need 3 x 160 + 2 x 15 = 510, and the
    // pay button starts at 590, so a fourth line would not fit.
    auto* items = placed("Items", container, {0, 0.5f}, {290, 0}, {560, 180});
    auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 15;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    for (int i = 0; i < 3; ++i)
        tier->_viewItems.push_back(lineView(items, "Line" + std::to_string(i + 1), {0, 0}, {160, 176}));
    tier->_purchaseButton = purchaseButton(container, {0, 0}, {260, 100});
    // purchaseButton() anchors to the parent's bottom edge, so the button is anchored anew to the
    // middle of the right side and the zero offset passed above is replaced. Its lock then reaches
    // 98 above the row's centre, just inside the row's half height of 100.
    auto& t = tier->_purchaseButton->transform();
    t.anchorMin = t.anchorMax = {1, 0.5f};
    t.anchoredPosition = {-160, 0};
}

// The root is the track and the child the filled part; the slider and the ProgressionBar both
// point to the same fill. Callers that need another anchor change it afterwards.
ProgressionBar* progressBar(GameObject* parent, Vector2 offset, Vector2 size) {
    auto* go = placed("Progress", parent, {0.5f, 0.5f}, offset, size);
    paint(go, {0.85f, 0.82f, 0.78f}, false);
    auto* fill = stretched("Fill", go);
    paint(fill, {0.36f, 0.75f, 0.40f}, false);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The bar only shows progress, so the player must not be able to drag it.
    slider->interactable = false;
    auto* bar = go->AddComponent<ProgressionBar>();
    bar->_slider = slider;
    bar->_fill = fill;
    return bar;
}

// The side and board button: the side look is a tile with the title; on a board cell it is a gift
// with its countdown.
void offerButton(GameObject* root) {
    root->transform().sizeDelta = {160, 160};
    auto* b = root->AddComponent<engine::Button>();
    // The root's own graphic is fully transparent; what the player sees comes from the children.
    b->targetGraphic = paint(root, Color::clear());
    auto* offer = root->AddComponent<OfferButton>();
    paint(stretched("Bg", root), kOfferBg, false);
    auto* side = stretched("ForButton", root);
    paint(placed("Icon", side, {0.5f, 0.5f}, {0, 22}, {76, 76}), kWhite, false)->sprite = "OfferGift";
    // Title and countdown are stacked closely: the title spans 41 to 71 above the bottom and the
    // timer 5 to 39.
    offer->titleText = field(placed("Title", side, {0.5f, 0}, {0, 56}, {156, 30}), "", 22, kWhite);
    offer->titleText->bestFit = true;  // a long title keeps to its line above the countdown
    // The board look starts inactive along with its dark strip "ForField2", so a new button shows
    // the side look. No field set here points to "ForButton", "ForField" or "ForField2", so keep
    // their names when changing the layout.
    auto* board = stretched("ForField", root);
    paint(placed("Icon", board, {0.5f, 0.5f}, {0, 14}, {120, 120}), kWhite, false)->sprite = "OfferGift";
    board->SetActive(false);
    auto* boardTimer = placed("ForField2", root, {0.5f, 0}, {0, 20}, {160, 40});
    paint(boardTimer, {0, 0, 0, 0.45f}, false);
    boardTimer->SetActive(false);
    // Belongs to the root and not to either look, so the one countdown serves both. It is created
    // after the dark strip and follows it among the children.
    offer->timerText = field(placed("Timer", root, {0.5f, 0}, {0, 22}, {156, 34}), "", 24, kWhite);
    auto* badge = placed("Label", root, {1, 1}, {-26, -20}, {60, 36});
    paint(badge, kSale, false);
    auto* sale = badge->AddComponent<OfferLabelView>();
    sale->_text = field(stretched("Text", badge), "", 24, kWhite);
    offer->_labels.push_back(sale);
}

// Has the size and the pay button height of the single-price page, so the carousel can show either
// kind in the same space.
void progressionPage(GameObject* root) {
    root->transform().sizeDelta = {900, 590};
    paint(stretched("Bg", root), {1, 0.90f, 0.80f}, false);
    auto* panel = root->AddComponent<ProgressionOfferPanel>();
    panel->_titleText = field(placed("Title", root, {0.5f, 1}, {0, -60}, {840, 70}), "", 50, kInk);
    panel->_timer = timerView(placed("Timer", root, {0.5f, 1}, {0, -120}, {400, 50}), 36, kSale);
    panel->_bar = progressBar(root, {0, 20}, {700, 60});
    label(placed("Hint", root, {0.5f, 0.5f}, {0, -60}, {820, 50}), "Each step opens the next", 32, kInk);
    panel->_claimButton = button("OpenButton", root, {0.5f, 0}, {0, kPagePayY}, {380, 110}, kButton, "Open", 44);
}
}  // namespace

// The popup's content and the shop page share offerContent and differ only in their size and the
// page flag.
void registerOfferTemplates() {
    using engine::AssetCatalog;
    AssetCatalog::registerTemplate(offer_templates::kButton, offerButton);
    AssetCatalog::registerTemplate(offer_templates::kPopupContent,
                                   [](GameObject* root) { offerContent(root, {940, 1060}, false); });
    AssetCatalog::registerTemplate(offer_templates::kShopPage,
                                   [](GameObject* root) { offerContent(root, {900, 590}, true); });
    AssetCatalog::registerTemplate(offer_templates::kTierRow, tierRow);
    AssetCatalog::registerTemplate(offer_templates::kProgressionPage, progressionPage);
}

// Adds the component and takes over the close button, but puts no offer content in the panel.
void buildOfferPopupContent(Popup* popup, GameObject* panel) {
    auto* view = popup->gameObject()->AddComponent<OfferPopup>();
    // closing over the board asks first
    if (auto* close = panel->child("Header/CloseButton")->GetComponent<engine::Button>()) {
        // The header's button comes ready made, so earlier handlers are dropped first; one left
        // bound would run beside hide() and could close the popup without the question.
        close->onClick.ClearBound();
        close->onClick.Bind(view, [](OfferPopup& self) { self.hide(); });
    }
    (void)panel;
}

void buildOfferClosePopupContent(Popup* popup, GameObject* panel) {
    label(placed("Question", panel, {0.5f, 0.5f}, {0, 90}, {760, 200}),
          "Take the offer off the board? It stays in the offers beside the room.", 40, kInk);
    // the offer stays where it is; the question and the offer's popup close
    auto keep = [](Popup&) {
        for (const char* name : {"OfferClosePopup", "OfferPopup", "ProgressionOfferPopup"}) {
            Popup* p = UIController::popups().find(name);
            if (p && p->gameObject()->activeSelf()) p->hidePopup();
        }
    };
    auto* keepButton = button("KeepButton", panel, {0.5f, 0}, {-200, 120}, {340, 120}, kButton, "Keep", 44);
    keepButton->onClick.Bind(popup, keep);
    auto* removeButton = button("RemoveButton", panel, {0.5f, 0}, {200, 120}, {340, 120}, kClose, "Remove", 44);
    // Passes the removal to the OfferPopup component and closes nothing itself. If the popup or
    // its component isn't found, the tap does nothing.
    removeButton->onClick.Bind(popup, [](Popup&) {
        if (Popup* offers = UIController::popups().find("OfferPopup"))
            if (auto* view = offers->gameObject()->GetComponent<OfferPopup>()) view->remove();
    });
    if (auto* close = panel->child("Header/CloseButton")->GetComponent<engine::Button>()) {
        close->onClick.ClearBound();
        // The cross counts as "Keep", so leaving the question never removes an offer.
        close->onClick.Bind(popup, keep);
    }
}

void buildProgressionOfferPopupContent(Popup* popup, GameObject* panel) {
    auto* view = popup->gameObject()->AddComponent<ProgressionOfferPopup>();
    view->_titleText = field(placed("OfferTitle", panel, {0.5f, 1}, {0, -200}, {860, 70}), "", 50, kInk);
    view->_timer = timerView(placed("Timer", panel, {0.5f, 1}, {0, -260}, {400, 50}), 36, kSale);
    view->_progress = progressBar(panel, {0, 0}, {760, 56});
    // progressBar() anchors to the panel's centre; this moves the bar to the top edge, from which
    // the title and the timer above it are measured.
    auto& bar = view->_progress->transform();
    bar.anchorMin = bar.anchorMax = {0.5f, 1};
    bar.anchoredPosition = {0, -330};
    // The 390 is the column's top edge below the panel's top and the 420 half its height, as the
    // offset gives the centre. The bar ends at 358, which leaves a gap of 32. Four rows of 200
    // with three gaps of 10 take 830 of the 840.
    auto* tiers = placed("Tiers", panel, {0.5f, 1}, {0, -390 - 420}, {880, 840});
    auto* column = tiers->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10;
    auto* pool = panel->AddComponent<TiersPovider>();
    pool->_container = tiers;
    // _tierPrefab points to the component on the template itself; no rows are made here. If the
    // template can't be loaded, the field is left as it was.
    if (GameObject* tpl = engine::AssetCatalog::LoadTemplateBlocking(offer_templates::kTierRow))
        pool->_tierPrefab = tpl->GetComponent<OfferTierView>();
    view->_tiersProvider = pool;
    if (auto* close = panel->child("Header/CloseButton")->GetComponent<engine::Button>()) {
        close->onClick.ClearBound();
        close->onClick.Bind(view, [](ProgressionOfferPopup& self) { self.hide(); });
    }
}

void buildShopOffers(GameObject* content) {
    auto* section = placed("OffersContent", content, {0.5f, 1}, {0, 0}, {900, 0});
    // With its pivot at the top, the section grows downwards from its place when it gets a height;
    // it starts with none.
    section->transform().pivot = {0.5f, 1};
    auto* holder = GameObject::Create("OfferContent", section);  // the page, as wide as the section
    auto& ht = holder->transform();
    // Anchored across the section's top edge with a zero sizeDelta, so it takes the section's full
    // width and begins with no height.
    ht.anchorMin = {0, 1};
    ht.anchorMax = {1, 1};
    ht.pivot = {0.5f, 1};
    ht.sizeDelta = {0, 0};
    holder->SetActive(false);
    auto* panel = section->AddComponent<OfferShopPanel>();
    // in the page's lower corners, beside its pay button; they leave the section's height alone
    auto arrow = [&](const char* name, float x, const char* sprite) {
        // Measured down from the section's top because the section's height changes. With 590-high
        // pages the pay button's centre lies 590 - 65 = 525 below the top, so kPageHeight has to
        // match the height of the page templates. The arrows start 290 from the middle and the
        // widest pay button ends at 210, which keeps them apart.
        auto* b = button(name, section, {0.5f, 1}, {x, -(OfferShopPanel::kPageHeight - kPagePayY)}, {140, 110},
                         kOfferBg, "", 40);
        paint(placed("Icon", b->gameObject(), {0.5f, 0.5f}, {0, 0}, {70, 70}), kWhite, false)->sprite = sprite;
        b->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
        b->gameObject()->SetActive(false);
        return b;
    };
    auto* prev = arrow("PrevButton", -360, "arrow_prev");
    prev->onClick.Bind(panel, [](OfferShopPanel& self) { self.prevOfferClick(); });
    // The panel gets the arrow's object and not its Button; the click is already bound to the
    // panel above.
    panel->prevButton = prev->gameObject();
    auto* next = arrow("NextButton", 360, "arrow_next");
    next->onClick.Bind(panel, [](OfferShopPanel& self) { self.nextOfferClick(); });
    panel->nextButton = next->gameObject();
    // Leaves a reference on the content object, so code that holds only the shop's content can
    // reach the panel.
    content->AddComponent<OfferShopPanelHolder>()->panel = panel;
}
