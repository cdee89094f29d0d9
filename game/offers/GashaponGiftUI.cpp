/*
 * Shows one gift pack and places the order for it. The constructor takes the daily or the other
 * pack's configuration from GashaponVo, and onCreated uses its payID to find the gift row that
 * supplies the title, price and rewards. GoBuy places the order and closes the window without
 * granting anything itself.
 */
#include "game/offers/GashaponGiftUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/CSVLoader.h"
#include "game/core/L.h"
#include "game/core/shopCustomGiftCSV.h"
#include "game/economy/IAPController.h"
#include "game/minigames/ADPlayUtils.h"
#include "game/offers/GashaponVo.h"
#include "game/ui/PackageParts.h"

using package_parts::childOf;
using package_parts::setPage;
using package_parts::setText;
using ZQ::Scripts::module::CSV::shopCustomGiftCSV;

GashaponGiftUI::GashaponGiftUI(bool isDaily) : _isDaily(isDaily) {
    GashaponVo* model = GashaponVo::Instance();
    giftConfig = isDaily ? model->DailyGiftCfg : model->PromoteGiftCfg;
    CreateUI(
        "Gashapon", "GashaponGift", [this](const std::any&) { onCreated(); }, true);
}

void GashaponGiftUI::onCreated() {
    engine::GComponent* view = mainView.get();
    engine::GObject* root = view->GetChild("ui");
    ui = root ? root->asCom() : nullptr;
    if (engine::GObject* bg = view->GetChild("bg")) bg->onClick.Add([this] { dispose(); });
    if (engine::GObject* close = childOf(ui.get(), "closeBtn")) close->onClick.Add([this] { dispose(); });
    ADPlayUtils::BindBackKey(this, [this] { dispose(); });
    item0 = childOf(ui.get(), "item0");
    item1 = childOf(ui.get(), "item1");
    buyBtn = childOf(ui.get(), "buyBtn");
    if (buyBtn) buyBtn->onClick.Add([this] { GoBuy(); });

    auto gifts = CSVLoader::GetCSV<shopCustomGiftCSV>();
    // A missing configuration, a missing table and an unknown payID all give null here and share
    // the error branch below.
    auto gift = giftConfig && gifts ? gifts->find(std::to_string(giftConfig->payID)) : nullptr;
    if (!gift) {
        engine::Log::Error(std::string("the capsule machine's ") + (_isDaily ? "daily" : "weekly") +
                           " gift pack has no gift row");
        // With no row there is no price or reward to show, so buying is hidden. The close handlers
        // were wired earlier and still work.
        if (buyBtn) buyBtn->setVisible(false);
        return;
    }
    setText(childOf(buyBtn.get(), "title"), "￥" + engine::ToText(gift->price));
    setText(childOf(ui.get(), "title"), L::s(gift->title));
    std::vector<std::pair<Item*, int>> rewards;
    // Ids that match no item are dropped before the count is taken. A pack of two with one unknown
    // id therefore uses the "onlyOne" page, and a pack of three shows its first two.
    for (const auto& [id, count] : IAPController::SplitRewards(gift->rewards))
        if (Item* item = ItemsController::GetItemByID(id)) rewards.emplace_back(item, count);
    if (!rewards.empty()) ShowItem(item0.get(), rewards[0].first, rewards[0].second);
    if (rewards.size() == 1)
        setPage(ui.get(), "onlyOne", 1);
    else if (rewards.size() > 1)
        ShowItem(item1.get(), rewards[1].first, rewards[1].second);
}

void GashaponGiftUI::ShowItem(engine::GObject* cell, Item* item, int count) {
    if (!cell || !item) return;
    int type = 3;
    if (item->type == ItemType::Coin)
        type = 0;
    else if (item->type == ItemType::Gem)
        type = 1;
    else if (item->type == ItemType::GashaponTicket)
        type = 2;
    setPage(cell, "type", type);
    // Only page 3 is given a picture by code; for the other three the page alone tells the kinds
    // apart.
    if (type == 3) package_parts::showItem(childOf(cell, "item"), item);
    setText(childOf(cell, "price"), std::to_string(count));
}

void GashaponGiftUI::GoBuy() {
    // GoBuy disposes of the window right after ordering, so this test keeps a second click from
    // placing a second order.
    if (hasDispose || !giftConfig) return;
    IAPController::PlaceOrder(*giftConfig);
    dispose();
}

void GashaponGiftUI::dispose() {
    if (hasDispose) return;
    BaseSprite::dispose();
    ADPlayUtils::UnbindBackKey(this);
}
