/*
 * Plays the achievements popup by simulated taps and drags, then reads the outcome from the
 * widgets and from the manager's own achievements. A test queues saved records with stored(), and
 * open() boots the game, writes them to the prefs and taps through to the popup, so a record
 * queued after open() has no effect. The lookup helpers search the live objects at each call and
 * expect the popup to exist already. Advancing the app between steps gives popups time to open and
 * close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "game/economy/Currency.h"
#include "game/liveops/AchievementRewardPopup.h"
#include "game/liveops/AchievementView.h"
#include "game/liveops/AchievementsManager.h"
#include "game/progression/RoomUI.h"
#include "game/ui/Popup.h"
#include "game/ui/ProgressBar.h"
#include "game/board/ItemView.h"
#include "game/ui/UIController.h"
#include "game/ui/Window.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using Achievements::AchievementsManager;
using Achievements::IAchievement;

namespace {

// The achievements screen opened from the room screen's goals button, played by taps.
class AchievementScreenTest : public testing_support::GameFixture {
protected:
    // Records of earlier runs, stored before the game starts.
    void stored(const std::string& id, int quantity, int level) {
        records.push_back({id, quantity, level});
    }
    // The records go in after start() but before the main scene is reached, since an achievement
    // reads its record when it is created. The function returns void because the ASSERT macros
    // leave it by a plain return.
    void open() {
        start();
        // The text is built by hand, so its keys must match those the achievements read: 60 gems
        // at level 0 gives {"_quantity":60,"_level":0} under achievement:spend_gems.
        for (auto& r : records)
            app->prefs().SetString("achievement:" + r.id, "{\"_quantity\":" + std::to_string(r.quantity) +
                                                             ",\"_level\":" + std::to_string(r.level) + "}");
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(2);
        ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_AchieveButton->gameObject()));
        app->advance(0.6);
        ASSERT_TRUE(shown("AchievementPopup"));
    }
    static bool shown(const char* name) {
        Popup* p = UIController::popups()[name];
        return p && p->gameObject()->activeInHierarchy();
    }
    // The rows shown, top to bottom.
    static std::vector<AchievementView*> rows() {
        // The order is the child order of the scroll content. A missing content object gives an
        // empty list.
        std::vector<AchievementView*> out;
        engine::GameObject* content = UIController::popups()["AchievementPopup"]->gameObject()->child("Tween/Scroll View/Viewport/Content");
        for (int i = 0; content && i < static_cast<int>(content->childCount()); ++i) {
            engine::GameObject* c = content->child(i);
            // Only the child's own flag is read, so a row scrolled out of sight is still listed.
            if (c->activeSelf())
                if (auto* v = c->GetComponent<AchievementView>()) out.push_back(v);
        }
        return out;
    }
    static std::vector<std::string> ids() {
        std::vector<std::string> out;
        // The "?" keeps the place of a row with no achievement, so a comparison of the whole list
        // fails instead of passing over it.
        for (AchievementView* v : rows()) out.push_back(v->Achievement() ? v->Achievement()->Id() : "?");
        return out;
    }
    static AchievementView* row(const std::string& id) {
        for (AchievementView* v : rows())
            if (v->Achievement() && v->Achievement()->Id() == id) return v;
        return nullptr;
    }
    static IAchievement* achievement(const std::string& id) {
        for (auto& a : AchievementsManager::Instance().Achievements())
            if (a->Id() == id) return a.get();
        return nullptr;
    }
    static std::string total() {
        auto* count = UIController::popups()["AchievementPopup"]->gameObject()->child("Tween/Stars/Count");
        return count->GetComponent<engine::Text>()->text;
    }
    // Null counts as inactive, so an EXPECT_FALSE also holds for a widget that does not exist,
    // while an EXPECT_TRUE needs it present and showing.
    static bool active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool active(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    bool tap(const engine::Component* c) { return testing_support::tapObject(*app, c->gameObject()); }
    // The list dragged up to its end.
    void scrollDown() {
        engine::GameObject* view = UIController::popups()["AchievementPopup"]->gameObject()->child("Tween/Scroll View");
        const engine::Vector2 c = testing_support::centreOf(*view);
        // From 400 below the centre to 500 above it, a pull of 900 upwards; the advance after it
        // lets the list come to rest.
        testing_support::drag(*app, {c.x, c.y - 400}, {c.x, c.y + 500}, 20);
        app->advance(1.5);
    }
    engine::Button* accept() {
        return UIController::popups()["AchievementRewardPopup"]->gameObject()->child("Tween/AcceptButton")->GetComponent<engine::Button>();
    }

    struct Record {
        std::string id;
        int quantity, level;
    };
    std::vector<Record> records;
};

TEST_F(AchievementScreenTest, RowsWithAStarToClaimComeFirstAndTheRestKeepTheirOrder) {
    stored("spend_gems", 60, 0);
    stored("get_flowers", 3, 0);
    stored("earn_coins", 10, 0);
    open();
    // Without claims the order is complete_tasks, earn_coins, spend_gems, spend_energy,
    // get_hammers, get_flowers, join_community. 60 gems and 3 flowers each reach a star, so those
    // two rows move ahead, still in their own order; 10 coins of 200 leave earn_coins behind
    // complete_tasks.
    EXPECT_EQ(ids(), (std::vector<std::string>{"spend_gems", "get_flowers", "complete_tasks", "earn_coins",
                                               "spend_energy", "get_hammers", "join_community"}));
    AchievementView* gems = row("spend_gems");
    EXPECT_TRUE(active(gems->_claimButton.get()));
    EXPECT_FALSE(active(gems->_progress.get()));
    AchievementView* coins = row("earn_coins");
    EXPECT_FALSE(active(coins->_claimButton.get()));
    ASSERT_TRUE(active(coins->_progress.get()));
    EXPECT_EQ(coins->_description->text, "Earn 200 coins");
    EXPECT_EQ(coins->_progress->_text->text, "10/200");
    EXPECT_TRUE(active(coins->_reward.get()));
}

TEST_F(AchievementScreenTest, AStarPaidInCurrencyIsPaidOnceAndThePopupClosesAtOnce) {
    stored("spend_gems", 60, 0);
    open();
    const int coins = Currency::GetValue(ItemType::Coin);
    ASSERT_TRUE(tap(row("spend_gems")->_claimButton.get()));
    app->advance(0.6);
    ASSERT_TRUE(shown("AchievementRewardPopup"));
    ASSERT_TRUE(tap(accept()));
    ASSERT_TRUE(tap(accept()));  // a second tap before it closes
    app->advance(0.6);
    EXPECT_FALSE(shown("AchievementRewardPopup"));
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 200);
    EXPECT_EQ(achievement("spend_gems")->Level(), 1);
    EXPECT_EQ(total(), "1");
    AchievementView* gems = row("spend_gems");
    // The claim leaves the counter at 60 and moves the target to the second star at 250, so the
    // bar returns.
    EXPECT_FALSE(active(gems->_claimButton.get())) << "the next star is not reached yet";
    EXPECT_EQ(gems->_progress->_text->text, "60/250");

    // the popup shown again for the star taken pays nothing
    Window<IAchievement*, AchievementRewardPopup>::Instance().Show(achievement("spend_gems"));
    app->advance(0.6);
    ASSERT_TRUE(tap(accept()));
    app->advance(0.6);
    // Level is already 1 and 60 is short of 250, so accepting has no star to pay for.
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 200);
    EXPECT_EQ(achievement("spend_gems")->Level(), 1);
}

TEST_F(AchievementScreenTest, ABoardItemFliesFromThePopupWhichClosesOnceItLanded) {
    // Level 1 means the first star was taken earlier; 20 tasks reach the second, whose reward is a
    // board item.
    stored("complete_tasks", 20, 1);
    open();
    ASSERT_TRUE(tap(row("complete_tasks")->_claimButton.get()));
    app->advance(0.6);
    ASSERT_TRUE(tap(accept()));
    app->advance(1.0);
    // The two checks enclose the closing time: still open 1.0 after the tap, gone by 1.5. A
    // currency reward has closed by 0.6, so a change to the flight's length has to be matched
    // here.
    EXPECT_TRUE(shown("AchievementRewardPopup")) << "it waits for the chest's flight";
    app->advance(0.5);
    EXPECT_FALSE(shown("AchievementRewardPopup"));
    EXPECT_EQ(achievement("complete_tasks")->Level(), 2);
}

TEST_F(AchievementScreenTest, ThePageRowOffersJoinUntilTheVisitCountsAndThenItsStar) {
    open();
    // This row is last while it has no star to claim, so the list is dragged to bring its button
    // within reach.
    scrollDown();
    AchievementView* join = row("join_community");
    ASSERT_TRUE(active(join->_activityButton.get()));
    EXPECT_FALSE(active(join->_progress.get()));
    EXPECT_EQ(join->_activityText->text, "Join");
    // The tap runs the row's action, which opens the page and counts the visit. A count of 1
    // reaches the star, so the join button gives way to the claim button with no further advance.
    ASSERT_TRUE(tap(join->_activityButton.get()));
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{"https://example.com/mergegame/community"}));
    EXPECT_EQ(achievement("join_community")->Quantity(), 1u);
    EXPECT_TRUE(active(join->_claimButton.get()));
    EXPECT_FALSE(active(join->_activityButton.get()));
}

TEST_F(AchievementScreenTest, ARowCompletedWhileTheScreenShowsGoesToTheBottomWithItsDoneMark) {
    stored("join_community", 1, 0);
    open();
    ASSERT_EQ(ids().front(), "join_community");
    AchievementView* join = row("join_community");
    ASSERT_TRUE(tap(join->_claimButton.get()));
    app->advance(0.6);
    ASSERT_TRUE(tap(accept()));
    app->advance(0.6);
    EXPECT_EQ(ids().back(), "join_community");
    // This achievement has a single star, so level 1 completes it and the done mark replaces the
    // reward and both buttons.
    EXPECT_TRUE(active(join->_completionIndicator.get()));
    EXPECT_FALSE(active(join->_claimButton.get()));
    EXPECT_FALSE(active(join->_reward.get()));
    EXPECT_FALSE(active(join->_activityButton.get()));
    EXPECT_EQ(total(), "1");
}

}  // namespace
