#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GList.h"
#include "game/board/ItemType.h"
#include "game/core/BookCSV.h"
#include "game/core/CsvTable.h"
#include "game/ui/BaseSprite.h"

class Item;
class Room;

// The collection book: an album of the rooms, two to a page, and four tabs of item chains by
// category (products, tools, boxes, other), one chain a page, each discovered item with its discovery
// reward to take, a take-all once more than three wait, and red points on the tabs that have some.
// Open it with BaseSprite::Show<BookCsUI>().
class BookCsUI : public BaseSprite {
public:
    static constexpr float kFlySeconds = 0.5f;
    // Where a taken reward flies while no counter is on screen.
    static constexpr engine::Vector2 kGemsAt{800, 65};
    static constexpr engine::Vector2 kCoinsAt{555, 65};

    // The pages of each category tab, in order; the boxes' first page holds the four simple chests.
    static const std::vector<ItemType>& product();
    static const std::vector<ItemType>& tools();
    static const std::vector<ItemType>& box();
    // The box category as the red points count it: every simple chest apart.
    static const std::vector<ItemType>& boxFull();
    static const std::vector<ItemType>& other();
    // Rewards waiting per category, as the last red-point refresh counted them.
    static std::array<int, 4>& ItemUnGetArr();
    // Page titles by item kind name.
    static const std::map<std::string, std::string>& TypeNames();

    // Catalog items whose discovery reward waits (the book badge's count).
    static int GetUnGetRewardNum();
    // 0 products, 1 tools, 2 boxes, 3 other, -1 none.
    static int FindItemTypeIndex(ItemType itemType);
    static void InitTypeNames();

    BookCsUI();
    ~BookCsUI() override;

    int page = 0;
    engine::Ref<engine::GObject> backButton;
    engine::Ref<engine::GObject> nextButton;
    engine::Ref<engine::GObject> getAllRewardBtn;
    engine::Ref<engine::GList> list;      // the chain of the page
    engine::Ref<engine::GList> itemList;  // the related items of the page
    std::shared_ptr<const CsvTable<ZQ::Scripts::module::CSV::BookCSV>> csv;
    std::vector<Item*> itemDatas;
    std::vector<Item*> itemDatas2;
    std::vector<engine::Ref<engine::GObject>> redPoints;

    // The current tab from its first page.
    void ShowView();
    void RefreshItem();
    void RefreshRed();
    // The album's page.
    void UpdateView();

private:
    void open();
    void onCreated();
    int tab() const;
    void ShowItem(int tab);
    void UpdateRoom(Room* room, bool isTop);
    void RenderItem(int index, engine::GObject* cell);
    void RenderItem2(int index, engine::GObject* cell);
    void ClickRewardItem(engine::GObject* cell);
    void roomClick(engine::GObject* photo);
    void takeAll();
    void showTakeAll(bool on);

    engine::Ref<engine::GComponent> ui_;
    std::shared_ptr<BookCsUI*> token_;  // held weakly by loads and actions that may outlive the window

    struct State {
        std::array<int, 4> itemUnGetArr{};
        std::map<std::string, std::string> typeNames;
        bool sInit = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
