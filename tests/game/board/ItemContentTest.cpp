/*
 * Checks the shipped item data rather than the code that reads it, so a failure here usually calls
 * for a change in content. Each test starts an app on the default content and loads the regular
 * and event items again, then walks them looking for broken references, duplicates, gaps in
 * levels, missing ids and missing texts. The rules join data kept in different places: items, the
 * items config, the localization files and the ids that game code uses.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/board/Item.h"
#include "game/board/ItemsConfig.h"
#include "tests/support/GameFixture.h"

namespace {

// The shipped item catalog, read the way the game reads it.
class ItemContentTest : public ::testing::Test {
protected:
    // The app comes first because the loads below need its content. Regular items go before event
    // items in the joined list, the order in which the config is compared later. The set holds the
    // same pointers, for quick tests of whether a reference leads to a loaded item.
    void SetUp() override {
        app = std::make_unique<engine::App>(testing_support::quietOptions());
        regular = engine::DataAssets::LoadAll<Item>("Items");
        event = engine::DataAssets::LoadAll<Item>("Events/Items/1_Birthday");
        all = regular;
        all.insert(all.end(), event.begin(), event.end());
        catalog.insert(all.begin(), all.end());
    }
    void TearDown() override { app.reset(); }

    // Builds a key to text map from every file of a language. A key that occurs twice keeps the
    // text read last.
    std::map<std::string, std::string> texts(const std::string& language) {
        std::map<std::string, std::string> out;
        for (auto& file : engine::Resources::LoadAll<engine::TextAsset>("Localization/" + language)) {
            std::string_view rest = file->text;
            while (!rest.empty()) {
                // A last line with no newline gives npos: substr then takes all that remains, and
                // the rest becomes empty, which ends the loop.
                auto end = rest.find('\n');
                std::string_view line = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
                // Only the first semicolon separates key from text, so a text may contain more of
                // them. Lines without one are skipped.
                if (auto semi = line.find(';'); semi != std::string_view::npos)
                    out[std::string(line.substr(0, semi))] = std::string(line.substr(semi + 1));
            }
        }
        return out;
    }

    std::unique_ptr<engine::App> app;
    std::vector<Item*> regular, event, all;
    std::set<const Item*> catalog;
};

TEST_F(ItemContentTest, EveryItemLoadsCleanAndEveryReferenceIsACatalogItem) {
    // Without these floors an empty load would pass, since the loops below would have nothing to
    // check.
    ASSERT_GT(regular.size(), 150u);
    ASSERT_GT(event.size(), 50u);
    for (const auto& line : engine::Log::Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;  // no bad field, path or unknown member

    for (const Item* it : all) {
        SCOPED_TRACE(it->id);
        // The set holds only loaded items, so a reference that came out null fails the count as
        // well. The message allows for that null.
        for (const auto& row : it->drops) {
            EXPECT_TRUE(catalog.count(row.item)) << "drop outside the catalog";
            EXPECT_GT(row.percent, 0) << (row.item ? row.item->id : "?");
        }
        for (const Item* next : it->hardDropChain) EXPECT_TRUE(catalog.count(next));
        if (it->itemAfterRemoving) {
            EXPECT_TRUE(catalog.count(it->itemAfterRemoving));
        }
        // A source with no drops, no drop count or no charge time could not work as one, so each
        // of these has a lower bound. Items that are not sources are free to leave them unset.
        if (it->isSource) {
            EXPECT_FALSE(it->drops.empty());
            EXPECT_GT(it->dropsCount, 0);
            EXPECT_GE(it->iterations, 1);
            EXPECT_GE(it->rechargeDuration, 1);
        }
        if (it->removeAfterDroppingAllItems) {
            EXPECT_TRUE(it->isSource);
        }
        EXPECT_GE(it->rewardValue, 0);
    }

    const auto* config = engine::DataAssets::Load<ItemsConfig>("Configs/ItemsConfig");
    ASSERT_NE(config, nullptr);
    // Compares pointers in order, so the config must list the regular items, then the event items,
    // and resolve to the same loaded objects, not to equal copies.
    EXPECT_EQ(config->allItems, all);
}

// Counts items per id and per pair of type and level, and collects the levels of each type.
// Lookups by id or by next level take the first match, so a duplicate would hide behind it, and a
// gap would end a merge chain early.
TEST_F(ItemContentTest, OneItemForEachIdAndForEachTypeAndLevelWithChainsWithoutGaps) {
    std::map<std::string, int> ids;
    std::map<std::pair<ItemType, int>, int> slots;
    std::map<ItemType, std::set<int>> levels;
    for (const Item* it : all) {
        ++ids[it->id];
        ++slots[{it->type, it->level}];
        levels[it->type].insert(it->level);
    }
    for (auto& [id, n] : ids) EXPECT_EQ(n, 1) << id;
    for (auto& [slot, n] : slots) EXPECT_EQ(n, 1) << ItemTypeNames::ToString(slot.first) << " level " << slot.second;
    // The span from lowest to highest level must equal the number of levels: 1, 2, 4 spans 4 but
    // has 3 entries and fails. A chain may start at any level, such as 0.
    for (auto& [type, set] : levels)
        EXPECT_EQ(*set.rbegin() - *set.begin() + 1, static_cast<int>(set.size())) << ItemTypeNames::ToString(type);

    // the event board's items and currencies live in the event's folder, and nowhere else
    auto eventOnly = [](const Item* it) {
        // The event item group does not cover the event's currencies, EventCoin for one, so they
        // are named here.
        return it->isEventItem() || it->type == ItemType::EventCoin || it->type == ItemType::EventEnergy ||
               it->type == ItemType::InfiniteEnergy2;
    };
    // Checked both ways, so an item placed in the wrong folder is caught whichever folder that is.
    for (const Item* it : regular) EXPECT_FALSE(eventOnly(it)) << it->id;
    for (const Item* it : event) EXPECT_TRUE(eventOnly(it)) << it->id;
    // and each board's sources drop for their own board
    for (const Item* it : all)
        for (const auto& row : it->drops) EXPECT_EQ(eventOnly(it), eventOnly(row.item)) << it->id << " drops " << row.item->id;

    // every kind the game names has items: both boosters, the sixteen event-board kinds, every currency
    std::vector<ItemType> needed{ItemType::BoosterAccelerator, ItemType::BoosterDuplicator, ItemType::GoldenStar,
                                 ItemType::TournamentCup, ItemType::TournamentGift_1};
    for (int v = 201; v <= 216; ++v) needed.push_back(static_cast<ItemType>(v));
    for (int v : {10, 11, 12, 13, 999, 1000, 1001, 1002, 1003, 1004}) needed.push_back(static_cast<ItemType>(v));
    // One item of any level is enough for a type to count as present.
    for (ItemType t : needed) EXPECT_TRUE(levels.count(t)) << ItemTypeNames::ToString(t);
}

TEST_F(ItemContentTest, TheItemsTheGameNamesByIdExist) {
    const std::pair<const char*, ItemType> named[] = {
        {"Coin_1", ItemType::Coin},
        {"Coin_3", ItemType::Coin},
        {"Gem_2", ItemType::Gem},
        {"Gem_3", ItemType::Gem},
        {"Energy_1", ItemType::Energy},
        {"Toolbox_1", ItemType::Toolbox},
        {"Toolbox_5", ItemType::Toolbox},
        {"Toolbox_6", ItemType::Toolbox},
        {"Toolbox_7", ItemType::Toolbox},
        {"Tool_3", ItemType::Tool},
        {"EnergyChest_1", ItemType::EnergyChest},
        {"Piggy_1", ItemType::PiggyBank},
        {"Chest_1", ItemType::BrownChest},
        {"FancyChest_1", ItemType::FancyChest},
        {"SpecialChest_0", ItemType::SpecialChest},
        {"Gift_1", ItemType::Gift},
        {"Accelerator_3", ItemType::BoosterAccelerator},
        {"BoosterDuplicator_2", ItemType::BoosterDuplicator},
        {"BoosterDuplicator_3", ItemType::BoosterDuplicator},
        {"TournamentReward_1", ItemType::TournamentGift_1},
        {"TournamentReward_2", ItemType::TournamentGift_1},
        {"TournamentReward_3", ItemType::TournamentGift_1},
        {"TournamentReward_4", ItemType::TournamentGift_1},
        {"Drawing_1", ItemType::Painting},
        {"Drawing_2", ItemType::Painting},
        {"Sewing_2", ItemType::Sewing},
        {"Sewing_4", ItemType::Sewing},
        {"Knitting_1", ItemType::Knitting},
        {"Knitting_2", ItemType::Knitting},
        {"Flower_3", ItemType::Flower},
        {"Flower_4", ItemType::Flower},
        {"Lamp_1", ItemType::Lamp},
    };
    // Built from the regular items alone, so an event item with the right id does not count.
    std::map<std::string, const Item*> byId;
    for (const Item* it : regular) byId[it->id] = it;
    for (auto [id, type] : named) {
        auto found = byId.find(id);
        // Stops the test at the first missing id. The loops below use operator[] and follow the
        // pointer, which would be null for an absent id, so an id added to those lists has to be
        // in the table above too.
        ASSERT_NE(found, byId.end()) << id;
        EXPECT_EQ(found->second->type, type) << id;
    }
    // the tutorial's recharge speed-up and the containers' content page expect sources there
    for (const char* id : {"Toolbox_5", "Toolbox_6", "Toolbox_7", "TournamentReward_3", "EnergyChest_1", "Gift_1"})
        EXPECT_TRUE(byId[id]->isSource) << id;
    // the daily chip sale sells these
    for (const char* id : {"Drawing_1", "Sewing_2", "Knitting_1", "Drawing_2", "Flower_4", "Tool_3", "Sewing_4",
                           "Knitting_2", "Lamp_1", "Flower_3"})
        EXPECT_GT(byId[id]->shopGemsPrice, 0) << id;
}

TEST_F(ItemContentTest, EveryTextKeyHasEnglishAndChinese) {
    const auto english = texts("English");
    const auto chinese = texts("ChineseSimplified");
    for (const Item* it : all)
        for (const std::string* key : {&it->title, &it->desc, &it->categoryTitle, &it->categoryDesc}) {
            // Compares addresses to tell which field this is, not its content: only the
            // description may be left empty, while the title and both category texts are required.
            if (key == &it->desc && key->empty()) continue;
            EXPECT_FALSE(key->empty()) << it->id;
            EXPECT_TRUE(english.count(*key)) << it->id << ": " << *key;
            EXPECT_TRUE(chinese.count(*key)) << it->id << ": " << *key;
        }
}

// A description's "XX" shows the item's count: an item whose text has one says how many, and a
// source's is the drops it holds, as "tap for XX surprises" promises.
TEST_F(ItemContentTest, EveryCountADescriptionShowsIsFilledIn) {
    const auto english = texts("English");
    int counted = 0;
    for (const Item* it : all) {
        auto text = english.find(it->desc);
        // Items without a description, or with a key that has no English text, are passed over
        // here; the test of text keys reports the missing ones.
        if (it->desc.empty() || text == english.end() || text->second.find("XX") == std::string::npos) continue;
        ++counted;
        EXPECT_GT(it->count, 0) << it->id << ": " << text->second;
        if (it->isSource) {
            EXPECT_EQ(it->count, it->dropsCount) << it->id << ": " << text->second;
        }
    }
    // Guards against a pass with nothing checked, as would happen if the marker in the texts
    // changed.
    EXPECT_GT(counted, 0);
}

// A count of one reads as English: no "1 capsule tickets" or "1 times", in an item's own text or in
// its chain's, which the information windows fill in with the count of the item shown.
TEST_F(ItemContentTest, ADescriptionCountingOneNeedsNoPlural) {
    const auto english = texts("English");
    // Matches a lone 1, at most one lowercase word, then a word ending in s: "1 capsule tickets"
    // and "1 times" match, "1 gem" does not, nor does "21 times". Singular words that end in s,
    // such as "glass", would match too.
    const std::regex plural(R"(\b1 ([a-z]+ )?[a-z]+s\b)");
    int ones = 0;
    for (const Item* it : all) {
        if (it->count != 1) continue;
        // The category text is shown by each item of the chain, so an item with a count of one
        // puts it to the test even when its own description has no marker.
        for (const std::string* key : {&it->desc, &it->categoryDesc}) {
            auto text = english.find(*key);
            if (key->empty() || text == english.end() || text->second.find("XX") == std::string::npos) continue;
            ++ones;
            // Fills in every marker of the text, not just the first, so the pattern sees the whole
            // sentence as it would read with a count of one.
            const std::string shown = std::regex_replace(text->second, std::regex("XX"), "1");
            EXPECT_FALSE(std::regex_search(shown, plural)) << it->id << ": " << shown;
        }
    }
    EXPECT_GT(ones, 5) << "gems, tickets, pieces, stars and energy come one at a time";
}

}  // namespace
