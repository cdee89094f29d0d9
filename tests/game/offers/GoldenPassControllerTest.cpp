/*
 * Checks the golden pass from stars to levels, from levels to announcements, and from a bought
 * pass to its rewards. The fixture gives the running game one event whose pass it owns, and clears
 * what was recorded during start-up so that each test sees only its own events. Effects are read
 * in four places: the stored preferences, the message bus, the analytics sink and the publisher's
 * events. Analytics are read after a further frame, while bus messages and stored values are
 * checked right after the call.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/InventoryController.h"
#include "game/core/CSVLoader.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/offers/GoldenPassRewardItem.h"
#include "game/offers/VipController.h"
#include "game/progression/LevelController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

using engine::AnalyticsSinkStandIn;
using engine::App;
using engine::PublisherSdkStandIn;
namespace fs = std::filesystem;

namespace {

// The bus messages of the pass, in order.
struct PassMessages {
    // The order of the members matters: the callbacks write into this list and the subscriptions
    // refer to the callbacks. Members are destroyed in reverse, so the subscriptions go first and
    // the list last. The callbacks capture this object's address, so it must stay where it was
    // created.
    std::vector<std::string> seen;
    // The level message must carry an int; any other payload makes any_cast throw.
    Event_CallBack onLevel{
        [this](const std::any& d) { seen.push_back("level " + std::to_string(std::any_cast<int>(d))); }};
    // Records whether the message brought a payload, so the plain "claim" the tests expect also
    // says that it had none.
    Event_CallBack onClaim{
        [this](const std::any& d) { seen.push_back(d.has_value() ? "claim with data" : "claim"); }};
    Event_CallBack onInfinite{[this](const std::any&) { seen.push_back("infinite"); }};
    engine::Subscription a =
        EventManager::GetInstance().AddEventListener(CustomEventType::GOLDENLEVEL_LEVELUP, onLevel);
    engine::Subscription b =
        EventManager::GetInstance().AddEventListener(CustomEventType::GOLDREWARD_CLAIM, onClaim);
    engine::Subscription c =
        EventManager::GetInstance().AddEventListener(CustomEventType::INFINITE, onInfinite);
};

// The running game with one event whose pass climbs 5 stars to level 1, then 10 a level up to the shipped
// last level of 30 (295 stars in all).
class GoldenPassGame : public testing_support::GameFixture {
protected:
    // The event holds the address of this object, so a test can change the steps in the middle of
    // a run and the next query uses them.
    GoldenPass pass;
    void SetUp() override { pass.starsToLevel = steps(); }
    static std::vector<int> steps() {
        std::vector<int> s{5};
        // Keeps the 5 already there and fills up to 30 entries with tens, giving 5 + 29 x 10 stars
        // in all.
        s.resize(30, 10);
        return s;
    }
    void bootWithPass() {
        boot();
        // The event list is replaced only once the game has booted, and a frame runs before the
        // records are cleared, so whatever the new event causes on that frame is dropped too.
        EventController::events() = {{.sceneName = "Event1", .goldenPass = &pass}};
        app->runFrames(1);
        AnalyticsSinkStandIn::current().events.clear();
        PublisherSdkStandIn::current().events.clear();
    }
    engine::Prefs& prefs() { return app->prefs(); }
};

TEST_F(GoldenPassGame, StarsReachTheLevelWhoseTotalTheyCover) {
    bootWithPass();
    ASSERT_EQ(GoldenPassController::MaxLv(), 30);
    // Each border is tried from both sides. Level 2 needs 5 + 10 = 15 stars, so 14 still gives 1
    // and 24 still gives 2. Negative stars count as none, and stars beyond 295 stay at the last
    // level.
    struct Case {
        int stars, level;
    } cases[] = {{-3, 0}, {0, 0},  {4, 0},    {5, 1},    {14, 1},
                 {15, 2}, {24, 2}, {294, 29}, {295, 30}, {100000, 30}};
    for (auto& c : cases)
        EXPECT_EQ(GoldenPassController::maxLevelFromStars(c.stars), c.level) << c.stars << " stars";
    EXPECT_EQ(GoldenPassController::goldenStarsSumToLevel(0), 0);
    EXPECT_EQ(GoldenPassController::goldenStarsSumToLevel(2), 15);
    EXPECT_EQ(GoldenPassController::goldenStarsSumToLevel(30), 295);
    // The two functions must undo each other at every level: for level 2 the sum is 15, which maps
    // back to 2, and 14 maps to 1.
    for (int n = 1; n <= 30; ++n) {
        const int sum = GoldenPassController::goldenStarsSumToLevel(n);
        EXPECT_EQ(GoldenPassController::maxLevelFromStars(sum), n);
        EXPECT_EQ(GoldenPassController::maxLevelFromStars(sum - 1), n - 1);
    }
    // a pass with fewer steps than levels goes no further than its steps
    pass.starsToLevel = {5, 10};
    EXPECT_EQ(GoldenPassController::maxLevelFromStars(1000), 2);
    // The sum is held to the existing steps as well, so asking for level 30 adds only 5 and 10.
    EXPECT_EQ(GoldenPassController::goldenStarsSumToLevel(30), 15);
}

TEST_F(GoldenPassGame, TheLevelIsHeldToTheLastLevelAndAChangeIsAnnounced) {
    bootWithPass();
    PassMessages bus;
    GoldenPassController::setLevel(45);
    EXPECT_EQ(GoldenPassController::level(), 30);
    EXPECT_EQ(prefs().GetInt("GOLDEN_PASS_LEVEL", -1), 30);
    // One change sends two messages, the level first and then a claim, and both carry the
    // corrected level's effect and not the 45 that was asked for.
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"level 30", "claim"}));
    // a new highest level goes to the publisher once
    ASSERT_EQ(PublisherSdkStandIn::current().events.size(), 1u);
    EXPECT_EQ(PublisherSdkStandIn::current().events[0].name, "self_event");
    EXPECT_EQ(PublisherSdkStandIn::current().events[0].params,
              (std::map<std::string, std::string>{{"level", "30"}}));
    // The highest level reported is stored under a key of its own, apart from the pass level, so
    // it survives the drop to 0 below.
    EXPECT_EQ(prefs().GetInt("EventLevel", -1), 30);

    GoldenPassController::setLevel(30);  // the same level: silent
    // A negative level is raised to 0, and the drop from 30 counts as a change and is announced.
    GoldenPassController::setLevel(-2);
    EXPECT_EQ(GoldenPassController::level(), 0);
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"level 30", "claim", "level 0", "claim"}));
    GoldenPassController::setLevel(12);  // below the highest level reported: nothing more to report
    EXPECT_EQ(PublisherSdkStandIn::current().events.size(), 1u);
    app->runFrames(1);
    std::vector<long long> reported;
    for (auto& e : AnalyticsSinkStandIn::current().events)
        if (e.name == "ReachGoldenPassLevel") {
            reported.push_back(e.param("Level")->asInteger());
            EXPECT_EQ(e.param("EventId")->asInteger(), 1);
        }
    // Analytics gets every change, including the way down, whereas the publisher hears only of a
    // new highest level.
    EXPECT_EQ(reported, (std::vector<long long>{30, 0, 12}));

    // a stored level above the last level is lowered, and stored so, on the first read of a run
    prefs().SetInt("GOLDEN_PASS_LEVEL", 50);
    // The value is written straight to the preferences, and the restart makes the controller read
    // it instead of the level it holds in memory.
    restart();
    EXPECT_EQ(GoldenPassController::level(), 30);
    EXPECT_EQ(prefs().GetInt("GOLDEN_PASS_LEVEL", -1), 30);
}

TEST_F(GoldenPassGame, AFirstWriteOfTheStoredLevelIsSilent) {
    bootWithPass();
    GoldenPassController::setLevel(4);
    restart();
    // The restarted game is given the event again, in the same steps as bootWithPass but without
    // its boot.
    EventController::events() = {{.sceneName = "Event1", .goldenPass = &pass}};
    app->runFrames(1);
    AnalyticsSinkStandIn::current().events.clear();
    PassMessages bus;
    GoldenPassController::setLevel(4);  // the first call of the run, no read before it
    app->runFrames(1);
    EXPECT_TRUE(bus.seen.empty());
    EXPECT_EQ(AnalyticsSinkStandIn::current().count("ReachGoldenPassLevel"), 0);
    // A real change is announced through the same listeners, which shows that the silence above
    // was not a dead subscription.
    GoldenPassController::setLevel(5);
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"level 5", "claim"}));
}

// A content folder with the shipped tables but the global table given.
void writeContent(const fs::path& dir, const std::string& global) {
    const fs::path from = fs::path(MERGE_CONTENT_DIR) / "Catalog/Assets/ZQ/_Resources/CSV";
    const fs::path to = dir / "Catalog/Assets/ZQ/_Resources/CSV";
    fs::create_directories(to);
    for (const char* f : {"shopDiamond.csv", "shopCustomGift.csv", "Book.csv"})
        fs::copy_file(from / f, to / f);
    // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file is
    // closed and complete by the end of this statement, before the tables are loaded.
    std::ofstream(to / "global.csv", std::ios::binary) << global;
}

TEST_F(GoldenPassGame, NoLevelIsStoredWhileTheLastLevelIsUnknown) {
    struct Case {
        const char* what;
        // Each row leaves the last level unknown in a different way: no tables, a word for a
        // number, a missing row, and a zero, which is a number but no usable last level.
        std::string global;  // "": the tables are not loaded at all
        std::string error;
    } cases[] = {
        {"tables not loaded", "", "is not stored: the pass's last level is not known"},
        {"row 2 is no number", "n\nId,Name,Value,Desc\n2,GoldenPassMaxLevel,thirty,x\n3,S,Coin_1,x\n",
         "global row \"2\" holds \"thirty\""},
        {"row 2 is missing", "n\nId,Name,Value,Desc\n3,S,Coin_1,x\n", "global table has no row \"2\""},
        {"row 2 is zero", "n\nId,Name,Value,Desc\n2,GoldenPassMaxLevel,0,x\n",
         "global row \"2\" holds \"0\""},
    };
    int run = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets its own folder, because copying the shipped tables fails where a file
        // already exists.
        auto content = dir.path() / ("content" + std::to_string(++run));
        auto options = testing_support::quietOptions();
        if (!c.global.empty()) {
            writeContent(content, c.global);
            options.contentDir = content.string();
        }
        app.reset();
        app = std::make_unique<App>(options);
        if (!c.global.empty()) {
            // Loading must succeed even with the bad row, so the fault comes to light when the
            // value is asked for and not at the load.
            ASSERT_TRUE(CSVLoader::LoadCSV());
        }
        EventController::events() = {{.sceneName = "Event1", .goldenPass = &pass}};
        // -1 is the answer for an unknown last level. It must not be taken as a limit, or a level
        // held to it would be stored as -1.
        EXPECT_EQ(GoldenPassController::MaxLv(), -1);
        GoldenPassController::setLevel(3);
        // With the last level known, 20 stars would reach level 2, as 15 are needed for it and 25
        // for the next. Here the stars are kept and no level is written.
        Currency::AddGoldenStars(20, "Task");  // the stars still count
        EXPECT_FALSE(app->prefs().HasKey("GOLDEN_PASS_LEVEL"));
        EXPECT_EQ(Currency::GetValue(ItemType::GoldenStar), 20);
        EXPECT_EQ(GoldenPassController::level(), 0);
        EXPECT_TRUE(engine::Log::Contains(c.error, engine::LogLevel::Error)) << c.error;
    }

    // a -1 that an older build stored reads as the first level and is stored so
    app.reset();
    app = std::make_unique<App>(testing_support::quietOptions());
    app->prefs().SetInt("GOLDEN_PASS_LEVEL", -1);
    EXPECT_EQ(GoldenPassController::level(), 0);
    EXPECT_EQ(app->prefs().GetInt("GOLDEN_PASS_LEVEL", -1), 0);
}

TEST_F(GoldenPassGame, BuyingThePassRaisesTheCapAddsSlotsAndGrantsEnergyForGood) {
    bootWithPass();
    std::vector<std::string> added;
    auto sub = Currency::Added().Subscribe([&](ItemType t, int c, const std::string& src, bool purchased) {
        added.push_back(ItemTypeNames::ToString(t) + " " + std::to_string(c) + " " + src +
                        (purchased ? " bought" : ""));
    });
    // Taken before the purchase, so the check is on the three slots added and not on a fixed
    // total.
    const int slots = InventoryController::slotsCount();
    UIController::showPopup("BuyGoldenPassPopup");
    app->advance(1);
    GoldenPassController::buyGoldenPass();
    app->advance(1);
    EXPECT_FALSE(UIController::popups().find("BuyGoldenPassPopup")->gameObject()->activeSelf());
    EXPECT_TRUE(UIController::popups().find("GoldenPassPopup")->gameObject()->activeSelf());
    EXPECT_TRUE(GoldenPassController::isBought());
    EXPECT_EQ(prefs().GetInt("GOLDEN_PASS", 0), 1);
    EXPECT_EQ(Currency::maxEnergy(), 125);
    EXPECT_EQ(InventoryController::slotsCount(), slots + 3);
    // Exactly one currency is added, with the pass as its source and the purchased flag set; a
    // second grant would add another entry.
    EXPECT_EQ(added, (std::vector<std::string>{"Energy 400 GoldenPass bought"}));
    // The 400 come on top of the 100 the player starts with and go well past the raised cap of
    // 125, so a purchased grant is not cut to the cap.
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), 500);
    app->runFrames(1);
    auto* bought = AnalyticsSinkStandIn::current().last("GoldenPassBought");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->param("Level")->asInteger(), 1);
    EXPECT_EQ(bought->param("LastCompletedEventTask")->asText(), "");
    EXPECT_EQ(bought->param("EventId")->asInteger(), 1);
    restart();
    EXPECT_EQ(Currency::maxEnergy(), 125);  // the raise is there again at every start
}

TEST_F(GoldenPassGame, ARewardIsClaimableOnItsLevelTrackAndVipStatus) {
    bootWithPass();
    // The track and the VIP mark are separate conditions. A free VIP reward needs VIP but no
    // bought pass, a paid one needs the pass, and a paid VIP reward needs both. The reward's level
    // and the claimed mark can refuse it whatever the rest says.
    struct Case {
        const char* what;
        int rewardLevel;
        bool free, vipReward;
        int passLevel;
        bool bought, vip, claimed;
        bool available;
    } cases[] = {
        {"free at its level", 2, true, false, 2, false, false, false, true},
        {"free above the pass level", 3, true, false, 2, false, false, false, false},
        {"claimed already", 2, true, false, 2, false, false, true, false},
        {"free VIP reward, VIP only", 1, true, true, 5, false, true, false, true},
        {"free VIP reward without VIP", 1, true, true, 5, true, false, false, false},
        {"paid reward, pass bought", 1, false, false, 5, true, false, false, true},
        {"paid reward, pass not bought", 1, false, false, 5, false, true, false, false},
        {"paid VIP reward, both", 1, false, true, 5, true, true, false, true},
        {"paid VIP reward, no VIP", 1, false, true, 5, true, false, false, false},
        {"paid above the pass level, bought", 6, false, false, 5, true, true, false, false},
    };
    int id = 0;
    for (auto& c : cases) {
        GoldenPassReward reward;
        // The claimed mark is stored under the reward's id, so each row needs a new id, set before
        // the mark is written.
        reward.id = ++id;
        reward.level = c.rewardLevel;
        reward.free = c.free;
        reward.vip = c.vipReward;
        reward.claimed(c.claimed);
        GoldenPassController::setLevel(c.passLevel);
        GoldenPassController::setIsBought(c.bought);
        VipController::vip(c.vip);
        EXPECT_EQ(reward.availableClaim(), c.available) << c.what;
    }
}

TEST_F(GoldenPassGame, AClaimGrantsItsKindMarksItClaimedAndTellsTheBus) {
    bootWithPass();
    engine::Clocks::SetUtcNow(engine::DateTime(2024, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc));
    // Infinite energy is stored as the moment it ends, so the expected values are this time plus
    // 300 s for each unit: 600 for two and 300 for one.
    const int now = static_cast<int>(engine::Clocks::TrustedUtcNow().ToUnixSeconds());
    // 5 + 10 + 10 stars make exactly level 3. The later reward of 2 stars gives 27, short of the
    // 35 for level 4, so that row sends no level message.
    Currency::AddGoldenStars(25, "Task");  // level 3
    ASSERT_EQ(GoldenPassController::level(), 3);
    app->runFrames(1);
    AnalyticsSinkStandIn::current().events.clear();
    LevelController::instance()->rewards.clear();  // no steps: the experience bar is full
    // The rows share one running game, so amounts carry over. The gems go from 50 to 80 in the
    // first row, and the last row expects 80 still, which shows that a reward above the pass level
    // grants nothing.
    struct Case {
        const char* what;
        GoldenPassRewardType type;
        int count;
        int rewardLevel;
        std::vector<std::string> bus;
        std::string changedKey;  // the stored value the grant changes
        int changedTo;
        bool claimed;
    } cases[] = {
        {"gems", GoldenPassRewardType::Gem, 30, 1, {"claim"}, "CURRENCY_Gem", 80, true},
        {"golden stars", GoldenPassRewardType::GoldenStar, 2, 1, {"claim"}, "CURRENCY_GoldenStar", 27, true},
        {"infinite energy as time",
         GoldenPassRewardType::InfiniteEnergy,
         2,
         1,
         {"infinite", "claim"},
         "CURRENCY_InfiniteEnergy",
         now + 600,
         true},
        {"event infinite energy",
         GoldenPassRewardType::InfiniteEnergy2,
         1,
         1,
         {"infinite", "claim"},
         "CURRENCY_InfiniteEnergy2",
         now + 300,
         true},
        {"inventory slots",
         GoldenPassRewardType::InventorySlot,
         2,
         1,
         {"claim"},
         "INVENTORY_SLOTS_COUNT",
         7,  // the five slots every player starts with, and the two
         true},
        {"a level-up on a full bar gives 1 experience",
         GoldenPassRewardType::LevelUp,
         0,
         1,
         {"claim"},
         "CURRENCY_Exp",
         1,
         true},
        {"the unused kind grants nothing",
         GoldenPassRewardType::InfiniteEnergy_dont_use,
         5,
         1,
         {"claim"},
         "",
         0,
         true},
        {"an item reward naming no item stays unclaimed", GoldenPassRewardType::Item, 1, 1, {}, "", 0, false},
        {"above the pass level", GoldenPassRewardType::Gem, 30, 4, {}, "CURRENCY_Gem", 80, false},
    };
    // These ids are apart from the small ones of the test above, and each row has its own, so no
    // row finds its reward already claimed.
    int id = 100;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        GoldenPassReward reward;
        reward.id = ++id;
        reward.type = c.type;
        reward.count = c.count;
        reward.level = c.rewardLevel;
        auto* slot = engine::GameObject::Create("Slot")->AddComponent<GoldenPassRewardItem>();
        slot->reward = &reward;
        // Starts listening just before the click, so each row sees only the messages of its own
        // claim, in order; infinite energy is announced before the claim.
        PassMessages bus;
        slot->claimClick();
        EXPECT_EQ(bus.seen, c.bus);
        if (!c.changedKey.empty()) {
            EXPECT_EQ(prefs().GetInt(c.changedKey, -1), c.changedTo);
        }
        EXPECT_EQ(prefs().GetInt("GOLDEN_PASS_REWARD_" + std::to_string(reward.id) + "_CLAIMED", 0),
                  c.claimed ? 1 : 0);
        // The slot holds a pointer to this row's local reward, so it is destroyed at once, before
        // the reward goes out of scope.
        engine::DestroyImmediate(slot->gameObject());
    }
    app->runFrames(1);
    // Nine rows less the two that stay unclaimed, the item reward without an item and the one
    // above the pass level. The kind that grants nothing still counts as a claim.
    EXPECT_EQ(AnalyticsSinkStandIn::current().count("GoldenPassItemClaim"), 7);
    auto* claim = AnalyticsSinkStandIn::current().last("GoldenPassItemClaim");
    EXPECT_EQ(claim->param("Free")->asFlag(), true);
    EXPECT_EQ(claim->param("LevelGP")->asInteger(), 3);
    // currencies other than infinite energy went through the store as the pass's
    EXPECT_EQ(AnalyticsSinkStandIn::current().count("CurrencyAdd"), 3);
    EXPECT_EQ(AnalyticsSinkStandIn::current().last("CurrencyAdd")->param("Src")->asText(), "");
}

}  // namespace
