/*
 * Plays the item information popup the way a player reaches it, through taps on the board or
 * ItemExtensions::ShowInfo, and then reads the live popup objects back. The static helpers go from
 * InfoPopup to its group of level cells and on to the Active and Inactive children that tell a
 * known level from a covered one. State comes from the catalog's discovered and taken flags, the
 * active tasks and the selected chip, so tests that depend on these clear the board or set the
 * flags before opening the popup. The tests then follow the popup's buttons into ContentPopup and
 * FindPopup, and the last one sets up an ItemView by hand to check what its animation delivers to
 * storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/SystemLanguage.h"
#include "game/board/FindPopup.h"
#include "game/board/GameUI.h"
#include "game/board/ItemActiveInfo.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemView.h"
#include "game/board/ItemsController.h"
#include "game/board/ItemsInfoPanel.h"
#include "game/board/StorageController.h"
#include "game/core/L.h"
#include "game/core/LocalizationController.h"
#include "game/economy/Currency.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/InfoPopup.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

// The item information popups as the player meets them: from the chip bar's info button, from an
// item shown elsewhere, the chain's known levels and their rewards, and the source finder.
class ItemInfoPopupTest : public BoardTest {
protected:
    // Looked up anew on every call, so the helpers built on it keep working after restart(). The
    // find result is dereferenced unchecked: the board's UI must be up first.
    static InfoPopup* info() { return UIController::popups().find("InfoPopup")->GetComponent<InfoPopup>(); }
    static engine::GameObject* cells() { return info()->_panel->_cellsGroup.get(); }
    // Cells follow the chain from its lowest level and the index starts at zero, so Tool_6 sits in
    // cell 5 and Tool_2 in cell 1.
    static engine::GameObject* cellOf(int index) { return cells()->child(index); }
    static ItemActiveInfo* activeOf(int index) { return cellOf(index)->child("Active")->GetComponent<ItemActiveInfo>(); }
    // Counts active cells instead of using childCount(), because cells beyond the chain's length
    // stay in the group as hidden children.
    static int shownCells() {
        int n = 0;
        for (const auto& c : cells()->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    // Which of the shown levels are known (shown with their picture), by level.
    static std::vector<int> knownLevels() {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(cells()->childCount()); ++i) {
            engine::GameObject* cell = cellOf(i);
            if (!cell->activeSelf()) continue;
            const bool covered = cell->child("Inactive")->activeSelf();
            // Exactly one of the two children may show. EXPECT is used because ASSERT returns
            // without a value, which does not compile in a function that returns a vector.
            EXPECT_EQ(covered, !cell->child("Active")->activeSelf()) << "cell " << i;
            // The item is read only from an uncovered cell; a covered one adds nothing, so gaps in
            // the result are the unknown levels.
            if (!covered) out.push_back(activeOf(i)->item()->level);
        }
        return out;
    }
    static std::string title() { return info()->titleText->text; }
    // Does not close a popup that is already open: tests call it in loops and the same InfoPopup
    // is filled again for the next item. The 0.3 s of game time pass before the caller reads
    // anything.
    void open(const std::string& id) {
        ItemExtensions::ShowInfo(item(id));
        app->advance(0.3);
    }
    ItemsController& catalog() { return *ItemsController::instance(); }
};

TEST_F(ItemInfoPopupTest, TheBarsInfoButtonOpensTheSelectedChipsChain) {
    // Starts from a board without chips, so the button's hidden state below really is the state
    // with no selection.
    clearBoard();
    GameUI* bar = GameUI::instance();
    EXPECT_FALSE(bar->infoButton->activeSelf()) << "nothing selected: no info";
    place("Tool_2", 30);
    tapCell(30);
    ASSERT_TRUE(bar->infoButton->activeSelf());
    testing_support::tapObject(*app, bar->infoButton.get());
    app->advance(0.3);
    ASSERT_TRUE(popupOpen("InfoPopup"));
    EXPECT_EQ(info()->data(), item("Tool_2"));
    EXPECT_EQ(title(), L::s("工具"));
    // The description comes from Tool_1 although Tool_2 is selected; only the mark on the cell
    // depends on the selected level.
    EXPECT_EQ(info()->descText->text, L::s(item("Tool_1")->categoryDesc)) << "the chain's lowest level tells";
    EXPECT_EQ(shownCells(), 8);
    // Index 1 is Tool_2, the selected chip, and index 0 is its lower neighbour Tool_1, which must
    // stay unmarked.
    EXPECT_TRUE(activeOf(1)->Bg1->activeSelf()) << "the selected level is marked";
    EXPECT_FALSE(activeOf(0)->Bg1->activeSelf());

    // its X leaves it, and the next opening without an item shows the chip selected then
    testing_support::tapObject(*app, UIController::popups().find("InfoPopup")->tween->child("Header/CloseButton"));
    app->advance(0.3);
    EXPECT_FALSE(popupOpen("InfoPopup"));
    // Closing has to forget the item. If Tool_2 were kept, the opening below, which passes no
    // item, would show it again instead of falling back to the selected Lamp_3.
    EXPECT_EQ(info()->data(), nullptr);
    place("Lamp_3", 31);
    tapCell(31);
    UIController::showPopup("InfoPopup");
    app->advance(0.3);
    EXPECT_EQ(info()->data(), item("Lamp_3"));
}

TEST_F(ItemInfoPopupTest, TheTitleNamesTheKindAndBoostersSitLower) {
    struct Case {
        const char* item;
        const char* name;  // the key of the kind's name
        // Expected vertical anchored position of the cell group: -25 for ordinary chains and -200
        // for the two booster kinds.
        float offset;
    };
    const Case cases[] = {
        {"Lamp_2", "灯", -25},
        {"SimpleChest2_1", "内容", -25},  // the simple chests have no name of their own
        {"BoosterDuplicator_1", "强化复制器", -200},
        {"Accelerator_2", "时间快进器", -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(item(c.item), nullptr);
        open(c.item);
        EXPECT_EQ(title(), L::s(c.name));
        // The comparison above would also hold if L::s handed the key back untranslated, since
        // both sides would then be the Chinese key. This line catches a missing translation.
        EXPECT_NE(title(), c.name) << "an English player reads it in English";
        EXPECT_FLOAT_EQ(cells()->transform().anchoredPosition.y, c.offset);
    }
    // In Chinese the key is itself the text, so here the title must equal the key exactly.
    LocalizationController::setLanguage(static_cast<int>(engine::SystemLanguage::ChineseSimplified));
    open("Lamp_2");
    EXPECT_EQ(title(), "灯");
}

// A chain's description that counts ("Collect to add XX to your coins.") counts what the item shown gives,
// in both languages; no "XX" is left for the player to read.
TEST_F(ItemInfoPopupTest, TheChainsDescriptionCountsWhatTheShownItemGives) {
    // Under 10 the texts are English, as the exact sentence at the end of the test shows.
    for (int language : {10, 40}) {
        LocalizationController::setLanguage(language);
        int counted = 0;
        for (Item* shown : ItemsController::items()) {
            const auto chain = ItemsController::GetSameTypeByItem(shown->type);
            // Chains are chosen by the translated text of their first item in the current
            // language, so a placeholder present in just one language is still tested there. The
            // empty check has to come first because front() on an empty vector is undefined.
            if (chain.empty() || L::s(chain.front()->categoryDesc).find("XX") == std::string::npos) continue;
            SCOPED_TRACE(shown->id);
            // Counts the items really checked. Without it the loop would pass without testing
            // anything if no description contained the placeholder.
            ++counted;
            open(shown->id);
            const std::string shownText = info()->descText->text;
            EXPECT_EQ(shownText.find("XX"), std::string::npos) << shownText;
            // The number must be the shown item's own count, not that of the chain's first item,
            // although the sentence itself comes from that first item.
            EXPECT_NE(shownText.find(std::to_string(shown->count)), std::string::npos) << shownText;
        }
        EXPECT_GT(counted, 20) << "coins, gems, energy, boosters and more count";
    }
    LocalizationController::setLanguage(10);
    open("Coin_2");
    EXPECT_EQ(info()->descText->text, "Collect to add " + std::to_string(item("Coin_2")->count) + " to your coins.");
}

TEST_F(ItemInfoPopupTest, KnownLevelsAreTheShownOneTheDiscoveredOnesAndThoseATaskAsksFor) {
    clearBoard();
    // Precondition for the exact list below: a medal discovered earlier would add a level to it.
    for (Item* it : ItemsController::GetSameTypeByItem(ItemType::Medal)) ASSERT_FALSE(catalog().IsItemOpened(it));
    catalog().SetItemOpened(item("Medal_1"));
    catalog().SetItemOpened(item("Medal_2"));
    ASSERT_FALSE(TasksController::activeTasks().empty());
    // Adds a request for one Medal_4 straight to the first active task, without discovering the
    // medal.
    TasksController::activeTasks().front()->itemsCount.push_back({item("Medal_4"), 1});
    open("Medal_5");
    EXPECT_EQ(shownCells(), 5) << "one cell a level, the rest hidden";
    // Levels 1 and 2 are discovered, 4 is asked for by the task and 5 is the item shown. Level 3
    // has none of these reasons, so its cell stays covered.
    EXPECT_EQ(knownLevels(), (std::vector<int>{1, 2, 4, 5}));

    // every tournament gift is known
    open("TournamentReward_1");
    // No gift was discovered in this test, yet the number of known levels must equal the length of
    // the whole chain.
    EXPECT_EQ(knownLevels().size(), ItemsController::GetSameTypeByItem(ItemType::TournamentGift_1).size());
}

TEST_F(ItemInfoPopupTest, OnlyTheTournamentRewardsShowWhatTheyHold) {
    for (const char* id : {"TournamentReward_1", "TournamentReward_3", "TournamentReward_4", "Chest_1", "Lamp_2"}) {
        open(id);
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "TournamentReward_3" gives 0, while "Chest_1" gives npos.
        const bool container = std::string(id).rfind("TournamentReward_", 0) == 0;
        EXPECT_EQ(info()->_contentButton->gameObject()->activeSelf(), container) << id;
    }
    open("TournamentReward_3");
    testing_support::tapObject(*app, info()->_contentButton->gameObject());
    app->advance(0.3);
    ASSERT_TRUE(popupOpen("ContentPopup"));
    auto* content = UIController::popups().find("ContentPopup")->GetComponent<ContentPopup>();
    engine::GameObject* group = content->_panel->_cellsGroup.get();
    std::vector<std::string> shown;
    for (const auto& cell : group->children()) {
        if (!cell->activeSelf()) continue;
        EXPECT_FALSE(cell->child("Inactive")->activeSelf()) << "everything a container holds is shown";
        shown.push_back(cell->child("Active")->GetComponent<ItemActiveInfo>()->item()->id);
    }
    std::vector<std::string> drops;
    for (const auto& line : item("TournamentReward_3")->drops) drops.push_back(line.item->id);
    // Vector equality also checks order and repeated entries: the popup must list the drops just
    // as the item's drop table does.
    EXPECT_EQ(shown, drops);
}

TEST_F(ItemInfoPopupTest, AWaitingRewardPulsesAndOneTapPaysItOnce) {
    clearBoard();
    Item* gems = item("Tool_6");  // a gem reward
    Item* coins = item("Tool_2");  // a coin reward
    ASSERT_EQ(gems->rewardType, Item::RewardType::Gem);
    ASSERT_EQ(coins->rewardType, Item::RewardType::Coin);
    // Discovery is what makes a reward wait. Tool_1 is left undiscovered on purpose, so that its
    // cell can show the case without a badge.
    catalog().SetItemOpened(gems);
    catalog().SetItemOpened(coins);
    open("Tool_6");
    ItemActiveInfo* cell = activeOf(5);
    ASSERT_EQ(cell->item(), gems);
    EXPECT_TRUE(cell->RewardIcon->activeSelf());
    EXPECT_TRUE(cell->GemImage->activeSelf());
    EXPECT_FALSE(cell->CoinImage->activeSelf());
    EXPECT_EQ(cell->RewardText->text, "x" + std::to_string(gems->rewardValue));
    EXPECT_TRUE(activeOf(1)->CoinImage->activeSelf());
    // Half a second puts the badge inside its pulse, where its scale is clearly above the resting
    // 1.0.
    app->advance(0.5);
    EXPECT_GT(cell->RewardIcon->transform().localScale.x, 1.01f) << "the badge pulses";
    EXPECT_FALSE(activeOf(0)->RewardIcon->activeSelf()) << "Tool_1 is not discovered";

    const int before = Currency::GetValue(ItemType::Gem);
    testing_support::tapObject(*app, cell->gameObject());
    // Checked with no time advanced after the tap: the gems are credited at once and the flying
    // gem is only for show.
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), before + gems->rewardValue);
    EXPECT_FALSE(cell->RewardIcon->activeSelf());
    EXPECT_EQ(cell->RewardText->text, "");
    // Taking the reward must also end the pulse at its resting scale, not freeze it at whatever
    // size it had.
    EXPECT_FLOAT_EQ(cell->RewardIcon->transform().localScale.x, 1.0f);
    app->advance(1.5);  // the gem has flown to its counter without paying again
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), before + gems->rewardValue);
    testing_support::tapObject(*app, cell->gameObject());
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), before + gems->rewardValue) << "a second tap finds nothing";
    EXPECT_TRUE(catalog().IsItemReward(gems));

    // From here on the cell pointer from before the restart must not be used; activeOf() fetches
    // the new popup's cells.
    restart();
    app->advance(1);
    showBoard();
    open("Tool_6");
    EXPECT_FALSE(activeOf(5)->RewardIcon->activeSelf()) << "taken stays taken";
    EXPECT_TRUE(activeOf(1)->RewardIcon->activeSelf()) << "the other reward still waits";
}

TEST_F(ItemInfoPopupTest, TheFinderNamesTheSourceAndItsOwnSource) {
    struct Case {
        const char* item;
        const char* source;
        // The expected ids stand for a chain: the checks below compare item types, so a source of
        // another level in the same chain is accepted.
        const char* second;  // "" when the source has no source
    };
    const Case cases[] = {
        {"Tool_2", "Toolbox_1", "TutorialChest_1"},
        {"Toolbox_3", "TutorialChest_1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        open(c.item);
        ASSERT_TRUE(info()->findButton->activeSelf());
        // Read after open(), because the finder's source belongs to the item the info popup is
        // showing.
        Item* source = FindPopup::source();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->type, item(c.source)->type);
        testing_support::tapObject(*app, info()->findButton.get());
        app->advance(0.3);
        ASSERT_TRUE(popupOpen("FindPopup"));
        auto* find = UIController::popups().find("FindPopup")->GetComponent<FindPopup>();
        // Tool_2 has a source that is itself dropped by something, so it needs two rows and the
        // taller popup; Toolbox_3 comes straight from the starter chest and needs one.
        const bool two = *c.second != '\0';
        EXPECT_EQ(find->info2->activeSelf(), two);
        EXPECT_FLOAT_EQ(find->tween->transform().sizeDelta.y, two ? FindPopup::kTwoRowsHeight : FindPopup::kOneRowHeight);
        auto text = [](engine::GameObject* row) { return row->child("DescText")->GetComponent<engine::Text>()->text; };
        auto icon = [](engine::GameObject* row, const char* name) {
            return row->child(name)->GetComponent<engine::Image>()->sprite;
        };
        // The sentence is joined from separately translated pieces, with the source's title in
        // bold, so each piece is translated here in the same way.
        EXPECT_EQ(text(find->info1.get()), L::s("This item") + " " + L::s("can be acquired from source") + " <b>" +
                                               L::s(source->title) + "</b>:");
        EXPECT_EQ(icon(find->info1.get(), "Icon1"), source->sprite());
        EXPECT_EQ(icon(find->info1.get(), "Icon2"), item(c.item)->sprite());
        if (two) {
            // The second row moves one step up the chain: the first row's source becomes the
            // product on the right, and its own source takes the left icon.
            Item* second = FindPopup::getSource(source);
            EXPECT_EQ(second->type, item(c.second)->type);
            EXPECT_EQ(icon(find->info2.get(), "Icon1"), second->sprite());
            EXPECT_EQ(icon(find->info2.get(), "Icon2"), source->sprite());
        }
        UIController::hidePopup("FindPopup");
        app->advance(0.3);
    }
    open("TutorialChest_1");
    EXPECT_FALSE(info()->findButton->activeSelf()) << "nothing drops the starter chest";
}

TEST_F(ItemInfoPopupTest, AnItemLineFliesEachOfItsItemsAndACurrencyLineNone) {
    // Sets up the line under the UI canvas by hand, wiring the icon and text that Setup() fills.
    auto* go = engine::GameObject::Create("Line", UIController::instance()->canvasUI->gameObject());
    go->transform().setPosition({300, 700, 0});
    auto* view = go->AddComponent<ItemView>();
    view->_icon = go->AddComponent<engine::Image>();
    view->_text = engine::GameObject::Create("Text", go)->AddComponent<engine::Text>();

    OfferItem tools;
    tools.item = item("Tool_3");
    tools.count = 3;
    view->Setup(tools);
    EXPECT_EQ(view->_text->text, "x3");
    EXPECT_EQ(view->_text->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(view->_icon->sprite, item("Tool_3")->sprite());
    const std::size_t queued = StorageController::itemsIds().size();
    view->PlayAnimation();
    int flying = 0;
    // Chips in flight are direct children of the canvas. Testing claiming() and the item leaves
    // out other children and chips of other kinds.
    for (const auto& child : UIController::instance()->canvasUI->gameObject()->children())
        if (auto* chip = child->GetComponent<Chip>(); chip && chip->claiming() && chip->item == tools.item) ++flying;
    EXPECT_EQ(flying, 3);
    app->advance(Chip::kClaimSeconds + 0.1);
    // Each flight ends as one id in the storage queue, so a count of 3 makes the queue grow by 3
    // once the claim time has passed.
    EXPECT_EQ(StorageController::itemsIds().size(), queued + 3);

    // A currency line has no item, so it shows the bare number, centred, where an item line shows
    // "x3" aligned right.
    view->Setup(OfferItem(ItemType::Gem, "gem", 25, false));
    EXPECT_EQ(view->_text->text, "25");
    EXPECT_EQ(view->_text->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(view->_icon->sprite, "gem");
    const int gems = Currency::GetValue(ItemType::Gem);
    view->PlayAnimation();
    app->advance(Chip::kClaimSeconds + 0.1);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems) << "a currency line is paid by its opener";
}

}  // namespace
}  // namespace board_test
