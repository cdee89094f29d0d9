/*
 * Shows the collection book: tab 0 turns through rooms two at a time, tabs 1 to 4 turn through
 * item kinds one at a time. The constructor leads through open to onCreated, which wires the
 * controls and calls ShowView; from there ShowItem fills a chain page or hands the album over to
 * UpdateView. Both share page, counted from 1 in the album and from 0 in the chains, so changing
 * tab must set it anew. Taking a reward goes through ItemsController and then refreshes the red
 * points.
 */
#include "game/board/BookCsUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GProgressBar.h"
#include "engine/toolkit/UIPackage.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/CSVLoader.h"
#include "game/core/L.h"
#include "game/core/ZQ/FGUILoader.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/PackageParts.h"

using ZQ::Scripts::module::CSV::BookCSV;

namespace {
using package_parts::childOf;
using package_parts::setPage;
using package_parts::setText;

constexpr int kTitledKinds = 40;  // the book's titles are the first names of the kind names table
constexpr const char* kSimpleChests = "特殊箱子";

// Shown and touchable, or see-through and untouchable, as the book's slots and button go.
void showSlot(engine::GObject* o, bool on) {
    if (!o) return;
    o->setAlpha(on ? 1 : 0);
    o->setTouchable(on);
}

// Searches by id, as ids are not list positions. Null means no such room, which UpdateRoom shows
// as an empty slot.
Room* roomOfId(int id) {
    for (Room* room : RoomController::rooms())
        if (room && room->id == id) return room;
    return nullptr;
}

int lastOpenedId() {
    Room* last = Room::lastOpenedRoom();
    return last ? last->id : 1;
}

}  // namespace

const std::vector<ItemType>& BookCsUI::product() {
    static const std::vector<ItemType> kinds = {
        ItemType::Drawer,    ItemType::Toolbox, ItemType::CabinetForCleaningTools, ItemType::CasketForNeedlework,
        ItemType::FlowerPot, ItemType::SeedBag, ItemType::Tree,                    ItemType::ElectricGenerator,
        ItemType::Lamp,      ItemType::Fountain, ItemType::Medal,                  ItemType::PiggyBank,
        ItemType::AutumnTree};
    return kinds;
}

const std::vector<ItemType>& BookCsUI::tools() {
    static const std::vector<ItemType> kinds = {
        ItemType::Tool,   ItemType::PaintBrush, ItemType::CleaningTool, ItemType::Detergent,
        ItemType::Jewel,  ItemType::EmptySeedBag, ItemType::Flower,     ItemType::Mosaic,
        ItemType::Cinema, ItemType::TV,         ItemType::Wood,         ItemType::Planks,
        ItemType::Sewing, ItemType::Painting,   ItemType::Knitting,     ItemType::Book};
    return kinds;
}

// SimpleChest1 must stay first, because ShowItem turns page 0 of this tab into the joint page of
// the simple chests.
const std::vector<ItemType>& BookCsUI::box() {
    static const std::vector<ItemType> kinds = {ItemType::SimpleChest1, ItemType::FancyChest, ItemType::EnergyChest,
                                                ItemType::TutorialChest, ItemType::SpecialChest};
    return kinds;
}

const std::vector<ItemType>& BookCsUI::boxFull() {
    static const std::vector<ItemType> kinds = {ItemType::SimpleChest1, ItemType::SimpleChest2, ItemType::SimpleChest3,
                                                ItemType::SimpleChest4, ItemType::FancyChest,   ItemType::EnergyChest,
                                                ItemType::TutorialChest, ItemType::SpecialChest};
    return kinds;
}

const std::vector<ItemType>& BookCsUI::other() {
    static const std::vector<ItemType> kinds = {ItemType::Coin, ItemType::Gem,    ItemType::BoosterAccelerator,
                                                ItemType::Exp,  ItemType::Energy, ItemType::BoosterDuplicator};
    return kinds;
}

std::array<int, 4>& BookCsUI::ItemUnGetArr() { return s().itemUnGetArr; }

