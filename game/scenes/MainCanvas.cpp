/*
 * Builds the whole UI tree in code: camera, canvas, controllers, the two screens, the popups and
 * the fade on top. Popups come from a table of looks: each entry first gets a common frame, then
 * the content builder chosen by its name, and is then registered with the UIController. Creation
 * order matters twice, since later siblings draw over earlier ones and some builders look up
 * objects made before them. Many links are found by child path, so object names are part of the
 * contract between the builders.
 */
#include "game/scenes/MainCanvas.h"

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/FindPopup.h"
#include "game/core/InitData.h"
#include "game/core/Timer.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopPopup.h"
#include "game/scenes/CurrencyCounters.h"
#include "game/liveops/NotificationController.h"
#include "game/scenes/OfferScenes.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
using scene_parts::button;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kButton;
using scene_parts::kHeader;
using scene_parts::kInk;
using scene_parts::kWhite;


// Colours of the main canvas.
constexpr Color kBoardBg{0.80f, 0.90f, 0.76f};
constexpr Color kRoomBg{0.95f, 0.90f, 0.82f, 0};  // clear: the room scene shows through
constexpr Color kBar{0.93f, 0.96f, 0.90f};
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kClose{0.88f, 0.33f, 0.29f};

// A screen: full-screen, its own canvas, switched by the registry.
Popup* screen(const std::string& name, GameObject* canvas, Color background) {
    auto* go = stretched(name, canvas);
    // The nested canvas sits on the screen's own object, together with the Popup component that is
    // returned for the registry.
    go->AddComponent<engine::Canvas>();
    paint(stretched("Bg", go), background, false);
    return go->AddComponent<Popup>();
}

// The look of one modal popup. The size and the colour are those of the sliding panel, not of the
// full-screen dim behind it. The name becomes the object's name and also selects the content
// builder in buildMainCanvas.
struct PopupLook {
    const char* name;
    const char* title;
    Vector2 size;
    Color panel;
};

// A modal popup: a dimmed full-screen object (taps stop there) and its panel, the "Tween" child that
// slides, with a header carrying the title and the close button. Inactive until shown.
Popup* popup(GameObject* canvas, const PopupLook& look) {
    auto* go = stretched(look.name, canvas);
    paint(go, kDim);
    auto* p = go->AddComponent<Popup>();
    auto* panel = placed("Tween", go, {0.5f, 0.5f}, {0, 0}, look.size);
    paint(panel, look.panel);
    // Callers read the panel back from tween to fill it, so it must be set before the popup is
    // returned.
    p->tween = panel;
    // The header is 140 high and centred 70 below the top edge, so it covers exactly the top 140
    // units of the panel; content has to start below that.
    auto* header = placed("Header", panel, {0.5f, 1}, {0, -70}, {look.size.x, 140});
    paint(header, kHeader, false);
    label(stretched("Title", header), look.title, 56, kWhite);
    auto* close = button("CloseButton", header, {1, 0.5f}, {-75, 0}, {110, 110}, kClose, "X", 56);
    close->onClick.Bind(p, [](Popup& self) { self.hidePopup(); });
    // Switched off only after the frame is complete. Content is added later to the inactive
    // object, which works because the builders go through pointers and child paths.
    go->SetActive(false);
    return p;
}

