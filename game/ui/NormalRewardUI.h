#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GList.h"
#include "game/ui/BaseSprite.h"

class Item;

// The window of a capsule-machine gift pack's items, each with its count. The pack was granted before
// it opened: a tap on the mask flies every item to where the capsule machine shows it, and the window
// closes 0.8 s later. The opener's action runs once when the window has gone, however it went. Open it
// with BaseSprite::Show<NormalRewardUI>(items, counts, action).
class NormalRewardUI : public BaseSprite {
public:
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.8f;

    NormalRewardUI(std::vector<Item*> items, std::vector<int> counts, std::function<void()> callback);

    // Cell index of the list: the item's icon fitted into "item", its count (a bare number) in "num".
    void RenderListItem(int index, engine::GObject* cell);
    // Closes in 0.8 s, switches "fly" to its flying page and flies the cells, last first. Once.
    void GoFly();
    // Takes the cell out of the list into the window where it stands, hides its count and moves it to
    // endPos (a stage point) in 0.5 s, then hides it.
    void Fly(engine::GObject* cell, engine::Vector2 endPos);
    void dispose() override;

private:
    void onCreated();

    std::vector<Item*> _items;
    std::vector<int> _counts;
    engine::Ref<engine::GList> _list;
    std::function<void()> _callback;
    bool _flying = false;
};