const std::map<std::string, std::string>& BookCsUI::TypeNames() {
    if (!s().sInit) InitTypeNames();
    return s().typeNames;
}

// Fills the titles from the first kTitledKinds names at most; a repeated kind name keeps its first
// title. sInit is set even when the table was empty, so TypeNames does not fill again.
void BookCsUI::InitTypeNames() {
    auto& st = s();
    st.typeNames.clear();
    const auto& names = InfoPopup::names();
    for (std::size_t i = 0; i < names.size() && i < kTitledKinds; ++i) st.typeNames.emplace(names[i]);
    st.sInit = true;
}

// Counts over the whole catalog, so an item whose kind is on no tab counts here though RefreshRed
// leaves it out. An item with no entry in ItemStates is judged as state 0.
int BookCsUI::GetUnGetRewardNum() {
    if (!s().sInit) InitTypeNames();
    ItemsController* catalog = ItemsController::instance();
    if (!catalog) return 0;
    int n = 0;
    for (Item* item : ItemsController::items()) {
        auto it = catalog->ItemStates.find(item);
        if (ItemsController::CanGetReward(item, it == catalog->ItemStates.end() ? 0 : it->second)) ++n;
    }
    return n;
}

// The result indexes ItemUnGetArr and redPoints, and the matching tab is one higher. Searching
// boxFull rather than box lets SimpleChest3 give 2 instead of -1.
int BookCsUI::FindItemTypeIndex(ItemType itemType) {
    const std::vector<ItemType>* categories[] = {&product(), &tools(), &boxFull(), &other()};
    for (int i = 0; i < 4; ++i)
        if (std::find(categories[i]->begin(), categories[i]->end(), itemType) != categories[i]->end()) return i;
    return -1;
}

BookCsUI::BookCsUI() : token_(std::make_shared<BookCsUI*>(this)) {
    if (engine::UIPackage::GetByName("RoomIMG")) {
        open();
        return;
    }
    // The room photos come first; without them the book still opens, its photos blank.
    std::weak_ptr<BookCsUI*> token = token_;
    // Serves for success and failure alike. The lock fails once the book is destroyed, and
    // hasDispose covers a book that was closed but not yet destroyed.
    auto then = [token] {
        if (auto self = token.lock(); self && !(*self)->hasDispose) (*self)->open();
    };
    ZQ::Scripts::Core::FGUILoader::AddPackage("RoomIMG", then, then);
}

BookCsUI::~BookCsUI() { token_.reset(); }

void BookCsUI::open() {
    CreateUI(
        "BookUI", "BookUI", [this](const std::any&) { onCreated(); }, true);
}

void BookCsUI::onCreated() {
    engine::GObject* panel = mainView ? mainView->GetChild("ui") : nullptr;
    ui_ = panel ? panel->asCom() : nullptr;
    if (!ui_) {
        engine::Log::Error("BookCsUI: the book has no panel \"ui\"");
        return;
    }
    csv = CSVLoader::GetCSV<BookCSV>();
    backButton = ui_->GetChild("leftBtn");
    nextButton = ui_->GetChild("rightBtn");
    getAllRewardBtn = ui_->GetChild("getAllBtn");
    if (getAllRewardBtn) getAllRewardBtn->onClick.Add([this] { takeAll(); });
    if (engine::GObject* close = ui_->GetChild("cloBtn")) close->onClick.Add([this] { dispose(); });

    engine::Controller* tabs = ui_->GetController("c1");
    if (tabs) {
        // Button names count from 1 and controller pages from 0: btn3 selects page 2, and the
        // change brings ShowView.
        tabs->onChanged.Add([this] { ShowView(); });
        // The tab buttons turn the tab controller.
        for (int i = 0; i < tabs->pageCount(); ++i)
            if (engine::GObject* button = ui_->GetChild("btn" + std::to_string(i + 1)))
                button->onClick.Add([tabs, i] { tabs->setSelectedIndex(i); });
    }
    engine::GObject* upper = ui_->GetChild("list1");
    engine::GObject* lower = ui_->GetChild("list2");
    list = upper ? upper->asList() : nullptr;
    itemList = lower ? lower->asList() : nullptr;
    // The renderers must be in place before ShowView gives the lists their item counts, or those
    // cells would have nothing to fill them.
    if (list) list->itemRenderer = [this](int index, engine::GObject* cell) { RenderItem(index, cell); };
    if (itemList) itemList->itemRenderer = [this](int index, engine::GObject* cell) { RenderItem2(index, cell); };
    // btn2 to btn5 become redPoints 0 to 3, the category order of ItemUnGetArr. A missing point is
    // still added as null, since skipping it would shift the later ones.
    for (int i = 2; i <= 5; ++i) redPoints.emplace_back(childOf(ui_->GetChild("btn" + std::to_string(i)), "red"));
    ShowView();
    RefreshRed();
}