// Path "Scroll View/Viewport/Content/EnergyContent/EnergyAd/First" of the shops: the energy-for-ad
// offer at the top of the shop's list, its "First" badge marked while the ad was not seen. Then the
// coins, the gem packs and a gift pack.
void shopContent(Popup* popup, GameObject* panel, const std::string& giftType) {
    // The view takes its size from the panel: 1000 by 1600 gives 940 by 1400. Moved down by 70, it
    // leaves 30 units under the header, at the sides and at the bottom.
    auto* view = placed("Scroll View", panel, {0.5f, 0.5f}, {0, -70}, {panel->transform().sizeDelta.x - 60,
                                                                         panel->transform().sizeDelta.y - 200});
    paint(view, {1, 1, 1, 0.35f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* viewport = stretched("Viewport", view);
    paint(viewport, kWhite);
    // The white image gives the mask its shape, and showMaskGraphic = false keeps the white itself
    // from being drawn.
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = GameObject::Create("Content", viewport);
    auto& ct = content->transform();
    // Anchored across the viewport's top edge with the pivot there too, the list takes the
    // viewport's width and grows downwards, so its first section stays at the top when its height
    // changes.
    ct.anchorMin = {0, 1};
    ct.anchorMax = {1, 1};
    ct.pivot = {0.5f, 1};
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;

    // Any name but "ShopPopup" counts as an event shop, so renaming the main shop's object would
    // silently change which sections and which component it gets.
    const bool eventShop = popup->gameObject()->name() != "ShopPopup";
    for (const ShopSection& section : shopSections(giftType))
        if (!eventShop || section.inEventShop) section.build(content);
    // Runs after the loop because it arranges the sections that are under content by then; a
    // section added later would miss this pass.
    ShopController::layoutSections(content);
    GameObject* forAd = content->child("EnergyContent/EnergyAd");
    // Both shops share the list and the energy offer, but the event shop may lack the sections
    // looked up below, so it gets its own component and leaves here.
    if (eventShop) {
        popup->gameObject()->AddComponent<ShopEventPopup>()->EnergyForAd = forAd;
        return;
    }
    auto* shop = popup->gameObject()->AddComponent<ShopPopup>();
    // The timers sit on the popup's parent, the canvas, and not on the popup, which is inactive
    // while closed.
    popup->gameObject()->parent()->AddComponent<ShopSaleTimers>()->shop = shop;
    shop->EnergyForAd = forAd;
    shop->content = content;
    // These paths must match the names that the section builders give their objects. They can be
    // resolved only now, after the sections have been built.
    shop->pigItem = content->child("DailyContent/Piggy");
    shop->gems2Item = content->child("DailyContent/2Gems");
    shop->chipsSaleRefreshButton = content->child("SaleContent/RefreshButton");
    shop->chipsSaleRefreshAdButton = content->child("SaleContent/RefreshAdButton");
    GameObject* freeCoins = content->child("FreeCoinsContent");
    // The free coins section is used without a null check, so the main shop's list must contain
    // it. Its timer is on the section itself, the coins are a child of it.
    shop->freeCoinsTimer = freeCoins->GetComponent<Timer>();
    shop->freeCoinsContent = freeCoins->child("FreeCoins");
}

// Path "WithVip/Energy/EnergyForAd/First" of the energy popup.
void energyContent(Popup* popup, GameObject* panel) {
    auto* withVip = placed("WithVip", panel, {0.5f, 0.5f}, {0, -60}, {800, 560});
    auto* energy = placed("Energy", withVip, {0.5f, 0.5f}, {0, 0}, {800, 560});
    auto* title = label(placed("Text", energy, {0.5f, 1}, {0, -70}, {760, 100}), "Out of energy", 48, kInk);
    // Creates the products under energy, EnergyForAd among them, so it has to run before the
    // lookup at the end of this function.
    buildEnergyPopupProducts(energy);
    buildVipEntry(panel, {0, 110}, {620, 110});  // VIP doubles the cap and fills it
    auto* cs = popup->gameObject()->AddComponent<EnergyPopCs>();
    cs->titleText = title;
    cs->EnergyForAd = energy->child("EnergyForAd");
}

// The board screen: the header with the currencies, the task strip's room, the 7 by 9 board, the
// selected-chip bar (and the tutorial's text in its place), and the bottom bar with the storage box.
void boardScreen(Popup* gameUI, UIController* ui) {
    GameObject* go = gameUI->gameObject();
    auto* top = placed("Top", go, {0.5f, 1}, {0, -60}, {1080, 120});
    paint(top, kHeader);
    ui->headerCurrencies = top;
    buildCurrencyCounters(top);

    // Centred 952 above the bottom and 1190 high, the field spans 357 to 1547. The info bar below
    // it ends at 350 and the bottom bar at 160, so moving one of them means checking the others.
    auto* field = placed("Field", go, {0.5f, 0}, {0, 952}, {940, 1190});
    paint(field, {0.62f, 0.76f, 0.56f});
    auto* gridGo = placed("Grid", field, {0.5f, 0.5f}, {0, 0}, {920, 1184});
    auto* grid = gridGo->AddComponent<engine::GridLayoutGroup>();
    // Seven columns take 7 * 128 + 6 * 4 = 920 units and nine rows take 9 * 128 + 8 * 4 = 1184,
    // which is the size of Grid. The field around it leaves 10 units at each side and 3 above and
    // below.
    grid->cellSize = {128, 128};
    grid->spacing = {4, 4};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    ui->grid = grid;

    auto* info = placed("InfoPanel", go, {0.5f, 0}, {0, 260}, {1040, 180});
    paint(info, kBar);
    ui->infoPanel = info;
    // Has the same rectangle as InfoPanel and is created after it, so it covers that bar when
    // active.
    auto* tutorialInfo = placed("TutorialInfoPanel", go, {0.5f, 0}, {0, 260}, {1040, 180});
    paint(tutorialInfo, {1, 0.96f, 0.80f});
    label(stretched("Text", tutorialInfo), "", 40, kInk);
    tutorialInfo->SetActive(false);
    ui->tutorialInfoPanel = tutorialInfo;

    auto* bottom = placed("Bottom", go, {0.5f, 0}, {0, 80}, {1080, 160});
    paint(bottom, kHeader);
    auto* home = button("HomeButton", bottom, {0, 0.5f}, {110, 0}, {180, 130}, kButton, "Home", 44);
    home->onClick.Bind(ui, [](UIController& c) { c.showScreen("RoomUI"); });
    auto* storage = button("Storage", bottom, {1, 0.5f}, {-110, 0}, {180, 130}, {0.62f, 0.45f, 0.30f}, "Box", 44);
    ui->storageTr = storage->gameObject();
}

// The reward popup's picture (or, in its place, the copy of the bought entry's icon), the amount won and
// a title of its own below the header, which the popup fills from its key.
void rewardContent(Popup* popup, GameObject* panel) {
    auto* reward = popup->gameObject()->AddComponent<RewardPopup>();
    reward->titleText = label(placed("RewardTitle", panel, {0.5f, 0.5f}, {0, 270}, {800, 80}), "", 48, kInk);
    reward->image = paint(placed("Image", panel, {0.5f, 0.5f}, {0, 30}, {320, 320}), kWhite, false);
    // An empty holder with the picture's position and size, so a copied icon placed in it appears
    // where the picture would be.
    reward->imageTr = placed("ImageTr", panel, {0.5f, 0.5f}, {0, 30}, {320, 320});
    reward->countText = label(placed("Count", panel, {0.5f, 0.5f}, {0, -230}, {600, 110}), "", 72, kInk);
}

// Every popup the game opens by name, in drawing order (later ones on top).
const std::vector<PopupLook>& popupLooks() {
    // Built once on the first call and then returned by reference. Two orders in it matter:
    // ShopPopup comes before the free coins popups, which look it up while being built, and a
    // popup opened from another one comes after it so that it draws on top.
    static const std::vector<PopupLook> looks = {
        {"TaskPopup", "Task", {940, 1100}, {1, 0.97f, 0.88f}},
        {"VariantsPopup", "Choose a style", {1000, 520}, {0.98f, 0.94f, 0.86f}},
        {"RoomsPopup", "Rooms", {960, 1400}, {0.96f, 0.92f, 0.86f}},
        {"RoomCompletePopup", "Room complete", {900, 1000}, {1, 0.95f, 0.78f}},
        {"LevelPopup", "Level up", {900, 1000}, {1, 0.95f, 0.78f}},
        {"InventoryPopup", "Inventory", {980, 900}, {0.93f, 0.90f, 0.84f}},
        // under the item popup, which a leaderboard row's reward opens (as the shops' cells do)
        {"LeaderboardPopup", "Leaderboard", {960, 1600}, {0.88f, 0.94f, 1}},
        {"TournamentInfoPopup", "Tournament", {900, 1100}, {0.88f, 0.94f, 1}},
        {"TournamentFinishedPopup", "Tournament over", {900, 1100}, {0.88f, 0.94f, 1}},
        {"EditNamePopup", "Your name", {860, 600}, {0.95f, 0.95f, 0.95f}},
        {"ShopPopup", "Shop", {1000, 1600}, {0.98f, 0.93f, 0.80f}},
        {"ShopEventPopup", "Event shop", {1000, 1600}, {0.96f, 0.88f, 0.95f}},
        // over the shops too, whose sale and pack cells open an item's information
        {"InfoPopup", "Item", {900, 1000}, {0.95f, 0.95f, 0.98f}},
        {"ContentPopup", "Contents", {900, 1000}, {0.95f, 0.95f, 0.98f}},
        {"FindPopup", "Item source", {900, FindPopup::kOneRowHeight}, {0.95f, 0.95f, 0.98f}},
        {"EnergyPopup", "Energy", {900, 900}, {0.85f, 0.93f, 1}},
        {"FreeCoins1Popup", "Free coins", {860, 900}, {1, 0.95f, 0.75f}},
        {"FreeCoins2Popup", "Free coins", {860, 900}, {1, 0.95f, 0.75f}},
        {"OfferPopup", "Special offer", {940, 1200}, {1, 0.90f, 0.80f}},
        {"ProgressionOfferPopup", "Offer", {940, 1300}, {1, 0.90f, 0.80f}},
        {"OfferClosePopup", "Leave the offer?", {860, 700}, {1, 0.90f, 0.80f}},  // over either offer popup
        {"GoldenPassPopup", "Golden pass", {1000, 1600}, {1, 0.92f, 0.70f}},
        {"BuyGoldenPassPopup", "Golden pass", {900, 1100}, {1, 0.92f, 0.70f}},
        {"VipPopup", "VIP", {900, 1100}, {0.96f, 0.90f, 1}},
        {"EventNoticePopup", "Events", {900, 1000}, {0.96f, 0.88f, 0.95f}},
        {"EventCompletePopup", "Event complete", {900, 1000}, {0.96f, 0.88f, 0.95f}},
        {"ActivityPopup", "Events", {960, 1300}, {0.96f, 0.88f, 0.95f}},
        {"AchievementPopup", "Achievements", {960, 1500}, {0.94f, 0.96f, 0.88f}},
        {"AchievementRewardPopup", "Achievement", {860, 900}, {0.94f, 0.96f, 0.88f}},
        {"NotificationsRequestPopup", "Notifications", {860, 800}, {0.95f, 0.95f, 0.95f}},
        {"SettingsPopup", "Settings", {900, 1320}, {0.92f, 0.92f, 0.95f}},
        {"RewardPopup", "Reward", {860, 900}, {1, 0.95f, 0.75f}},
        {"PrivacyPopup", "Privacy", {940, 1300}, {0.95f, 0.96f, 1}},
    };
    return looks;
}

}  // namespace

UIController* buildMainCanvas() {
    auto* cameraGo = GameObject::Create("CameraUI");
    cameraGo->transform().anchoredZ = -1000;  // in front of the room
    auto* cameraUI = cameraGo->AddComponent<engine::Camera>();

    auto* canvasGo = GameObject::Create("Canvas");
    auto& ct = canvasGo->transform();
    ct.sizeDelta = {engine::Canvas::kDesignWidth, engine::Canvas::kDesignHeight};
    // With a centred pivot, half the design size as position puts the canvas's lower left corner
    // at the origin.
    ct.anchoredPosition = {engine::Canvas::kDesignWidth / 2, engine::Canvas::kDesignHeight / 2};
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cameraUI;
    canvasGo->AddComponent<engine::GraphicRaycaster>();

    // The controller is created before the screens because their builders store the grid, the
    // panels and other parts straight into it.
    auto* ui = GameObject::Create("UIController")->AddComponent<UIController>();
    GameObject::Create("CurrencyController")->AddComponent<CurrencyController>();
    ui->canvasUI = canvas;
    ui->cameraUI = cameraUI;

    // Both screens are created before the popups, so every popup draws over them.
    Popup* gameUI = screen("GameUI", canvasGo, kBoardBg);
    boardScreen(gameUI, ui);
    Popup* roomUI = screen("RoomUI", canvasGo, kRoomBg);
    buildRoomScreen(roomUI, ui);
    gameUI->gameObject()->SetActive(false);  // the game opens on the room
    ui->screensList = {gameUI, roomUI};

    // Has its own builder instead of a table entry. Being made first, it lies below all the popups
    // of the loop.
    ui->popupsList.push_back(buildTasksPopup(canvasGo));
    // Each pass builds the frame, adds the content that matches the name and registers the popup.
    // A name that matches no branch keeps just the frame with its title and close button, so a new
    // table entry usually needs a branch here too.
    for (const PopupLook& look : popupLooks()) {
        Popup* p = popup(canvasGo, look);
        GameObject* panel = p->tween.get();
        // A std::string makes the == below compare text; two const char* would compare addresses.
        const std::string name = look.name;
        if (name == "ShopPopup") shopContent(p, panel, "custom_weekend");
        if (name == "ShopEventPopup") shopContent(p, panel, "eventshop_custom1");
        if (name == "EnergyPopup") energyContent(p, panel);
        if (name == "FreeCoins1Popup" || name == "FreeCoins2Popup") {
            // Relies on an earlier pass: shopContent must already have added the ShopPopup
            // component to this object. Moving the free coins entries above the shop in the table
            // would break the lookup.
            auto* shop = canvasGo->child("ShopPopup")->GetComponent<ShopPopup>();
            const bool first = name == "FreeCoins1Popup";
            buildFreeCoinsPopupContent(panel, first ? 60 : 90, first, shop);
        }
        if (name == "RewardPopup") rewardContent(p, panel);
        if (name == "TaskPopup") buildTaskPopupContent(p, panel);
        if (name == "VariantsPopup") buildVariantsPopupContent(p, panel);
        if (name == "RoomCompletePopup") buildRoomCompletePopupContent(p, panel);
        if (name == "LevelPopup") buildLevelPopupContent(p, panel);
        if (name == "InfoPopup") buildInfoPopupContent(p, panel);
        if (name == "ContentPopup") buildContentPopupContent(p, panel);
        if (name == "FindPopup") buildFindPopupContent(p, panel);
        if (name == "PrivacyPopup") buildPrivacyPopupContent(p, panel);
        // Also takes the room screen, which is why that screen has to be built before this loop.
        if (name == "ActivityPopup") buildActivityPopupContent(p, panel, roomUI);
        if (name == "RoomsPopup") buildRoomsPopupContent(p, panel);
        if (name == "EventNoticePopup") buildEventNoticePopupContent(p, panel);
        if (name == "EventCompletePopup") buildEventCompletePopupContent(p, panel);
        if (name == "LeaderboardPopup") buildLeaderboardPopupContent(p, panel);
        if (name == "TournamentInfoPopup") buildTournamentInfoPopupContent(p, panel);
        if (name == "TournamentFinishedPopup") buildTournamentFinishedPopupContent(p, panel);
        if (name == "EditNamePopup") buildEditNamePopupContent(p, panel);
        if (name == "AchievementPopup") buildAchievementPopupContent(p, panel);
        if (name == "AchievementRewardPopup") buildAchievementRewardPopupContent(p, panel);
        if (name == "GoldenPassPopup") buildGoldenPassPopupContent(p, panel);
        if (name == "BuyGoldenPassPopup") buildBuyGoldenPassPopupContent(p, panel);
        if (name == "VipPopup") buildVipPopupContent(p, panel);
        if (name == "SettingsPopup") buildSettingsPopupContent(p, panel);
        if (name == "NotificationsRequestPopup") {
            label(placed("Text", panel, {0.5f, 1}, {0, -340}, {780, 300}),
                  "Allow notifications to know when your energy is back?", 44, kInk);
            // The buttons are 340 wide and centred 200 to either side of the middle, which leaves
            // 60 units between them.
            auto* yes = button("AllowButton", panel, {0.5f, 0}, {-200, 130}, {340, 130}, kButton, "Allow", 48);
            yes->onClick.Bind(p, [](Popup& self) {
                // The controller may be absent, in which case the answer is dropped and the popup
                // still closes. The header's close button calls neither allow nor deny.
                if (auto* n = NotificationController::instance()) n->allow();
                self.hidePopup();
            });
            auto* no = button("DenyButton", panel, {0.5f, 0}, {200, 130}, {340, 130}, kClose, "Not now", 48);
            no->onClick.Bind(p, [](Popup& self) {
                if (auto* n = NotificationController::instance()) n->deny();
                self.hidePopup();
            });
        }
        if (name == "OfferPopup") buildOfferPopupContent(p, panel);
        if (name == "OfferClosePopup") buildOfferClosePopupContent(p, panel);
        if (name == "ProgressionOfferPopup") buildProgressionOfferPopupContent(p, panel);
        // A second branch for the same name: the empty version line is added after the settings
        // content, so it draws over it where they meet.
        if (name == "SettingsPopup")
            label(placed("VersionText", panel, {0.5f, 0}, {0, 50}, {800, 60}), "", 32, kInk);
        ui->popupsList.push_back(p);
    }

    if (InitData::Cheat()) {
        // Built by hand after the loop, so it exists only when the cheat check passes and draws
        // above the popups of the table. The temporary look is enough, as popup() keeps no
        // reference to it.
        Popup* dev = popup(canvasGo, {"DebuggingPopup", "Developer", {1000, 1500}, {0.92f, 0.92f, 0.95f}});
        buildDebuggingPopupContent(dev, dev->tween.get());
        ui->popupsList.push_back(dev);
    }

    // On top of everything: the fade of a screen switch, which also stops taps while it shows.
    auto* splashGo = stretched("Splash", canvasGo);
    // Starts with alpha 0, so activating the splash doesn't darken the screen until its alpha is
    // raised. It has to stay the canvas's last child to cover the popups as well.
    ui->splash = paint(splashGo, {0.08f, 0.08f, 0.12f, 0});
    paint(stretched("Bg", splashGo), Color::clear());  // shown from the start by the analytics
    splashGo->child("Bg")->SetActive(false);
    // Inactive at the start, because an active splash would take the taps even while it is
    // transparent.
    splashGo->SetActive(false);
    return ui;
}
