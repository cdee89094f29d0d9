/*
 * Fills the item information popup, and the popup of a container's contents, from one item. Setup
 * is the centre: it stores the item, gets the chain of its type, looks the title up in the name
 * table, hands the chain to the panel with isKnown as the test for a level, and sets the source
 * finder's shared item and source. OnEnable falls back to the current chip's item when no Setup
 * came first, and OnDisable forgets the item unless Setup ran in the same frame. ShowContent
 * passes the stored item on to ContentPopup.
 */
#include "game/ui/InfoPopup.h"

#include <algorithm>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/board/Chip.h"
#include "game/board/FindPopup.h"
#include "game/board/Item.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemType.h"
#include "game/board/ItemsController.h"
#include "game/board/ItemsInfoPanel.h"
#include "game/core/L.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Window.h"

// Built once, on the first call. The keys have to match what ItemTypeNames::ToString returns,
// because nameOf looks them up exactly; a kind without a row gets the general title in Setup.
const std::vector<std::pair<std::string, std::string>>& InfoPopup::names() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"Drawer", "抽屉"},
        {"Toolbox", "工具箱"},
        {"CabinetForCleaningTools", "清洁工具柜"},
        {"CasketForNeedlework", "针线箱"},
        {"FlowerPot", "花盆"},
        {"SeedBag", "种子袋"},
        {"Tree", "树"},
        {"ElectricGenerator", "发电机"},
        {"Lamp", "灯"},
        {"Fountain", "喷泉"},
        {"Medal", "奖牌"},
        {"PiggyBank", "存钱罐"},
        {"AutumnTree", "秋日大树"},
        {"Tool", "工具"},
        {"PaintBrush", "油漆刷"},
        {"CleaningTool", "清洁工具"},
        {"Detergent", "洗涤剂"},
        {"Jewel", "贵重宝石"},
        {"EmptySeedBag", "空种子袋"},
        {"Flower", "花"},
        {"Mosaic", "镶嵌图案"},
        {"Cinema", "电影艺术"},
        {"TV", "电视"},
        {"Wood", "木材"},
        {"Planks", "木板"},
        {"Sewing", "缝纫品"},
        {"Painting", "绘画"},
        {"Knitting", "针织品"},
        {"Book", "书"},
        // no kind is named so: the simple chests are SimpleChest1 to SimpleChest4
        {"SimpleChest", "特殊箱子"},
        {"FancyChest", "华丽宝箱"},
        {"EnergyChest", "能量宝箱"},
        {"TutorialChest", "教程宝箱"},
        {"SpecialChest", "每日宝箱"},
        {"Coin", "金币"},
        {"Gem", "宝石"},
        {"BoosterAccelerator", "时间快进器"},
        {"Exp", "经验值"},
        {"Energy", "能量"},
        {"BoosterDuplicator", "强化复制器"},
        {"BPAnimals", "动物玩具"},
        {"BPFlowers", "蓝色鲜花"},
        {"BPFood", "甜食"},
        {"BPFridge", "冰箱"},
        {"BPMail", "包裹"},
        {"BPMailbox", "邮箱"},
        {"BPOldDrawer", "古董抽屉"},
        {"BPPaper", "折纸"},
        {"BPPlanks", "古董木板"},
        {"BPPump", "打气筒"},
        {"BPRubber", "气球"},
        {"BPToy", "玩具"},
        {"BPToybox", "玩具盒"},
        {"BPTree", "绿荫树"},
        {"BPVase", "玻璃花瓶"},
        {"BPWood", "古董木"},
        {"GoldenStar", "黄金星星"},
        {"TournamentGift_1", "竞标赛礼包"},
    };
    return table;
}

const std::map<std::string, std::string>& InfoPopup::GetNameDic() {
    auto& dic = s().dic;
    // Copied from names() on first use and kept in the app's statics, so later calls skip the
    // loop. emplace would keep the first row if a key came twice.
    if (dic.empty())
        for (const auto& [key, name] : names()) dic.emplace(key, name);
    return dic;
}