int BookCsUI::tab() const {
    engine::Controller* tabs = ui_ ? ui_->GetController("c1") : nullptr;
    return tabs ? tabs->selectedIndex() : 0;
}

// The arrow handlers are cleared first because they differ by tab and Add piles them up: one tap
// would otherwise turn several pages.
void BookCsUI::ShowView() {
    if (backButton) backButton->onClick.Clear();
    if (nextButton) nextButton->onClick.Clear();
    page = 0;
    const int current = tab();
    // the tab's own button looks pressed
    for (int i = 0; i < 5; ++i)
        if (engine::GObject* button = ui_ ? ui_->GetChild("btn" + std::to_string(i + 1)) : nullptr)
            if (button->asButton()) button->asButton()->setSelected(i == current);
    ShowItem(current);
    if (current >= 1 && current <= 4) {
        if (backButton)
            backButton->onClick.Add([this] {
                --page;
                RefreshItem();
            });
        if (nextButton)
            nextButton->onClick.Add([this] {
                ++page;
                RefreshItem();
            });
    }
}

// On the album tab this also goes back to the page of the last opened room, as ShowItem sets page
// anew there.
void BookCsUI::RefreshItem() { ShowItem(tab()); }

void BookCsUI::ShowItem(int current) {
    if (!ui_) return;
    if (current == 0) {
        // RefreshItem gets here without passing ShowView, so the album's earlier handlers have to
        // go before new ones are added below.
        if (backButton) backButton->onClick.Clear();
        if (nextButton) nextButton->onClick.Clear();
        // Two rooms share a page: rooms 5 and 6 both give page 3, from (5 + 1) / 2 and from 7 / 2
        // rounded down.
        page = (lastOpenedId() + 1) / 2;
        UpdateView();
        if (backButton)
            backButton->onClick.Add([this] {
                --page;
                UpdateView();
            });
        if (nextButton)
            nextButton->onClick.Add([this] {
                ++page;
                UpdateView();
            });
        return;
    }
    const std::vector<ItemType>* arrays[] = {&product(), &tools(), &box(), &other()};
    const std::vector<ItemType>& kinds = *arrays[std::clamp(current, 1, 4) - 1];
    const int length = static_cast<int>(kinds.size());
    // The arrow handlers step page without checking it. With the 13 product kinds a page of 13
    // comes back to 12, and -1 to 0.
    page = std::clamp(page, 0, length - 1);
    const ItemType kind = kinds[static_cast<std::size_t>(page)];
    const std::string name = ItemTypeNames::ToString(kind);
    std::string title;
    // The simple chests share this page, so its items and title do not come from a single kind. On
    // other pages a kind without a title shows its kind name.
    if (current == 3 && page == 0) {
        itemDatas = ItemsController::GetSimpleChest();
        title = kSimpleChests;
    } else {
        itemDatas = ItemsController::GetSameTypeByItem(kind);
        auto it = TypeNames().find(name);
        title = it == TypeNames().end() ? name : it->second;
    }
    setText(ui_->GetChild("title"), L::s(title));
    if (list) list->setNumItems(static_cast<int>(itemDatas.size()));
    // The count covers the whole catalog, not this page: three waiting rewards hide the button,
    // four show it.
    showTakeAll(GetUnGetRewardNum() > 3);
    setText(ui_->GetChild("num"), std::to_string(page + 1) + "/" + std::to_string(length));
    if (backButton) backButton->setVisible(page > 0);
    if (nextButton) nextButton->setVisible(page < length - 1);
    if (current == 1 || current == 2) {
        itemDatas2.clear();
        if (auto row = csv ? csv->find(name) : nullptr) itemDatas2 = ItemsController::GetItemsByIDs(row->item);
        if (itemList) itemList->setNumItems(static_cast<int>(itemDatas2.size()));
    }
}

