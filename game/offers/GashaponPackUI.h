#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/toolkit/GList.h"
#include "game/ui/BaseSprite.h"

class GashaponRewardInfo;

// The furniture the current machine can give, each marked when the player owns it.
class GashaponPackUI : public BaseSprite {
public:
    GashaponPackUI();

    void RenderListItem(int index, engine::GObject* cell);
    void dispose() override;

    std::vector<const GashaponRewardInfo*> configs;
    engine::Ref<engine::GList> _list;

private:
    void onCreated();
};
