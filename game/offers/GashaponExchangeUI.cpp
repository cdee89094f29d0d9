/*
 * Shows the exchange entries as a list of cells and runs a purchase from a cell's buy button. The
 * constructor borrows the entries from GashaponVo and starts the view; once that exists, the
 * shared list helper fills the cells through RenderListItem. Buy lets the entry charge and grant
 * itself, then redraws the list, announces the currency change and flies a picture to the counter.
 */
#include "game/offers/GashaponExchangeUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/UIPackage.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/minigames/ADPlayUtils.h"
#include "game/offers/GashaponExchangeInfo.h"
#include "game/offers/GashaponListWindow.h"
#include "game/offers/GashaponUI.h"
#include "game/offers/GashaponVo.h"
#include "game/ui/InfoCsPop.h"
#include "game/ui/PackageParts.h"

using package_parts::childOf;
using package_parts::setPage;
using package_parts::setText;

GashaponExchangeUI::GashaponExchangeUI() {
    // This points at the model's own list and copies nothing. Null is allowed and gives a window
    // with zero cells.
    configs = GashaponVo::Instance()->GashaponExchangeInfos;
    CreateUI(
        "Gashapon", "GashaponExchange", [this](const std::any&) { onCreated(); }, true);
}

void GashaponExchangeUI::onCreated() {
    _list = gashapon_list_window::open(
        *this, "exchange", [this](int index, engine::GObject* cell) { RenderListItem(index, cell); },
        configs ? static_cast<int>(configs->size()) : 0);
}

void GashaponExchangeUI::RenderListItem(int index, engine::GObject* cell) {
    if (!configs || index < 0 || index >= static_cast<int>(configs->size()) || !cell) return;
    const GashaponExchangeInfo& info = (*configs)[static_cast<std::size_t>(index)];
    engine::GObject* notice = childOf(cell, "noticeBtn");
    engine::GObject* buy = childOf(cell, "buyBtn");
    for (engine::GObject* b : {notice, buy})
        if (b) {
            b->data = index;
            // Buy renders the cells again after each purchase. Without this clearing, handlers
            // would pile up and one click would buy several times.
            b->onClick.Clear();
        }
    const bool furniture = info.gashaType == GashaponRewardType::Furniture;
    const bool owned = furniture && !GashaponVo::IsFurnNew(info);
    setPage(cell, "have", owned ? 1 : 0);
    // Owned furniture gets no handler at all, so its button does nothing even if the cell's page
    // still shows it.
    if (buy && !owned) buy->onClick.Add([this, index, cell] { Buy(index, cell); });
    setText(childOf(cell, "num"), furniture ? "" : "X" + std::to_string(info.count));
    if (notice) {
        notice->setVisible(!furniture);
        if (!furniture && info.item) notice->onClick.Add([item = info.item] { BaseSprite::Show<InfoCsPop>(item); });
    }
    package_parts::showPicture(childOf(cell, "icon"), info.GetIcon());
    setText(childOf(buy, "num"), std::to_string(info.price));
}

void GashaponExchangeUI::Buy(int index, engine::GObject* cell) {
    if (!configs || index < 0 || index >= static_cast<int>(configs->size())) return;
    const GashaponExchangeInfo& info = (*configs)[static_cast<std::size_t>(index)];
    if (!info.Exchange()) return;
    // The start point is measured before setNumItems below renders the cells again.
    const engine::Vector2 from = childOf(cell, "icon") ? childOf(cell, "icon")->LocalToGlobal({0, 0})
                                                       : cell->LocalToGlobal({0, 0});
    _list->setNumItems(static_cast<int>(configs->size()));  // owned furniture turns to its mark
    EventManager::GetInstance().DispatchEvent(CustomEventType::CURRENCY_CHANGE);
    engine::GObject* flyer = engine::UIPackage::CreateObject("CommonUI", "iconLoader");
    if (!flyer) return;
    engine::GComponent* root = mainView.get();
    root->AddChild(flyer);
    package_parts::showPicture(childOf(flyer, "icon"), info.GetIcon());
    flyer->setXY(root->GlobalToLocal(from));
    // The tween ends half a second later, when the flyer may already be gone, so the handler tests
    // this reference before disposing of it.
    engine::Ref<engine::GObject> flying = flyer;
    flyer->TweenMove(root->GlobalToLocal(GashaponUI::GetFlyPos(info)), kFlySeconds).OnComplete([flying] {
        if (flying) flying->Dispose();
    });
}

void GashaponExchangeUI::dispose() {
    // A repeated call stops here. The unbinding below pairs with the back key binding made in
    // gashapon_list_window::open.
    if (hasDispose) return;
    BaseSprite::dispose();
    ADPlayUtils::UnbindBackKey(this);
}