void BookCsUI::showTakeAll(bool on) { showSlot(getAllRewardBtn.get(), on); }

// Sets page, picture, click and level afresh, since a cell may have shown another item before.
// Controller page 0 is an item not yet discovered, 1 a discovered one with nothing to take, 2 one
// whose reward waits; page 2 alone answers a tap.
void BookCsUI::RenderItem(int index, engine::GObject* cell) {
    if (!cell || index < 0 || index >= static_cast<int>(itemDatas.size())) return;
    Item* item = itemDatas[static_cast<std::size_t>(index)];
    cell->data = item;
    cell->onClick.Clear();
    ItemsController* catalog = ItemsController::instance();
    if (item && catalog && catalog->IsItemOpened(item)) {
        if (catalog->CanGetReward(item)) {
            setPage(cell, "c1", 2);
            setPage(childOf(cell, "currenIcon"), "type", item->rewardType == Item::RewardType::Gem ? 1 : 0);
            setText(childOf(cell, "num"), "x" + std::to_string(item->rewardValue));
            engine::Ref<engine::GObject> tapped = cell;
            cell->onClick.Add([this, tapped] {
                if (tapped) ClickRewardItem(tapped.get());
            });
        } else {
            setPage(cell, "c1", 1);
        }
        package_parts::showItem(childOf(cell, "loader"), item);
    } else {
        setPage(cell, "c1", 0);
        package_parts::showItem(childOf(cell, "loader"), nullptr);
    }
    setText(childOf(cell, "txt"), item ? std::to_string(item->level) : "");
}

void BookCsUI::RenderItem2(int index, engine::GObject* cell) {
    if (!cell || index < 0 || index >= static_cast<int>(itemDatas2.size())) return;
    package_parts::showItem(childOf(cell, "loader"), itemDatas2[static_cast<std::size_t>(index)]);
    setText(childOf(cell, "txt"), std::to_string(index + 1));
}

void BookCsUI::ClickRewardItem(engine::GObject* cell) {
    Item* item = nullptr;
    if (cell)
        if (Item** kept = std::any_cast<Item*>(&cell->data)) item = *kept;
    ItemsController* catalog = ItemsController::instance();
    if (!item || !catalog || !catalog->PutReward(item)) return;
    // The cell leaves its reward page and loses its handler at once, so a second tap does nothing.
    setPage(cell, "c1", 1);
    cell->onClick.Clear();
    RefreshRed();
    const bool gem = item->rewardType == Item::RewardType::Gem;
    package_parts::flyCurrency(mainView.get(), childOf(cell, "currenIcon"), gem, gem ? kGemsAt : kCoinsAt, kFlySeconds);
}

void BookCsUI::takeAll() {
    ItemsController* catalog = ItemsController::instance();
    if (!catalog) return;
    std::weak_ptr<BookCsUI*> token = token_;
    catalog->PutAllRewards([token] {
        auto self = token.lock();
        if (!self || (*self)->hasDispose) return;
        (*self)->RefreshItem();
        (*self)->RefreshRed();
    });
    showTakeAll(false);
}

