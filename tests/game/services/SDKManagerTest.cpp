/*
 * Calls SDKManager's static methods on a running game and checks what arrives at
 * PublisherSdkStandIn: opened ads, statistics events, charges, orders and dialogs. A test usually
 * boots the game through GameFixture, sets fields of the SDK object, makes the call, then reads
 * the SDK's recorded lists, the log or the values its callback collected. Answers that take time
 * arrive only while app->advance moves virtual time on, so several tests check once before and
 * once after it. Flags that last for a run or for an installation are tested by calling twice and
 * by restarting the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/economy/IAPController.h"
#include "game/liveops/EventController.h"
#include "game/services/SDKManager.h"
#include "tests/support/GameFixture.h"

using engine::PublisherSdkStandIn;

namespace {

// Looks the SDK object up at each call instead of keeping a reference, because tests boot and
// restart the game. After a restart the recorded events start from none, which the
// once-per-installation test counts on.
PublisherSdkStandIn& sdk() {
    return PublisherSdkStandIn::current();
}

class SdkFacadeTest : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    // The last statistics event of that name, or none.
    static std::optional<SDKManager::Dic> last(const std::string& name) {
        const auto& events = sdk().events;
        // Goes from the newest event back, so an earlier event of the same name, such as the first
        // of two user_tutorial events, does not hide the latest one.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return it->params;
        return std::nullopt;
    }
    static int sentCount(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : sdk().events) n += e.name == name;
        return n;
    }
    // Makes an event current by hand. The id is the length of the list after the push, so the
    // entry just added to an empty list gets id 1. The code under test also needs EventActive,
    // hence all three steps come before a statistics call.
    static void runEvent() {
        EventController::events().push_back({"EventRoom1", nullptr, nullptr});
        EventController::setCurrentEventId(static_cast<int>(EventController::events().size()));
        EventController::instance()->EventActive = true;
    }
};

TEST_F(SdkFacadeTest, ChannelsWithoutAdsTakeEveryPlacementAsReadyAndEveryVideoAsWatched) {
    boot();
    // With ads not ready by default, a true answer can come only from the channel's own rule, not
    // from a loaded ad.
    sdk().adDefault.ready = false;
    struct Case {
        const char* channel;
        bool ready;
        bool watchedAtOnce;
        int opened;
    } cases[] = {{"common", true, true, 0}, {"sucai", true, true, 0}, {"standin", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        sdk().channelName = c.channel;
        sdk().adsOpened.clear();
        EXPECT_EQ(SDKManager::IsAdReady("any_placement_at_all"), c.ready);
        // Results are gathered in a vector, so the comparison fails if the action runs twice or
        // not at all, as well as when it gets the wrong value.
        std::vector<bool> results;
        SDKManager::ShowVideo("coin_mfzs", [&](bool watched) { results.push_back(watched); });
        EXPECT_EQ(results, std::vector<bool>{c.watchedAtOnce}) << "answered at once, without a video";
        // No channel in the table opens an ad: the first two count the video as watched, and
        // "standin" answers false because its ad is not ready.
        EXPECT_EQ(static_cast<int>(sdk().adsOpened.size()), c.opened);
        EXPECT_TRUE(engine::Log::Contains("当前广告位===>coin_mfzs", engine::LogLevel::Error));
        SDKManager::ShowVideo("coin_mfzs", nullptr);  // a missing action is skipped
    }
}

TEST_F(SdkFacadeTest, AVideoReportsWatchedOnlyForASuccess) {
    boot();
    using End = PublisherSdkStandIn::AdEnd;
    struct Case {
        const char* what;
        End end;
        bool watched;
    } cases[] = {
        {"watched", End::Watched, true}, {"skipped", End::Skipped, false}, {"failed", End::Failed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets this placement up with the ending of the case. The result is due within the 2.1 s
        // advanced below, and not before time moves.
        sdk().ads["dj_mfzs"] = {true, c.end, 2, 1};
        std::vector<bool> results;
        SDKManager::ShowVideo("dj_mfzs", [&](bool watched) { results.push_back(watched); });
        EXPECT_TRUE(results.empty()) << "the video plays first";
        EXPECT_TRUE(sdk().adsShowing.count("dj_mfzs"));
        app->advance(2.1);
        EXPECT_EQ(results, std::vector<bool>{c.watched});
        // The placement must also leave the set of showing ads, whichever way the video ended.
        EXPECT_FALSE(sdk().adsShowing.count("dj_mfzs"));
    }
}

TEST_F(SdkFacadeTest, BannerNativeAdAndMiniVideoOpenTheirPlacements) {
    boot();
    SDKManager::ShowBanner();
    EXPECT_TRUE(sdk().bannerShown());
    SDKManager::HideBanner();
    EXPECT_FALSE(sdk().bannerShown());

    SDKManager::ShowNative();
    // Finish reading this entry before the next ad opens: a longer list may move its entries and
    // leave the reference dangling.
    const auto& native = sdk().adsOpened.back();
    EXPECT_EQ(native.placement, "load_msg");
    // Nine tenths of the 1080 pixels, 0.56 of that high, centred, 1.7 tenths of the screen up.
    EXPECT_EQ(native.width, 972);
    // 972 * 0.56 is 544.32, and the fraction is dropped.
    EXPECT_EQ(native.height, 544);
    // The margin on each side: (1080 - 972) / 2 = 54.
    EXPECT_EQ(native.x, 54);
    EXPECT_EQ(native.y, 1049);
    SDKManager::CloseNative();
    EXPECT_EQ(sdk().adsClosed.back(), "load_msg");

    auto* box = engine::GameObject::Create("VideoBox");
    // The mini video takes its size from the box it is given: 400 by 300 has to arrive at the SDK
    // unchanged, with inRect set.
    box->transform().sizeDelta = {400, 300};
    box->transform().anchoredPosition = {300, 500};
    SDKManager::ShowMiniVideo(&box->transform());
    const auto& mini = sdk().adsOpened.back();
    EXPECT_EQ(mini.placement, "mini_video");
    EXPECT_TRUE(mini.inRect);
    EXPECT_EQ(mini.width, 400);
    EXPECT_EQ(mini.height, 300);
    SDKManager::HideMiniVideo();
    EXPECT_EQ(sdk().adsClosed.back(), "mini_video");
}

// Each row gives the change and the balance after it; before_token is worked out as now minus
// change. For gems that is 70 - (-30) = 100, and the change is sent without its sign, as 30.
// add_reduce is "1" for a gain and "2" otherwise, so a change of 0 also counts as "2". Exp is no
// token and sends no event.
TEST_F(SdkFacadeTest, TokenChangeCarriesTheBaseKeysAndTheChangeBothWays) {
    boot();
    struct Case {
        ItemType type;
        int change, now;
        bool purchased;
        std::optional<SDKManager::Dic> sent;
    } cases[] = {
        {ItemType::Coin, 0, 50, false,
         SDKManager::Dic{{"appid", "10001"},
                         {"pid", "20001"},
                         {"level_id", "1"},
                         {"token_type", "1"},
                         {"before_token", "50"},
                         {"change_token", "0"},
                         {"after_token", "50"},
                         {"add_reduce", "2"},
                         {"reason", "3"},
                         {"scene", "2"}}},
        {ItemType::Gem, -30, 70, false,
         SDKManager::Dic{{"appid", "10001"},
                         {"pid", "20001"},
                         {"level_id", "1"},
                         {"token_type", "2"},
                         {"before_token", "100"},
                         {"change_token", "30"},
                         {"after_token", "70"},
                         {"add_reduce", "2"},
                         {"reason", "3"},
                         {"scene", "2"}}},
        {ItemType::Energy, 10, 110, true,
         SDKManager::Dic{{"appid", "10001"},
                         {"pid", "20001"},
                         {"level_id", "1"},
                         {"token_type", "3"},
                         {"before_token", "100"},
                         {"change_token", "10"},
                         {"after_token", "110"},
                         {"add_reduce", "1"},
                         {"reason", "2"},
                         {"scene", "3"}}},
        {ItemType::Exp, 5, 5, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemTypeNames::ToString(c.type));
        // Without clearing, the Exp row would find the Energy event of the row before it and fail.
        sdk().events.clear();
        SDKManager::SendTokenChangeTj(c.type, c.change, c.now, c.purchased);
        // Compares the whole dictionary, so an extra or missing key fails too, and nullopt stands
        // for no event sent.
        EXPECT_EQ(last("pay_token_change"), c.sent);
    }
}

TEST_F(SdkFacadeTest, TutorialAndShopEvents) {
    boot();
    // The step is counted from 0 in the call and from 1 in the event: 0 is sent as "1" and 4 as
    // "5". The flag becomes status "1" for false and "2" for true.
    SDKManager::SendUserTutorialTj(0, false);
    EXPECT_EQ(last("user_tutorial"), (SDKManager::Dic{{"tid", "1"}, {"tutorial_status", "1"}}));
    SDKManager::SendUserTutorialTj(4, true);
    EXPECT_EQ(last("user_tutorial"), (SDKManager::Dic{{"tid", "5"}, {"tutorial_status", "2"}}));

    // Here token_type is the currency's name, "Gem", whereas pay_token_change sends a number for
    // it.
    SDKManager::SendPayShopTj("Item_3", "2", 45, ItemType::Gem, true, 3);
    EXPECT_EQ(last("pay_shop"), (SDKManager::Dic{{"appid", "10001"},
                                                 {"pid", "20001"},
                                                 {"level_id", "1"},
                                                 {"item_id", "Item_3"},
                                                 {"item_type", "2"},
                                                 {"unit_price", "45"},
                                                 {"total_num", "3"},
                                                 {"total_price", "45"},
                                                 {"token_type", "Gem"},
                                                 {"shop_type", "2"}}));
    // The same purchase with the flag off: shop_type goes from "2" to "1".
    SDKManager::SendPayShopTj("Item_3", "2", 45, ItemType::Coin, false, 1);
    EXPECT_EQ(last("pay_shop")->at("token_type"), "Coin");
    EXPECT_EQ(last("pay_shop")->at("shop_type"), "1");
    // The coin purchase above left a pay_shop event that would otherwise be found below.
    sdk().events.clear();
    SDKManager::SendPayShopTj("Item_3", "2", 45, ItemType::Energy, false, 1);
    EXPECT_FALSE(last("pay_shop")) << "only coins and gems";
    // A self event goes out exactly as given, without the appid, pid and level_id that the shop
    // event carries.
    SDKManager::SendSelfEventTj({{"task", "1_Task_1_1"}});
    EXPECT_EQ(last("self_event"), (SDKManager::Dic{{"task", "1_Task_1_1"}}));
}

// The week runs from Monday to Sunday, so Sunday 8 March closes the week that began on the 2nd,
// while Monday the 9th opens a new one at half past midnight. Wednesday 1 April reaches back into
// March for its Monday, the 30th.
TEST_F(SdkFacadeTest, EventStatisticsNameTheWeekFromMondayToSunday) {
    struct Case {
        const char* what;
        engine::DateTime today;
        const char* monday;
        const char* sunday;
    } cases[] = {
        {"a Sunday", engine::DateTime(2026, 3, 8, 15, 0, 0), "2026/03/02", "2026/03/08"},
        {"a Monday", engine::DateTime(2026, 3, 9, 0, 30, 0), "2026/03/09", "2026/03/15"},
        {"a Wednesday across a month", engine::DateTime(2026, 4, 1, 12, 0, 0), "2026/03/30", "2026/04/05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own fresh installation, because activity_qualifid is sent only once
        // per installation. That is why the loop boots here, and stops the game and removes the
        // save at its end.
        boot();
        // A zero offset makes the local date equal the UTC date set next, whatever zone the
        // machine is in. The case's ticks are wrapped again as UTC for the same reason.
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(engine::DateTime(c.today.Ticks(), engine::DateTimeKind::Utc));
        // A call while no event runs must not use up the single sending: the same call succeeds
        // after runEvent.
        SDKManager::SendActivityQualified();
        EXPECT_FALSE(last("activity_qualifid")) << "no event runs";
        runEvent();
        SDKManager::SendActivityQualified();
        EXPECT_EQ(last("activity_qualifid"),
                  (SDKManager::Dic{
                      {"activity_id", "EventRoom1"}, {"begain_time", c.monday}, {"valid_time", c.sunday}}));
        SDKManager::SendGameActivityTj();
        auto activity = last("game_activity");
        // Stops the test here if no event was sent, since the lines below read through the
        // optional.
        ASSERT_TRUE(activity);
        EXPECT_EQ(activity->at("begain_time"), c.monday);
        EXPECT_EQ(activity->at("valid_time"), c.sunday);
        EXPECT_EQ(activity->at("activity_bonus_id"), "11") << "the pass's free reward of level 0";
        stop();
        std::filesystem::remove(savePath);
    }
}

TEST_F(SdkFacadeTest, ActivityQualifiedGoesOutOncePerInstallation) {
    boot();
    runEvent();
    SDKManager::SendActivityQualified();
    SDKManager::SendActivityQualified();
    EXPECT_EQ(sentCount("activity_qualifid"), 1);
    // The mark that stops a second sending is kept in the preferences, which is how it outlives
    // the restart below.
    EXPECT_EQ(prefs().GetInt("SendActivityQualified", 0), 1);
    restart();
    runEvent();  // a later event
    SDKManager::SendActivityQualified();
    // The events of the first run are gone after the restart, so 0 means that this run sent
    // nothing.
    EXPECT_EQ(sentCount("activity_qualifid"), 0);
}

TEST_F(SdkFacadeTest, UnfinishedOrdersAreGrantedChargedAndClearedOnceAUnknownProductStays) {
    // Uses start rather than boot, so that the orders are already waiting when the main scene
    // comes up and begins its replay.
    start();
    sdk().addUnfinishedOrder(1, "T-1");
    sdk().addUnfinishedOrder(777, "T-777");  // no product has this pay id
    sdk().addUnfinishedOrder(2, "");
    ASSERT_TRUE(runUntilScene("0_Main"));
    EXPECT_TRUE(IAPController::grants().empty()) << "the replay waits a second";
    // Just over the one second that the replay waits after the scene has loaded.
    app->advance(1.1);

    // Asserts the size first because the entries are read by index below. Order 1 comes before
    // order 2, as they were added.
    ASSERT_EQ(IAPController::grants().size(), 2u);
    EXPECT_EQ(IAPController::grants()[0].id, "gems_1");
    EXPECT_TRUE(IAPController::grants()[0].isPurchase);
    EXPECT_TRUE(IAPController::grants()[0].isGetLost);
    EXPECT_EQ(IAPController::grants()[1].id, "gems_2");
    EXPECT_EQ(sdk().charges, std::vector<std::string>{"T-1"}) << "an empty trade id is not reported";
    // The unknown product is not taken as granted: it stays with the pay service, uncharged.
    EXPECT_EQ(sdk().unfinishedOrders(), (std::vector<engine::UnfinishedOrder>{{777, "T-777"}}));
    EXPECT_EQ(sdk().unfinishedPayIds(), std::vector<int>{777});
    EXPECT_TRUE(engine::Log::Contains("payId=777", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("LostOrderDealed: payId 777 不存在", engine::LogLevel::Error));
    // The run counts as dealt with even though one order is left over.
    EXPECT_TRUE(SDKManager::LostOrderDealed());

    // Once a run: a second call, in either form, only logs its first line.
    engine::Log::ClearLines();
    // This order has a known product, so it would be granted if the replay ran again; the count
    // staying at 2 shows that it did not.
    sdk().addUnfinishedOrder(3, "T-3");
    SDKManager::GetLostOrdersNew();
    SDKManager::GetLostOrders();
    EXPECT_EQ(IAPController::grants().size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("LostOrderDealed:True", engine::LogLevel::Error));
    // Works because the log was cleared above: the first replay did write lines with payId=.
    EXPECT_FALSE(engine::Log::Contains("payId="));

    // The next start tries the unknown one again.
    restart();
    // Put in again by hand, playing the pay service that still holds the unpaid-out order. The
    // mark for a finished replay lasts only for one run, so the order is looked at afresh.
    sdk().addUnfinishedOrder(777, "T-777");
    app->advance(1.1);
    EXPECT_TRUE(engine::Log::Contains("LostOrderDealed: payId 777 不存在", engine::LogLevel::Error));
    EXPECT_EQ(sdk().unfinishedPayIds(), std::vector<int>{777});
}

TEST_F(SdkFacadeTest, TheOlderReplayGoesOverPayIdsAndReportsNoCharge) {
    boot();
    // Pay id 4 stands twice and is granted twice, once for each entry. The unknown 999 is not
    // granted and stays in the list.
    sdk().payList = {4, 999, 4};
    // Called right after booting, before the scene's own delayed replay, so this form takes the
    // one replay of the run.
    SDKManager::GetLostOrders();
    ASSERT_EQ(IAPController::grants().size(), 2u);
    EXPECT_EQ(IAPController::grants()[0].id, "gems_4");
    EXPECT_EQ(IAPController::grants()[1].id, "gems_4");
    EXPECT_TRUE(engine::Log::Contains("LostOrderDealed count=3", engine::LogLevel::Error));
    EXPECT_TRUE(sdk().charges.empty());
    EXPECT_EQ(sdk().payList, std::vector<int>{999});
    app->advance(1.5);  // the scene's own replay comes after and finds the run done
    EXPECT_EQ(IAPController::grants().size(), 2u);
}

TEST_F(SdkFacadeTest, TheExitRequestCallsBackOnceUntilRevertedOrOpensTheSdkDialog) {
    boot();
    sdk().exitDialogSupported = false;
    int calls = 0;
    SDKManager::ShowExitGame([&] { ++calls; });
    // The exit status is already set by the first call, so this one is dropped and calls stays at
    // 1.
    SDKManager::ShowExitGame([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(SDKManager::GetExitStatus());
    SDKManager::RevertExitStatus();
    SDKManager::ShowExitGame([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // Clears the status, so that the false at the end speaks for the dialog path alone.
    SDKManager::RevertExitStatus();

    sdk().exitDialogSupported = true;
    // With a dialog of its own, the SDK asks the player: the game's callback is not run and the
    // exit status is not set.
    SDKManager::ShowExitGame([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sdk().exitDialogsOpened, 1);
    EXPECT_FALSE(SDKManager::GetExitStatus());
}

TEST_F(SdkFacadeTest, PagesMoreGamesAndTheVideoRefreshHook) {
    boot();
    SDKManager::ShowPrivacy();
    SDKManager::ShowUserAgree();
    SDKManager::ShowMoreGame();
    EXPECT_EQ(sdk().privacyPagesOpened, 1);
    EXPECT_EQ(sdk().agreementPagesOpened, 1);
    EXPECT_EQ(sdk().moreGamesOpened, 1);

    SDKManager::RefreshVideoPlacement("coin_mfzs", 3);  // nobody listens: nothing happens
    // Declared before the subscription, so it is destroyed after it and the captured reference
    // stays valid. The call made before subscribing is not delivered later: seen holds one entry,
    // not two.
    std::vector<std::pair<std::string, int>> seen;
    auto sub = SDKManager::OnVideoRefresh().Subscribe([&](std::string p, int l) { seen.emplace_back(p, l); });
    SDKManager::RefreshVideoPlacement("coin_mfzs", 3);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"coin_mfzs", 3}}));

    // Counts only answers with status 1, so the 1 at the end means exactly one successful payment.
    int paid = 0;
    SDKManager::BuyProduct(
        5, 32800, "2", "gem", "",
        [&](int status, int, const std::string&, const std::string&) { paid += status == 1; });
    // The order reaches the SDK at once, with the product number turned into text and a count of 1
    // that the caller did not give. The answer to the callback follows within the 1.1 s advanced
    // below.
    ASSERT_EQ(sdk().orders.size(), 1u);
    EXPECT_EQ(sdk().orders[0].giftId, "5");
    EXPECT_EQ(sdk().orders[0].giftCount, 1);
    EXPECT_EQ(sdk().orders[0].level, "");
    EXPECT_TRUE(engine::Log::Contains("PayLog 5: 32800: 2: gem: ", engine::LogLevel::Error));
    app->advance(1.1);
    EXPECT_EQ(paid, 1);
}

}  // namespace
