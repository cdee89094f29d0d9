/*
 * Fills a gift pack's view from its table row: price, title and one cell per reward. The reward
 * text is split into ids and counts, each id is looked up in the item catalog, and the items found
 * fill the cells from the first on. The cells left over are then hidden and the used ones centred.
 */
#include "game/economy/ShopCustomGift.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/board/Item.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemsController.h"
#include "game/core/CSVLoader.h"
#include "game/core/L.h"
#include "game/core/TextUtil.h"
#include "game/core/shopCustomGiftCSV.h"
#include "game/economy/IAPController.h"

using ZQ::Scripts::module::CSV::shopCustomGiftCSV;

void ShopItemCustom::SetItemData(const std::string& sprite, int num, Item* item) {
    if (icon) {
        icon->sprite = sprite;
        icon->SetNativeSize();
    }
    if (count) count->text = (isShowSign ? "x" : "") + std::to_string(num);
    if (infoBtn && item) {
        // A cell can be filled again, so the handler for the earlier item is removed first.
        infoBtn->onClick.ClearBound();
        infoBtn->onClick.Bind(this, [item](ShopItemCustom&) { ItemExtensions::ShowInfo(item); });
    }
    // Must come after the plain count, which it replaces: endless energy is shown as minutes, the
    // unit times the number.
    if (item && (item->type == ItemType::InfiniteEnergy || item->type == ItemType::InfiniteEnergy2) && count)
        count->text = TextUtil::Format(L::s("{0}分钟"), infiniteEnergyUnit * num);
}

std::vector<std::pair<std::string, int>> ShopCustomGift::SplitRewards(const std::string& reward) {
    return IAPController::SplitRewards(reward);
}

void ShopCustomGift::InitItems() {
    // Cleared before the lookup, so an unknown gift type leaves both lists empty.
    rewardConfig.clear();
    rewardItemList.clear();
    auto table = CSVLoader::GetCSV<shopCustomGiftCSV>();
    auto row = table ? table->findFirst([&](const shopCustomGiftCSV& r) { return r.ID == giftType; }) : nullptr;
    if (!row) {
        engine::Log::Error("未找到数据，请检查！！");
        return;
    }
    if (priceText) priceText->text = "¥" + engine::ToText(row->price);
    if (titleText) titleText->text = L::s(row->title);  // the table's Chinese is its own key
    rewardConfig = SplitRewards(row->rewards);
    std::size_t cell = 0;
    for (const auto& [id, num] : rewardConfig) {
        Item* item = ItemsController::GetItemByID(id);
        // The config list keeps the unknown id while the item list does not, so positions in the
        // two can differ. The next known item takes the cell this one would have had.
        if (!item) continue;  // no cell for an id the catalog does not know
        rewardItemList.push_back(item);
        if (cell < _shopItemCustoms.size())
            if (ShopItemCustom* view = _shopItemCustoms[cell].get()) view->SetItemData(item->sprite(), num, item);
        // Counts on past the last cell, which is how the check after the loop notices too many
        // rewards.
        ++cell;
    }
    if (cell > _shopItemCustoms.size())
        engine::Log::Error("ShopCustomGift " + giftType + ": more rewards than cells");
    closeUpCells(cell);
}

// A pack of fewer rewards than cells shows no empty cell: the ones it uses stand in the middle of the
// row the cells make.
void ShopCustomGift::closeUpCells(std::size_t used) {
    std::vector<engine::Transform*> cells;
    for (const auto& view : _shopItemCustoms)
        if (view) cells.push_back(&view->transform());
    // The step needs two cells to measure. With no rewards, or more than there are cells, the row
    // stays as it is.
    if (cells.size() < 2 || used == 0 || used > cells.size()) return;
    // The designed positions are recorded once, before the first shift; reading them again later
    // would add one shift to another.
    if (designedX_.size() != cells.size()) {
        designedX_.clear();
        for (engine::Transform* t : cells) designedX_.push_back(t->anchoredPosition.x);
    }
    const float step = designedX_[1] - designedX_[0];
    // Half the width of the unused cells. Four cells at 0, 100, 200 and 300 with two used shift by
    // 100, so the pair stands at 100 and 200, around the same middle of 150. The first step is
    // taken for the whole row, so the cells must be evenly spaced.
    const float shift = step * static_cast<float>(cells.size() - used) / 2;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Also switches cells back on when a larger pack follows a smaller one.
        cells[i]->gameObject()->SetActive(i < used);
        cells[i]->anchoredPosition.x = designedX_[i] + shift;
    }
}
