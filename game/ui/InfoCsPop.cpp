/*
 * Shows an item's whole family as a list of levels, with two overlays on the same panel: where the
 * item comes from and what it drops. Construction asks for the view, and onCreated then finds the
 * parts, looks up the family and the source, and attaches the listeners. The "mask" controller
 * picks the overlay: 0 for none, 1 for the source, 2 for the contents. Each overlay is filled on
 * its first opening and just shown again later. Tapping a level's reward chip collects the reward
 * through the items catalog.
 */
#include "game/ui/InfoCsPop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/toolkit/Controller.h"
#include "game/board/FindPopup.h"
#include "game/board/Item.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemType.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/InitData.h"
#include "game/core/L.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/PackageParts.h"

namespace {
using package_parts::childOf;
using package_parts::setPage;
using package_parts::setText;

// Package texts read square brackets where a translation has angle ones.
std::string bracketed(std::string text) {
    // Works on its own copy, one character for one, so "<b>" becomes "[b]" and the length stays
    // the same.
    for (char& c : text) {
        if (c == '<') c = '[';
        if (c == '>') c = ']';
    }
    return text;
}

}  // namespace

// The item is stored before CreateUI because a package that is already loaded builds the window at
// once, running onCreated inside this constructor.
InfoCsPop::InfoCsPop(Item* shown) : item(shown) {
    CreateUI(
        "CommonUI", "InfoCsPopUI", [this](const std::any&) { onCreated(); }, false);
}

void InfoCsPop::onCreated() {
    engine::GComponent* view = mainView.get();
    engine::GObject* panel = view ? view->GetChild("ui") : nullptr;
    ui = panel ? panel->asCom() : nullptr;
    if (!ui || !item) {
        engine::Log::Error("InfoCsPop: no panel \"ui\" or no item to show");
        return;
    }
    engine::GObject* find = ui->GetChild("findBtn");
    engine::GObject* content = ui->GetChild("contentBtn");
    engine::GObject* levels = ui->GetChild("list");
    findBtn = find ? find->asButton() : nullptr;
    contentBtn = content ? content->asButton() : nullptr;
    list = levels ? levels->asList() : nullptr;
    controller = ui->GetController("mask");
    if (engine::GObject* close = ui->GetChild("closeBtn")) close->onClick.Add([this] { dispose(); });
    if (engine::GObject* mask = ui->GetChild("mask")) mask->onClick.Add([this] { HideMask(); });

    // The list is kept as a member because the renderer looks cells up in it by index.
    items = ItemsController::GetSameTypeByItem(item->type);
    if (const std::string* name = InfoPopup::nameOf(ItemTypeNames::ToString(item->type)))
        setText(ui->GetChild("title"), L::s(*name));
    // The description text is taken from the first item of the family, whichever level was opened,
    // and is filled in for the shown item.
    setText(ui->GetChild("desc"), items.empty() ? "" : ItemExtensions::Describe(items.front()->categoryDesc, item));
    if (list) {
        // The renderer goes in before the count, so it is there when the list makes its cells.
        list->itemRenderer = [this](int index, engine::GObject* cell) { RenderListItem(index, cell); };
        list->setNumItems(static_cast<int>(items.size()));
    }
    // Looked up once and kept for ShowFind; without a source the button is hidden and gets no
    // listener.
    source = FindPopup::getSource(item);
    if (findBtn) {
        findBtn->setVisible(source != nullptr);
        if (source) findBtn->onClick.Add([this] { ShowFind(); });
    }
    if (contentBtn) {
        const bool container = InfoPopup::IsContainer(item);
        contentBtn->setVisible(container);
        if (container) contentBtn->onClick.Add([this] { ShowContent(); });
    }
}

bool InfoCsPop::CheckActive(const Item* data) const { return InfoPopup::isKnown(data, item); }