// Counts from zero on each call and keeps the result in the App's shared state. Items of a kind in
// no category are skipped, as -1 is no index.
void BookCsUI::RefreshRed() {
    auto& counts = ItemUnGetArr();
    counts.fill(0);
    if (ItemsController* catalog = ItemsController::instance())
        for (Item* item : ItemsController::items())
            if (catalog->CanGetReward(item))
                if (int category = FindItemTypeIndex(item->type); category != -1) ++counts[category];
    for (std::size_t i = 0; i < redPoints.size() && i < counts.size(); ++i)
        if (redPoints[i]) redPoints[i]->setVisible(counts[i] > 0);
}

// Example with 7 rooms: (7 + 1) / 2 gives 4 pages, and page 4 asks for rooms 7 and 8. Room 8 does
// not exist, so its slot empties, and 2 * 4 < 7 fails, so the next arrow hides. This needs room
// ids that run from 1 without gaps.
void BookCsUI::UpdateView() {
    if (!ui_) return;
    const int rooms = static_cast<int>(RoomController::rooms().size());
    const int pages = (rooms + 1) / 2;
    page = std::clamp(page, 1, std::max(pages, 1));
    setText(ui_->GetChild("title"), L::s("Rooms"));
    setText(ui_->GetChild("num"), std::to_string(page) + "/" + std::to_string(pages));
    UpdateRoom(roomOfId(2 * page - 1), true);
    UpdateRoom(roomOfId(2 * page), false);
    if (backButton) backButton->setVisible(page > 1);
    if (nextButton) nextButton->setVisible(2 * page < rooms);
}

void BookCsUI::UpdateRoom(Room* room, bool isTop) {
    engine::GObject* text = ui_->GetChild(isTop ? "txt1" : "txt2");
    engine::GObject* photo = ui_->GetChild(isTop ? "photo1" : "photo2");
    if (!photo) return;
    // Cleared before the early returns, so an empty or locked slot does not keep the handler of a
    // room shown earlier.
    photo->onClick.Clear();
    showSlot(text, room != nullptr);
    showSlot(photo, room != nullptr);
    if (!room) return;
    setText(text, L::s(room->title));
    engine::GObject* loader = childOf(photo, "loader");
    // Rooms count as opened in id order: with room 4 opened last, room 5 is locked.
    if (room->id > lastOpenedId()) {
        if (loader) loader->setIcon("");  // not the photo the slot showed on another page
        setPage(photo, "c1", 0);
        photo->setTouchable(false);
        return;
    }
    setPage(photo, "c1", 1);
    int tasks = 0, done = 0;
    for (Task* task : TasksController::tasks()) {
        if (!task || task->room != room) continue;
        ++tasks;
        if (task->completed()) ++done;
    }
    engine::GObject* bar = childOf(photo, "bar");
    // 3 of 8 tasks give 37.5. A room without tasks counts as finished, since 0 equals 0, and hides
    // the bar and the play button.
    if (bar && bar->asProgress()) bar->asProgress()->setValue(tasks > 0 ? 100.0 * done / tasks : 0);
    const bool finished = done == tasks;
    if (bar) bar->setVisible(!finished);
    if (engine::GObject* play = childOf(photo, "playBtn")) play->setVisible(!finished);
    photo->data = isTop ? 1 : 2;
    engine::Ref<engine::GObject> tapped = photo;
    photo->onClick.Add([this, tapped] {
        if (tapped) roomClick(tapped.get());
    });
    if (loader)
        loader->setIcon(engine::UIPackage::GetItemURL("RoomIMG", "Room_" + std::to_string(room->id)));
}

void BookCsUI::roomClick(engine::GObject* photo) {
    int slot = 1;
    if (int* kept = std::any_cast<int>(&photo->data)) slot = *kept;
    // Reverses UpdateView: slot 2 on page 3 is 2 + 6 - 2 = room 6. Tapping the room already open
    // just closes the book.
    Room* room = roomOfId(slot + 2 * page - 2);
    if (room && room != Room::currentOpenedRoom()) {
        Room::currentOpenedRoom(room);
        if (RoomController* rooms = RoomController::instance()) rooms->openRoom(room->id, 0, false);
    }
    dispose();
}
