/*
 * Builds the golden pass window, the window that sells the pass, and the reward pictures stored on
 * the pass controller. The pass window has a header of level, stars, time and purchase over a
 * scrolling ladder, which starts with an empty column for level rows and the full bundle below it.
 * A level row is built once as an inactive template and handed to GoldenPassPopup. Objects are
 * left in their starting state here, and the parts that change later are stored in fields of the
 * popup, row and slot components.
 */
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/GameObject.h"
#include "game/economy/CheatButton.h"
#include "game/economy/IAPController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassPopup.h"
#include "game/offers/GoldenPassRewardIcon.h"
#include "game/offers/GoldenPassRewardItem.h"
#include "game/offers/GoldenPassRewardLevel.h"
#include "game/offers/GoldenPassRewardType.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::button;
using scene_parts::field;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::picture;
using scene_parts::placed;
using scene_parts::stretched;

namespace {

constexpr Color kFreeSlot{1, 0.98f, 0.92f};
constexpr Color kPaidSlot{1, 0.86f, 0.52f};
constexpr Color kGold{0.93f, 0.66f, 0.18f};
constexpr Color kTrack{0.85f, 0.80f, 0.70f};
constexpr Color kHighlight{1, 0.95f, 0.62f};
constexpr Color kClaim{0.30f, 0.68f, 0.33f};
constexpr Color kVip{0.62f, 0.40f, 0.85f};
constexpr Color kBuy{0.90f, 0.45f, 0.15f};
constexpr float kRowWidth = 940;
constexpr float kRowHeight = 250;
constexpr float kSlotWidth = 380, kSlotHeight = 230;
// A track is 400 wide and centred 260 from the middle, so it spans 60 to 460. That clears the
// level badge, which reaches 50, and stays inside the row's half width of 470. Changing the slot,
// badge or row width means checking this again.
constexpr float kTrackX = 260;  // the free track left of the level column, the paid one right of it

// The picture of each reward kind: the kind's picture and its count, infinite energy with its minutes
// instead, a level-up with no count at all.
void iconTemplates(GoldenPassController* pass) {
    if (!pass) return;
    GameObject* holder = pass->gameObject();
    // Indexed by the numeric value of GoldenPassRewardType, so kind 5 gets "golden_star". The
    // order must follow the enum, and the length must match the loop's 15.
    const char* sprites[] = {"",
                             "gem",
                             "coin",
                             "energy",
                             "level_star",
                             "golden_star",
                             "pass_level_up",
                             "infinite_energy",
                             "pass_inventory_slot",
                             "event_coin",
                             "event_energy",
                             "infinite_energy",
                             "InfinitePartyEnergy_1",
                             "GashaponTicket_1",
                             "GashaponPiece_1"};
    for (int kind = 0; kind < 15; ++kind) {
        const auto type = static_cast<GoldenPassRewardType>(kind);
        auto* go = placed("Icon_" + engine::DataAssetEnum<GoldenPassRewardType>::text(type), holder,
                          {0.5f, 0.5f}, {0, 0}, {170, 200});
        auto* icon = go->AddComponent<GoldenPassRewardIcon>();
        icon->icon = picture(placed("Picture", go, {0.5f, 0.5f}, {0, 20}, {140, 140}), sprites[kind]);
        icon->countText = field(placed("Count", go, {0.5f, 0}, {0, 22}, {170, 44}), "", 34, kInk);
        icon->minutesText = field(placed("Minutes", go, {0.5f, 0}, {0, 22}, {170, 44}), "", 34, kInk);
        const bool minutes =
            type == GoldenPassRewardType::InfiniteEnergy || type == GoldenPassRewardType::InfiniteEnergy2;
        // The two texts share one place at the bottom of the picture, so at most one of them may
        // be active.
        icon->countText->gameObject()->SetActive(!minutes && type != GoldenPassRewardType::LevelUp);
        icon->minutesText->gameObject()->SetActive(minutes);
        go->SetActive(false);
        // Added in the order of the kinds, so with a list that starts empty the index equals the
        // kind's number.
        pass->rewardsPrefabs.push_back(go);
    }
}

// One reward slot of a track: its picture at the left, its claim, VIP and lock marks at the right.
void slot(GameObject* group, bool free, GoldenPassPopup* popup) {
    // Both tracks use the same slot; the free flag decides its name, its colour and whether its
    // background reacts to taps.
    auto* go = placed(free ? "FreeSlot" : "PaidSlot", group, {0.5f, 0.5f}, {0, 0}, {kSlotWidth, kSlotHeight});
    auto* bg = paint(go, free ? kFreeSlot : kPaidSlot, !free);
    auto* item = go->AddComponent<GoldenPassRewardItem>();
    item->free = free;
    // Only a paid slot is a button as a whole, with its background as the target that takes the
    // tap. On a free slot paidItemButton stays unset.
    if (!free) {
        auto* b = go->AddComponent<engine::Button>();
        b->targetGraphic = bg;
        item->paidItemButton = b;
    }
    item->rewardTr = placed("RewardTr", go, {0.5f, 0.5f}, {-95, 0}, {170, 200});
    auto* claim = button("ClaimButton", go, {0.5f, 0.5f}, {95, -50}, {160, 80}, kClaim, "Claim", 34);
    claim->onClick.Bind(item, [](GoldenPassRewardItem& self) { self.claimClick(); });
    // Claim, VIP, lock and claimed marks all start hidden, so a fresh slot shows just its reward
    // until its state is set.
    claim->gameObject()->SetActive(false);
    item->claimButton = claim->gameObject();
    // The VIP button has exactly the place and size of the claim button, so the two must not be
    // shown together.
    auto* vip = button("VipButton", go, {0.5f, 0.5f}, {95, -50}, {160, 80}, kVip, "VIP", 34);
    // The slot handles the tap first, and only then does the VIP window open over the pass.
    vip->onClick.Bind(item, [](GoldenPassRewardItem& self) {
        self.showVipClick();
        UIController::showPopup("VipPopup");
    });
    vip->gameObject()->SetActive(false);
    item->vipButton = vip->gameObject();
    auto* lock = placed("Lock", go, {1, 1}, {-40, -40}, {64, 64});
    picture(lock, "pass_lock");
    lock->SetActive(false);
    item->lockGO = lock;
    auto* claimed = placed("Claimed", go, {0.5f, 0.5f}, {95, 30}, {90, 90});
    picture(claimed, "checkmark");
    claimed->SetActive(false);
    item->claimedGO = claimed;
    (void)popup;
}

// A track's column of slots in a row: the first slot is the template of a second one.
GameObject* group(GameObject* row, const char* name, float x, bool free, GoldenPassPopup* popup) {
    auto* go = GameObject::Create(name, row);
    auto& t = go->transform();
    // Anchored to the row's top and bottom with no extra height, the track follows the row: it is
    // 250 high in a plain row and grows when the row is made taller. Its width stays fixed at 400.
    t.anchorMin = {0.5f, 0};
    t.anchorMax = {0.5f, 1};
    t.sizeDelta = {kSlotWidth + 20, 0};
    t.anchoredPosition = {x, 0};
    auto* column = go->AddComponent<engine::VerticalLayoutGroup>();
    // The gap is what remains of kExtraHeight after one slot, so a second slot lengthens the
    // column by exactly kExtraHeight, gap included.
    column->spacing = GoldenPassRewardLevel::kExtraHeight - kSlotHeight;
    column->childAlignment = engine::TextAnchor::MiddleCenter;
    slot(go, free, popup);
    return go;
}

// One level row: the highlight under everything, the two tracks, the level bar and its number.
GameObject* rowTemplate(GameObject* holder, GoldenPassPopup* popup) {
    auto* go = placed("LevelRow", holder, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
    auto* level = go->AddComponent<GoldenPassRewardLevel>();
    auto* bg = paint(stretched("BgActive", go), kHighlight, false);
    // The highlight is both transparent and inactive. Activating it alone shows nothing; its alpha
    // has to be raised too.
    bg->color.a = 0;
    bg->gameObject()->SetActive(false);
    level->bgActive = bg;
    // Each line is 8 high and centred 4 inside its edge of the row, so it lies flush with that
    // edge and does not reach into the next row.
    auto* line1 = placed("LineActive1", go, {0.5f, 1}, {0, -4}, {kRowWidth, 8});
    paint(line1, kGold, false);
    line1->SetActive(false);
    level->lineActive1 = line1;
    auto* line2 = placed("LineActive2", go, {0.5f, 0}, {0, 4}, {kRowWidth, 8});
    paint(line2, kGold, false);
    line2->SetActive(false);
    level->lineActive2 = line2;

    // The track is made before the badge and so is drawn under it, with the number covering the
    // bar's middle. Like the reward tracks it stretches with the row's height, so the bars of rows
    // stacked without a gap join into one.
    auto* track = GameObject::Create("LevelTrack", go);
    auto& tt = track->transform();
    tt.anchorMin = {0.5f, 0};
    tt.anchorMax = {0.5f, 1};
    tt.sizeDelta = {28, 0};
    paint(track, kTrack, false);
    auto* fill = paint(stretched("LevelBgFill", track), kGold, false);
    // The fill amount has an effect only on an image of the Filled type. It starts at 0, an empty
    // bar.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->fillOrigin = 1;  // from the top: the ladder climbs down the list
    fill->setFillAmount(0);
    level->levelBgFill = fill;
    auto* badge = placed("LevelBadge", go, {0.5f, 0.5f}, {0, 0}, {100, 100});
    paint(badge, kGold, false);
    level->levelText = field(stretched("LevelText", badge), "1", 48, kWhite);

    level->freeGroup = group(go, "FreeGroup", -kTrackX, true, popup);
    level->paidGroup = group(go, "PaidGroup", kTrackX, false, popup);
    // The template is switched off only after all its parts are in place; whatever copies it has
    // to activate the copy.
    go->SetActive(false);
    return go;
}

// The last block of the ladder: the bundle's rewards, its claim button, its shade while the pass is
// not bought, its lock until the last level, its claimed mark and the levels-left hint.
GameObject* bundle(GameObject* contentAll, GoldenPassPopup* popup) {
    auto* go = placed("FullBundle", contentAll, {0.5f, 1}, {0, 0}, {kRowWidth, 420});
    paint(go, kPaidSlot, false);
    label(placed("Title", go, {0.5f, 1}, {0, -45}, {600, 60}), "Full bundle", 44, kInk);
    auto* items = placed("Items", go, {0.5f, 0.5f}, {0, 20}, {720, 170});
    auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    popup->fbItemsTr = items;
    // The item template hangs under the bundle and not under Items, so the horizontal layout never
    // reserves room for it. Its children's names, "Picture" and "Count", are the only handle on
    // them, as no field keeps them.
    auto* itemTemplate = placed("BundleItem", go, {0.5f, 0.5f}, {0, 0}, {150, 170});
    picture(placed("Picture", itemTemplate, {0.5f, 1}, {0, -60}, {120, 120}), "");
    field(placed("Count", itemTemplate, {0.5f, 0}, {0, 22}, {150, 44}), "", 34, kInk);
    itemTemplate->SetActive(false);
    popup->fbItemTemplate = itemTemplate;
    // Made before the shade, which is therefore drawn over it.
    auto* claim = button("ClaimButton", go, {0.5f, 0}, {0, 75}, {320, 100}, kClaim, "Claim", 44);
    claim->onClick.Bind(popup, [](GoldenPassPopup& self) { self.claimFullBundle(); });
    popup->fbClaimButton = claim->gameObject();
    // a light shade, so the claim button still reads under it and takes no taps away from it
    auto* shade = stretched("InactiveBg", go);
    paint(shade, {0.2f, 0.2f, 0.2f, 0.25f}, false);
    popup->fbInactiveBg = shade;
    auto* lockGroup = placed("LockGroup", go, {1, 1}, {-60, -60}, {80, 80});
    auto* lock = stretched("LockIcon", lockGroup);
    picture(lock, "pass_lock");
    popup->fbLockIcon = lock;
    // The claimed mark sits in the same corner, with the same size, as the lock group, so the lock
    // has to go when this mark appears.
    auto* claimed = placed("ClaimedIcon", go, {1, 1}, {-60, -60}, {80, 80});
    picture(claimed, "checkmark");
    claimed->SetActive(false);
    popup->fbClaimedIcon = claimed;
    auto* hint = placed("LevelsLeftText", go, {0.5f, 0.5f}, {0, -100}, {700, 70});
    popup->fbLevelsLeftText = field(hint, "", 44, {0.75f, 0.20f, 0.10f});
    hint->SetActive(false);
    return go;
}

}  // namespace

// Separate from the popup's content because the pictures belong to the pass controller, which may
// need them before or without the window. A null controller is ignored.
void buildGoldenPassRewardIcons(GoldenPassController* pass) {
    iconTemplates(pass);
}

void buildGoldenPassPopupContent(Popup* p, GameObject* panel) {
    // The component goes on the popup's own object, while everything it points to is built under
    // the panel.
    auto* popup = p->gameObject()->AddComponent<GoldenPassPopup>();
    // the templates wait, hidden, outside the ladder
    auto* templates = placed("Templates", panel, {0.5f, 0.5f}, {0, 0}, {0, 0});

    // the level badge, the stars to the next level, the time left and the purchase
    auto* badge = placed("ProgressLevel", panel, {0.5f, 1}, {-390, -240}, {150, 150});
    picture(badge, "golden_star");
    popup->levelText = field(placed("Level", badge, {0.5f, 0.5f}, {0, -4}, {100, 70}), "0", 52, kInk);
    popup->progressLevel = badge;
    // The sparkle has the badge's centre but is larger, 190 against 150, and comes after it, so
    // its faint glow lies over the badge and its surroundings.
    auto* sparkle = placed("Sparkle", panel, {0.5f, 1}, {-390, -240}, {190, 190});
    paint(sparkle, {1, 0.95f, 0.6f, 0.25f}, false);
    sparkle->SetActive(false);
    popup->progressLevelPS = sparkle;
    popup->starsText = field(placed("Stars", panel, {0.5f, 1}, {-210, -240}, {170, 50}), "0/5", 36, kInk);
    label(placed("TimerCaption", panel, {0.5f, 1}, {40, -205}, {300, 44}), "Ends in", 34, kInk);
    popup->timerText = field(placed("Timer", panel, {0.5f, 1}, {40, -260}, {300, 50}), "", 40, kInk);
    auto* buy = button("BuyButton", panel, {0.5f, 1}, {320, -235}, {280, 110}, kBuy, "Get the pass", 36);
    buy->onClick.Bind(p, [](Popup&) { UIController::showPopup("BuyGoldenPassPopup"); });
    popup->buyButton = buy->gameObject();
    // Takes the exact place of the buy button, so one must be hidden when the other is shown. It
    // starts hidden, as for a pass not yet bought.
    auto* bought = placed("BoughtMark", panel, {0.5f, 1}, {320, -235}, {280, 110});
    label(bought, "Pass active", 36, {0.20f, 0.55f, 0.25f});
    bought->SetActive(false);
    popup->boughtMark = bought;
    label(placed("FreeCaption", panel, {0.5f, 1}, {-kTrackX, -365}, {300, 50}), "Free", 38, kInk);
    label(placed("PaidCaption", panel, {0.5f, 1}, {kTrackX, -365}, {300, 50}), "Golden", 38, kInk);

    // the ladder, scrolled up and down
    auto* view = placed("Scroll", panel, {0.5f, 0}, {0, 20 + 1185 / 2.0f}, {960, 1185});
    // Fully transparent but still a target for input, so a drag can start anywhere in the area.
    paint(view, Color::clear());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* viewport = stretched("Viewport", view);
    // The mask cuts to the shape of this graphic, so the viewport needs one even though
    // showMaskGraphic keeps the white from being drawn.
    paint(viewport, {1, 1, 1, 1});
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* contentAll = placed("ContentAll", viewport, {0.5f, 1}, {0, 0}, {kRowWidth, 0});
    // With the pivot at the top, the content grows downwards from the viewport's upper edge as
    // rows are added, and the first level stays at the top.
    contentAll->transform().pivot = {0.5f, 1};
    contentAll->AddComponent<engine::VerticalLayoutGroup>()->childAlignment = engine::TextAnchor::UpperCenter;
    // The level rows go into a column of their own inside ContentAll. It is made before the
    // bundle, and the outer layout stacks children in order, so the bundle stays below however
    // many rows are added.
    auto* content = placed("Content", contentAll, {0.5f, 1}, {0, 0}, {kRowWidth, 0});
    content->transform().pivot = {0.5f, 1};
    content->AddComponent<engine::VerticalLayoutGroup>()->childAlignment = engine::TextAnchor::UpperCenter;
    scroll->content = contentAll;
    scroll->viewport = viewport;
    popup->contentAll = contentAll;
    popup->content = content;
    // Built under Templates and not in Content, where the layout would treat it as a row of the
    // ladder.
    popup->rewardLevelPrefab = rowTemplate(templates, popup);
    bundle(contentAll, popup);
}

void buildBuyGoldenPassPopupContent(Popup* /*popup*/, GameObject* panel) {
    auto* art = placed("Picture", panel, {0.5f, 1}, {0, -320}, {260, 260});
    picture(art, "golden_pass");
    const char* lines[] = {"Unlock the golden rewards of every level", "Energy cap +25",
                           "3 more inventory slots", "400 energy at once"};
    // The four lines stand 80 apart, at -520, -600, -680 and -760, under the picture. A further
    // line moves down towards the pay button, which is anchored to the panel's bottom.
    float y = -520;
    for (const char* line : lines) {
        label(placed("Line", panel, {0.5f, 1}, {0, y}, {800, 60}), line, 38, kInk);
        y -= 80;
    }
    // The price text is read once, while the window is built; nothing here refreshes it later.
    const std::string price = IAPController::priceLabel(std::string(GoldenPassController::kProductId));
    auto* pay = button("PayButton", panel, {0.5f, 0}, {0, 130}, {420, 130}, kBuy, "", 52);
    field(stretched("Price", pay->gameObject()), price, 52, kWhite);
    // No click handler is bound here: the button's link to the purchase is this component and the
    // product id it holds, the same id the price was read for.
    pay->gameObject()->AddComponent<CheatButton>()->productID = std::string(GoldenPassController::kProductId);
}
