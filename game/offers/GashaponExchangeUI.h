#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/toolkit/GList.h"
#include "game/ui/BaseSprite.h"

class GashaponExchangeInfo;

// The piece exchange: every entry with its picture, count and price in pieces; furniture the player
// owns is marked and cannot be bought. A bought entry flies its picture to its counter.
class GashaponExchangeUI : public BaseSprite {
public:
    static constexpr float kFlySeconds = 0.5f;

    GashaponExchangeUI();

    void RenderListItem(int index, engine::GObject* cell);
    // The exchange of entry index from the cell's buy button.
    void Buy(int index, engine::GObject* cell);
    void dispose() override;

    std::vector<GashaponExchangeInfo>* configs = nullptr;
    engine::Ref<engine::GList> _list;

private:
    void onCreated();
};
