#include "game/scenes/PopupContents.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "game/progression/VariantsPopup.h"
#include "game/scenes/SceneParts.h"
#include "game/services/AdButton.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::button;
using scene_parts::field;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kInk;
using scene_parts::kWhite;

namespace {
constexpr Color kCard{1, 1, 1};
constexpr Color kHighlight{1, 0.78f, 0.20f};
constexpr Vector2 kCardSize{260, 400};

// Children in price-type order: owned (or free), ad, coins, gems, capsule machine. Coins and gems carry
// a "Text" for the price.
void priceRow(GameObject* row, int fontSize, bool onButton) {
    struct Look {
        const char* name;
        const char* caption;
        Color color;
    };
    const Look looks[] = {
        {"Owned", onButton ? "Select" : "Owned", {0.30f, 0.70f, 0.35f}},
        {"Ad", "Watch ad", {0.35f, 0.55f, 0.90f}},
        {"Coins", "", {0.95f, 0.72f, 0.15f}},
        {"Gems", "", {0.60f, 0.35f, 0.85f}},
        {"Gasha", "Capsule", {0.90f, 0.40f, 0.55f}},
    };
    for (const Look& look : looks) {
        GameObject* child = stretched(look.name, row);
        paint(child, look.color, false);
        const std::string name = look.name;
        const std::string caption = name == "Coins" ? "0 coins" : name == "Gems" ? "0 gems" : look.caption;
        if (name == "Coins" || name == "Gems") {
            // the price, written when shown, after the picture of what it is paid in
            const float icon = static_cast<float>(fontSize) + 8;
            paint(placed("Icon", child, {0.5f, 0.5f}, {-50, 0}, {icon, icon}), kWhite, false)->sprite =
                name == "Coins" ? "coin" : "gem";
            field(placed("Text", child, {0.5f, 0.5f}, {22, 0}, {120, icon}), caption, fontSize, kWhite);
        } else
            label(stretched("Caption", child), caption, fontSize, kWhite);
        child->SetActive(false);
    }
}

// One variant: its card (a tap highlights the variant), the highlight "Bg/Image", the picture
// "VariantIconMask/VariantIcon", the price it shows ("PricePreview") and, for the highlighted one, the
// price to pay ("PriceButton").
GameObject* variantButton(GameObject* group, int index) {
    auto* card = GameObject::Create("Variant" + std::to_string(index), group);
    card->transform().sizeDelta = kCardSize;
    auto* tap = card->AddComponent<engine::Button>();
    tap->targetGraphic = paint(card, Color::clear());
    tap->onClick.Bind(tap, [](engine::Button& self) {
        if (auto* popup = self.GetComponentInParent<VariantsPopup>()) popup->variantClick(&self.transform());
    });

    auto* bg = stretched("Bg", card);
    paint(bg, kCard, false);
    auto* highlight = placed("Image", bg, {0.5f, 0.5f}, {0, 0}, {kCardSize.x + 16, kCardSize.y + 16});
    paint(highlight, kHighlight, false);
    highlight->transform().SetAsFirstSibling();
    highlight->SetActive(false);
    // The card's face is drawn over the highlight frame.
    paint(placed("Face", bg, {0.5f, 0.5f}, {0, 0}, kCardSize), kCard, false);

    // top to bottom without overlaps: the picture, the price it shows, the price to pay
    auto* mask = placed("VariantIconMask", card, {0.5f, 1}, {0, -115}, {200, 200});
    paint(mask, {0.93f, 0.90f, 0.85f}, false);
    mask->AddComponent<engine::Mask>();
    paint(stretched("VariantIcon", mask), kWhite, false);

    auto* preview = placed("PricePreview", card, {0.5f, 0}, {0, 145}, {220, 56});
    priceRow(preview, 30, false);

    auto* priceGo = placed("PriceButton", card, {0.5f, 0}, {0, 58}, {240, 80});
    auto* price = priceGo->AddComponent<engine::Button>();
    price->targetGraphic = paint(priceGo, Color::clear());
    priceRow(priceGo, 34, true);
    // The ad price: greyed while its video is not ready or the delay between videos runs.
    if (GameObject* ad = priceGo->child("Ad")) {
        auto* adButton = ad->AddComponent<AdButton>();
        adButton->button = price;
        adButton->ADName = "box_mfzs";
        adButton->timerText = ad->child("Caption")->GetComponent<engine::Text>();
        auto* inactive = stretched("Inactive", ad);
        paint(inactive, {0.35f, 0.35f, 0.38f, 0.75f}, false);
        inactive->transform().SetAsFirstSibling();  // under the caption, which shows the countdown
        inactive->SetActive(false);
        adButton->inactive = inactive;
    }
    price->onClick.Bind(price, [](engine::Button& self) {
        if (auto* popup = self.GetComponentInParent<VariantsPopup>()) popup->priceButtonClick();
    });
    priceGo->SetActive(false);
    return card;
}
}  // namespace

void buildVariantsPopupContent(Popup* popup, GameObject* panel) {
    panel->transform().sizeDelta = {1000, 800};
    auto* variants = popup->gameObject()->AddComponent<VariantsPopup>();

    // The header's close button leaves through the popup, so a waiting completion goes on.
    if (GameObject* close = panel->child("Header/CloseButton"))
        if (auto* b = close->GetComponent<engine::Button>()) {
            b->onClick.ClearBound();
            b->onClick.Bind(variants, &VariantsPopup::hidePopupClick);
        }

    auto* view = placed("Scroll View", panel, {0.5f, 0.5f}, {0, 10}, {940, 420});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* viewport = stretched("Viewport", view);
    paint(viewport, {1, 1, 1, 0.35f});
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = true;
    auto* group = GameObject::Create("Group", viewport);
    auto& gt = group->transform();
    gt.anchorMin = {0, 0};
    gt.anchorMax = {0, 1};
    gt.pivot = {0, 0.5f};
    gt.sizeDelta = {940, 0};
    auto* layout = group->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->padding.left = 20;
    layout->padding.right = 20;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    for (int i = 0; i < 3; ++i) variantButton(group, i);
    scroll->content = group;
    scroll->viewport = viewport;
    scroll->vertical = false;

    // between the header and the cards
    auto* arrows = placed("TutorialArrows", panel, {0.5f, 0.5f}, {0, 240}, {600, 40});
    label(arrows, "Tap a style to try it", 32, kInk);
    arrows->SetActive(false);

    auto* select = button("SelectButton", panel, {0.5f, 0}, {0, 90}, {420, 120}, {0.30f, 0.70f, 0.35f}, "Select", 52);
    select->onClick.Bind(variants, &VariantsPopup::selectClick);

    variants->group = group;
    variants->tutorialArrows = arrows;
    variants->scroll = scroll;
}
