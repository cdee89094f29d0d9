/*
 * Lists the furniture prizes of the current machine. The constructor filters the machine's prizes
 * down to furniture, the shared list helper builds one cell for each, and RenderListItem sets its
 * picture and ownership mark.
 */
#include "game/offers/GashaponPackUI.h"

#include "engine/toolkit/GLoader.h"
#include "game/minigames/ADPlayUtils.h"
#include "game/offers/GashaponListWindow.h"
#include "game/offers/GashaponRewardInfo.h"
#include "game/offers/GashaponVo.h"
#include "game/ui/PackageParts.h"

using package_parts::childOf;
using package_parts::setPage;

GashaponPackUI::GashaponPackUI() {
    // configs keeps pointers into the model's prize list, so that list must not be resized or
    // replaced while the window is open. With no current machine, configs stays empty.
    if (const auto* prizes = GashaponVo::Instance()->curRewardInfos)
        for (const GashaponRewardInfo& info : *prizes)
            if (info.gashaType == GashaponRewardType::Furniture) configs.push_back(&info);
    CreateUI(
        "Gashapon", "GashaponPack", [this](const std::any&) { onCreated(); }, true);
}

void GashaponPackUI::onCreated() {
    _list = gashapon_list_window::open(
        *this, "capsule prize list", [this](int index, engine::GObject* cell) { RenderListItem(index, cell); },
        static_cast<int>(configs.size()));
}

void GashaponPackUI::RenderListItem(int index, engine::GObject* cell) {
    if (index < 0 || index >= static_cast<int>(configs.size())) return;
    const GashaponRewardInfo& info = *configs[static_cast<std::size_t>(index)];
    setPage(cell, "have", GashaponVo::IsFurnNew(info) ? 0 : 1);
    package_parts::showPicture(childOf(cell, "icon"), info.GetIcon());
}

void GashaponPackUI::dispose() {
    // Only the first call goes on to release the back key bound by the list helper.
    if (hasDispose) return;
    BaseSprite::dispose();
    ADPlayUtils::UnbindBackKey(this);
}
