#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GList.h"
#include "game/ui/BaseSprite.h"

class Item;

// The item information window of the package UI (the capsule machine's exchange window opens it):
// the kind's name and description, its chain with the known levels and their discovery rewards to
// claim, and two more pages: where the item comes from, and what a tournament reward holds.
class InfoCsPop : public BaseSprite {
public:
    // Where a claimed reward flies while no counter is on screen.
    static constexpr engine::Vector2 kFlyTo{800, 65};
    static constexpr float kFlySeconds = 0.5f;

    explicit InfoCsPop(Item* item);

    // A level is known (shown with its picture).
    bool CheckActive(const Item* data) const;
    // Pages: 1 the source, 2 the contents, 0 the chain again.
    void ShowFind();
    void ShowContent();
    void HideMask();
    void RenderListItem(int index, engine::GObject* cell);
    void RenderContentListItem(int index, engine::GObject* cell);
    // Claims the level's discovery reward and flies its coin or gem to the counter.
    void ClickChip(engine::GObject* cell);

    engine::Ref<engine::GComponent> ui;
    engine::Ref<engine::GButton> findBtn;
    engine::Ref<engine::GButton> contentBtn;
    engine::Ref<engine::GList> list;
    engine::Controller* controller = nullptr;  // "mask" of ui: 0 the chain, 1 the source, 2 the contents
    Item* item = nullptr;
    std::vector<Item*> items;
    Item* source = nullptr;
    bool findInited = false;
    bool contentInited = false;
    std::vector<Item*> drops;

private:
    void onCreated();
};