// The pointer leads into the shared map, so it must not be held longer than that map keeps the
// entry.
const std::string* InfoPopup::nameOf(const std::string& memberName) {
    const auto& dic = GetNameDic();
    auto it = dic.find(memberName);
    return it == dic.end() ? nullptr : &it->second;
}

bool InfoPopup::isKnown(const Item* level, const Item* shown) {
    if (!level) return false;
    if (level == shown || level->type == ItemType::TournamentGift_1) return true;
    if (ItemsController* catalog = ItemsController::instance(); catalog && catalog->IsItemOpened(level)) return true;
    // A level the player has not opened still counts as known while an active task has a line for
    // it. The match is by pointer, so both sides must refer to the same Item object.
    for (Task* task : TasksController::activeTasks()) {
        if (!task) continue;
        for (const auto& line : task->itemsCount)
            if (line.item == level) return true;
    }
    return false;
}

void InfoPopup::Setup(Item* data) {
    if (!data) return;
    const std::string kind = ItemTypeNames::ToString(data->type);
    engine::Log::Error(kind);
    _data = data;
    // Has to be recorded before the popup is switched off and on, since OnDisable compares it with
    // its own frame.
    _setupFrame = engine::Time::frameCount();
    const std::vector<Item*> chain = ItemsController::GetSameTypeByItem(data->type);

    if (titleText) {
        if (const std::string* name = nameOf(kind)) {
            titleText->text = L::s(*name);
        } else {
            titleText->text = L::s("内容");
            engine::Log::Error("ContainsKey111111111 " + kind);
        }
    }
    if (ItemsInfoPanel* panel = _panel.get()) {
        // The test captures the item pointer by value, so the panel can still call it after Setup
        // has returned, as long as the item itself lives.
        panel->Setup(chain, [data](const Item* level) { return isKnown(level, data); }, data);
        const bool booster = data->type == ItemType::BoosterAccelerator || data->type == ItemType::BoosterDuplicator;
        panel->SetOffset(booster ? -200 : -25);
    }
    // The text comes from the chain's first level but is worked out for the item shown. The empty
    // check guards front(), which is undefined on an empty vector.
    if (descText) descText->text = chain.empty() ? "" : ItemExtensions::Describe(chain.front()->categoryDesc, data);

    FindPopup::item() = data;
    FindPopup::source() = FindPopup::getSource(data);
    // With no source found the button is hidden, so the finder is not offered for an item that
    // comes from nowhere.
    if (findButton) findButton->SetActive(FindPopup::source() != nullptr);
    if (_contentButton) _contentButton->gameObject()->SetActive(IsContainer());
}

// Goes by the exact id and not by type: "TournamentReward_2" is a container, while an item of type
// TournamentGift_1 is one only if its id is in the list.
bool InfoPopup::IsContainer(const Item* item) {
    if (!item) return false;
    static const char* const containers[] = {"TournamentReward_1", "TournamentReward_2", "TournamentReward_3",
                                             "TournamentReward_4"};
    return std::any_of(std::begin(containers), std::end(containers),
                       [item](const char* id) { return item->id == id; });
}

void InfoPopup::ShowContent() { Window<Item*, ContentPopup>::Instance().Show(_data); }

void InfoPopup::Start() {
    if (_contentButton) _contentButton->onClick.Bind(this, [](InfoPopup& p) { p.ShowContent(); });
}

void InfoPopup::OnEnable() {
    // An item given by Setup wins; the chip is asked only when there is none, as when the popup is
    // opened by name.
    if (!_data)
        if (Chip* chip = Chip::instance(); chip && chip->item) Setup(chip->item);
    SDKManager::ShowBanner();
}

void InfoPopup::OnDisable() {
    // Shown again while open, the popup is switched off and on right after its setup: it keeps the item.
    if (engine::Time::frameCount() != _setupFrame) _data = nullptr;
}

void ContentPopup::Setup(Item* item) {
    if (!_panel || !item) return;
    std::vector<Item*> drops;
    // Drop lines without an item are left out, so the panel gets no null entries. The test passed
    // to it accepts everything, so contents count as known even if the player never found them.
    for (const auto& line : item->drops)
        if (line.item) drops.push_back(line.item);
    _panel->Setup(drops, [](const Item*) { return true; }, item);
}
