#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class GoldenPassController;
class Popup;
class UIController;

// The content of the main canvas's screens and popups, each in a file of its own. panel is the popup's
// sliding "Tween" child, which already carries the header with the title and the close button.
void buildRoomScreen(Popup* roomUI, UIController* ui);           // RoomScreen.cpp
// The four gift panels of "ActivityPopup", which the room screen switches.
void buildActivityPopupContent(Popup* popup, engine::GameObject* panel, Popup* roomUI);  // RoomScreen.cpp
Popup* buildTasksPopup(engine::GameObject* canvas);              // TasksPopupContent.cpp
void buildTaskPopupContent(Popup* popup, engine::GameObject* panel);          // TaskPopupContent.cpp
void buildVariantsPopupContent(Popup* popup, engine::GameObject* panel);      // VariantsPopupContent.cpp
void buildRoomCompletePopupContent(Popup* popup, engine::GameObject* panel);  // RoomCompletePopupContent.cpp
void buildLevelPopupContent(Popup* popup, engine::GameObject* panel);         // LevelPopupContent.cpp
void buildInfoPopupContent(Popup* popup, engine::GameObject* panel);          // InfoPopupContent.cpp
void buildContentPopupContent(Popup* popup, engine::GameObject* panel);       // InfoPopupContent.cpp
void buildFindPopupContent(Popup* popup, engine::GameObject* panel);          // InfoPopupContent.cpp
// Also makes the scene's PrivacyController, which shows it.
void buildPrivacyPopupContent(Popup* popup, engine::GameObject* panel);       // PrivacyPopupContent.cpp
void buildAchievementPopupContent(Popup* popup, engine::GameObject* panel);        // AchievementPopupContent.cpp
void buildAchievementRewardPopupContent(Popup* popup, engine::GameObject* panel);  // AchievementPopupContent.cpp
// The privacy policy's and the user agreement's buttons side by side, centred `halfGap` either side of
// `at` on `anchor`; the privacy popup and the settings both show them.
void policyLinks(engine::GameObject* panel, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
                 float halfGap);                                              // PrivacyPopupContent.cpp
// Also makes the scene's SettingController, which reads its code fields.
void buildSettingsPopupContent(Popup* popup, engine::GameObject* panel);      // SettingsPopupContent.cpp
// The developer panel, built in a cheat build only.
void buildDebuggingPopupContent(Popup* popup, engine::GameObject* panel);     // DebuggingPopupContent.cpp
void buildRoomsPopupContent(Popup* popup, engine::GameObject* panel);         // RoomsPopupContent.cpp
void buildEventNoticePopupContent(Popup* popup, engine::GameObject* panel);   // EventPopupsContent.cpp
void buildEventCompletePopupContent(Popup* popup, engine::GameObject* panel); // EventPopupsContent.cpp
// The golden pass ladder, and the pass's purchase; the pictures of the pass's rewards, on its controller.
void buildGoldenPassRewardIcons(GoldenPassController* pass);                   // GoldenPassPopupContent.cpp
void buildGoldenPassPopupContent(Popup* popup, engine::GameObject* panel);     // GoldenPassPopupContent.cpp
void buildBuyGoldenPassPopupContent(Popup* popup, engine::GameObject* panel);  // GoldenPassPopupContent.cpp
// VipPopupContent.cpp: the VIP window with its pay button, and a button into it from another window,
// hidden while the player is VIP.
void buildVipPopupContent(Popup* popup, engine::GameObject* panel);
void buildVipEntry(engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size);
// TournamentContent.cpp: the tournament's popups, and its button on the room screen's bottom panel.
void buildLeaderboardPopupContent(Popup* popup, engine::GameObject* panel);
void buildTournamentInfoPopupContent(Popup* popup, engine::GameObject* panel);
void buildTournamentFinishedPopupContent(Popup* popup, engine::GameObject* panel);
void buildEditNamePopupContent(Popup* popup, engine::GameObject* panel);
void buildTournamentButton(engine::GameObject* parent, engine::Vector2 offset);
// The shop's sections, each appended to the shop's scrolled content (ShopController::layoutSections
// stacks them in the order they were built; a section named "<where>Content" is where showShop(where)
// scrolls to).
// The gem packs and one gift pack.
void buildShopPacks(engine::GameObject* content, const std::string& giftType);  // ShopPacksContent.cpp
// The energy section (10 for an ad, 100 for gems), the coins for gems and the free coins for videos.
void buildShopEnergy(engine::GameObject* content);     // ShopPacksContent.cpp
void buildShopCoins(engine::GameObject* content);      // ShopPacksContent.cpp
void buildShopFreeCoins(engine::GameObject* content);  // ShopPacksContent.cpp
// One section of the shop's list; build appends it to the content. A new section is one more entry of
// shopSections, in its place in the list.
struct ShopSection {
    std::function<void(engine::GameObject* content)> build;
    bool inEventShop = false;  // the event shop has only the energy, the coins and the packs
};
// The shop's sections from its top; giftType is the shop's gift pack.
std::vector<ShopSection> shopSections(const std::string& giftType);  // ShopPacksContent.cpp
// The two popups after a free coins video: the coins, and after the first the offer of a second video.
class ShopPopup;
void buildFreeCoinsPopupContent(engine::GameObject* panel, int coins, bool offerSecond, ShopPopup* shop);
// The energy popup's two products: 10 for a video and 100 for gems.
void buildEnergyPopupProducts(engine::GameObject* energy);     // ShopPacksContent.cpp
// The board-item and booster sales with their refresh, and the daily products.
void buildShopSales(engine::GameObject* content);  // ShopPacksContent.cpp
void buildShopDaily(engine::GameObject* content);  // ShopPacksContent.cpp