void InfoCsPop::RenderListItem(int index, engine::GObject* cell) {
    if (!cell || index < 0 || index >= static_cast<int>(items.size())) return;
    Item* level = items[static_cast<std::size_t>(index)];
    // A cell can be rendered more than once; without clearing, listeners would pile up and one tap
    // would run ClickChip several times.
    cell->onClick.Clear();
    // Stored as exactly Item*, the type ClickChip casts back to; another pointer type would make
    // that cast yield null.
    cell->data = level;
    // every cell says its level, not the package's placeholder
    setText(childOf(cell, "level"), std::to_string(level->level));
    if (CheckActive(level)) {
        // Page 2 marks the item the window was opened for, 1 another known level, and 0 below an
        // unknown one, whose picture is not set.
        setPage(cell, "state", level == item ? 2 : 1);
        package_parts::showItem(childOf(cell, "loader"), level);
    } else {
        setPage(cell, "state", 0);
    }
    ItemsController* catalog = ItemsController::instance();
    // Decided apart from the state page; a reward value of 5 reads "x5".
    if (catalog && catalog->CanGetReward(level)) {
        setPage(cell, "reward", 1);
        setText(childOf(cell, "num"), "x" + std::to_string(level->rewardValue));
        setPage(childOf(cell, "currenIcon"), "type", level->rewardType == Item::RewardType::Gem ? 1 : 0);
        engine::Ref<engine::GObject> tapped = cell;
        cell->onClick.Add([this, tapped] {
            if (tapped) ClickChip(tapped.get());
        });
    } else {
        setPage(cell, "reward", 0);
    }
}

void InfoCsPop::ClickChip(engine::GObject* cell) {
    Item* level = nullptr;
    // The pointer form of any_cast gives null instead of throwing when the cell holds no item.
    if (cell)
        if (Item** kept = std::any_cast<Item*>(&cell->data)) level = *kept;
    ItemsController* catalog = ItemsController::instance();
    if (!level || !catalog) return;
    if (InitData::Cheat()) StorageController::addItem(level);
    // A refused reward leaves the chip and its listener as they were, so it can be tapped again.
    if (!catalog->PutReward(level)) return;
    // Once the reward is accepted, the listener goes first and the chip is hidden, so another tap
    // on this cell does not ask again.
    cell->onClick.Clear();
    setPage(cell, "reward", 0);

    package_parts::flyCurrency(mainView.get(), childOf(cell, "currenIcon"), level->rewardType == Item::RewardType::Gem,
                               kFlyTo, kFlySeconds);
}

void InfoCsPop::ShowFind() {
    if (!ui || !source) return;
    // The shown item and its source stay the same while the window lives, so the texts and
    // pictures are set once.
    if (!findInited) {
        findInited = true;
        engine::GObject* com = ui->GetChild("findCom");
        setText(childOf(com, "info0"), bracketed(L::s("This item") + " " + L::s(item->title) + " " +
                                                 L::s("can be acquired from source")));
        setText(childOf(com, "info1"), bracketed(L::s(source->title)));
        package_parts::showItem(childOf(com, "loader0"), item);
        package_parts::showItem(childOf(com, "loader1"), source);
        // Goes one step further back when the source has a source of its own: the first pair shows
        // item and source, the second shows source and its source.
        if (Item* second = FindPopup::getSource(source)) {
            package_parts::showItem(childOf(com, "loader2"), source);
            package_parts::showItem(childOf(com, "loader3"), second);
            // The pages run opposite to the name: 0 is the layout with the second step, 1 the one
            // without.
            setPage(com, "hasSource", 0);
            setText(childOf(com, "info2"), bracketed(L::s("Source") + " " + L::s(source->title) + " " +
                                                     L::s("can be acquired from source")));
            setText(childOf(com, "info3"), bracketed(L::s(second->title)));
        } else {
            setPage(com, "hasSource", 1);
        }
    }
    if (controller) controller->setSelectedIndex(1);
}

void InfoCsPop::ShowContent() {
    if (!ui) return;
    if (!contentInited) {
        contentInited = true;
        drops.clear();
        // Lines without an item are skipped before counting, so three lines with one empty give
        // two cells and each index has an item behind it.
        for (const auto& line : item->drops)
            if (line.item) drops.push_back(line.item);
        if (engine::GObject* contents = childOf(ui->GetChild("contentCom"), "list"); contents && contents->asList()) {
            engine::GList* l = contents->asList();
            l->itemRenderer = [this](int index, engine::GObject* cell) { RenderContentListItem(index, cell); };
            l->setNumItems(static_cast<int>(drops.size()));
        }
    }
    if (controller) controller->setSelectedIndex(2);
}

void InfoCsPop::RenderContentListItem(int index, engine::GObject* cell) {
    if (!cell || index < 0 || index >= static_cast<int>(drops.size())) return;
    Item* drop = drops[static_cast<std::size_t>(index)];
    // Cells here share the level cells' part names but show each drop as known, with no reward
    // chip and no listener.
    setPage(cell, "reward", 0);
    setPage(cell, "state", 1);
    setText(childOf(cell, "level"), std::to_string(drop->level));
    package_parts::showItem(childOf(cell, "loader"), drop);
}

void InfoCsPop::HideMask() {
    // Closes either overlay; their contents stay filled for the next opening.
    if (controller) controller->setSelectedIndex(0);
}
