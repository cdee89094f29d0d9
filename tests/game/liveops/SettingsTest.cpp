/*
 * Tests the settings popup from its switches and links to three ways of redeeming a code: the
 * publisher's, the streamer's and the promo lists. A loopback server with its own thread supplies
 * the promo lists and can fail or stall on demand. Each booted test writes the configuration
 * beside the save, boots on a chosen channel, opens the popup and acts by taps and typing. Results
 * are read from toasts, grants, currency, storage and preferences. Shared by the redemption tests
 * is one question: when a code counts as spent, and whether a failure leaves it usable.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/toolkit/GComponent.h"
#include "game/board/StorageController.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/liveops/CodesConfig.h"
#include "game/liveops/SettingController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "game/ui/UILayerManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

using engine::GameObject;
using engine::PublisherSdkStandIn;

namespace {

// The promo-code list server on the loopback: its three lists, what it was asked, and a stall or an
// error when a test wants one.
class ListServer {
public:
    // Three routes share one handler. The path is captured by value because the loop variable is
    // gone by the time a request arrives, and the handler runs on a server thread, hence the lock.
    ListServer() {
        for (const char* path : {"/codesHolidays.txt", "/codesLite.txt", "/codes.txt"}) {
            server_.Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
                std::unique_lock lock(mutex_);
                // Recorded before any stall or error, so asked() counts requests received, not
                // lists delivered.
                asked_.push_back(path);
                // Waiting gives the mutex up, so the test can still call asked() or release()
                // meanwhile. The 20 second cap keeps a forgotten release from hanging the run;
                // after it the handler goes on and answers.
                if (stall_) released_.wait_for(lock, std::chrono::seconds(20), [this] { return !stall_; });
                if (failing_) {
                    res.status = 500;
                    return;
                }
                // A path whose list was never set yields an empty body with a normal status, since
                // the map creates an empty entry.
                res.set_content(lists_[path], "text/plain; charset=utf-8");
            });
        }
        // Closes a connection after one request, so no idle kept-alive connection holds a worker
        // back when the server stops.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so tests running side by side do not collide. Binding
        // here, before the thread starts, makes address() valid as soon as the constructor
        // returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server is running: a stop() that came earlier would
        // have no effect, and the join in the destructor would never end.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ListServer() {
        // A stalled handler must be woken first, or the shutdown would wait for its 20 second cap.
        // stop() then lets the listening call return, and only after that can the join finish.
        release();
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Replaces all three lists under one lock, so a request never sees a mix of old and new. The
    // record of requests is kept.
    void lists(std::string holidays, std::string lite, std::string main) {
        std::lock_guard lock(mutex_);
        lists_["/codesHolidays.txt"] = std::move(holidays);
        lists_["/codesLite.txt"] = std::move(lite);
        lists_["/codes.txt"] = std::move(main);
    }
    void failing(bool on) {
        std::lock_guard lock(mutex_);
        failing_ = on;
    }
    void stall() {
        std::lock_guard lock(mutex_);
        stall_ = true;
    }
    void release() {
        {
            // The inner scope gives up the mutex before the notice goes out, so a woken handler
            // can take it straight away.
            std::lock_guard lock(mutex_);
            stall_ = false;
        }
        released_.notify_all();
    }
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex_);
        // A copy, because the server thread may add to the list while the test reads its result.
        return asked_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards the lists, the record of requests and both flags, which the test thread and the
    // server's threads share.
    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::string> lists_;
    std::vector<std::string> asked_;
    bool failing_ = false;
    bool stall_ = false;
};

const std::vector<std::string> kStreamerCodes{"ANCHOR-01", "ANCHOR-02", "ANCHOR-03", "ANCHOR-04", "ANCHOR-05",
                                              "ANCHOR-06", "ANCHOR-07", "ANCHOR-08", "ANCHOR-09", "ANCHOR-10"};

// The game on a fresh save with the install's code configuration beside it, the settings popup opened
// from the room screen as a player opens it.
class SettingsTest : public testing_support::GameFixture {
protected:
    // Writes codes.json beside the save; an empty text leaves the file out.
    void configure(const std::string& json) {
        // A file from an earlier boot is not deleted, so a second boot with an empty text still
        // runs on the first one's configuration.
        if (json.empty()) return;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game starts.
        std::ofstream(dir.file("codes.json")) << json;
    }
    // Builds the configuration around the running server's address. The holiday keys 1 to 5 are
    // the tiers: XMAS, for one, belongs to tier 2. The streamer codes are joined with a comma
    // before all but the first.
    std::string fullConfig() const {
        std::string streamer;
        for (const auto& c : kStreamerCodes) streamer += (streamer.empty() ? "\"" : ",\"") + c + "\"";
        return R"({"promoServer": ")" + server.address() +
               R"(", "holidayCodes": {"1": ["NEWYEAR"], "2": ["SPRING", "XMAS"], "3": ["SUMMER", "AUTUMN"],
                   "4": ["WINTER", "EASTER"], "5": ["BIRTHDAY"]}, "streamerCodes": [)" +
               streamer + "]}";
    }
    void bootOn(const std::string& channel, const std::string& config) {
        // The order matters: the file before start(), the channel between start() and the main
        // scene. By the time the scene is up the game has both.
        configure(config);
        start();
        PublisherSdkStandIn::current().channelName = channel;
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(2);
    }
    void openSettings() {
        ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_settingsButton->gameObject()));
        // Lets the popup finish opening before anything in it is tapped.
        app->advance(0.6);
        ASSERT_TRUE(popup()->gameObject()->activeInHierarchy());
    }
    static Popup* popup() { return UIController::popups().find("SettingsPopup"); }
    // Takes a slash-separated path below the popup's animated root. The result may be null for a
    // path that does not exist, which input() checks for.
    static GameObject* part(const std::string& path) { return popup()->tween->child(path); }
    static engine::InputField* input(const std::string& path) {
        GameObject* go = part(path);
        return go ? go->GetComponent<engine::InputField>() : nullptr;
    }
    // Taps the field, types into it, taps the button, as a player does.
    void enter(const std::string& fieldPath, const std::string& text, const std::string& buttonPath) {
        // The tap gives the field the focus, which is where TypeText() sends its characters. The
        // frame after it lets the field take them in before the button reads it.
        ASSERT_TRUE(testing_support::tapObject(*app, part(fieldPath)));
        engine::EventSystem::current()->TypeText(text);
        app->runFrames(1);
        ASSERT_TRUE(testing_support::tapObject(*app, part(buttonPath)));
    }
    void redeem(const std::string& code) { enter("CDKey/InputCDKey/Field", code, "CDKey/UseCDkeyBtn"); }
    void promo(const std::string& code) { enter("Promo/PromoInput", code, "Promo/PromoButton"); }
    // Frames of virtual time with a breath of real time each, so the loopback server gets to answer.
    void settle(double seconds = 1) {
        // Counts 60 frames to the second with 2 milliseconds of real sleep in each: settle(4) is
        // 240 frames and at least 480 milliseconds of real time. advance() alone gives the server
        // no such pause.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            app->runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The toasts shown so far, in English.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        auto* layer = ZQ::Scripts::Core::UILayerManager::instance()->GetLayer(UILayer::Sprite);
        // Reads what is on the layer now and picks the toasts by their resource. One that has
        // faded out is no longer found, so a test expecting a single later toast must wait for the
        // earlier one to go. A missing layer gives an empty list.
        for (int i = 0; layer && i < layer->numChildren(); ++i) {
            auto* view = layer->GetChildAt(i)->asCom();
            if (view && view->resourceURL == "ui://CommonUI/TipsUI") out.push_back(view->GetChild("txt")->text());
        }
        return out;
    }
    static std::vector<int> grantedPayIds() {
        // In the order they were granted, repeats included.
        std::vector<int> out;
        for (const auto& g : IAPController::grants()) out.push_back(g.payID);
        return out;
    }

    // Up before the test body runs, so fullConfig() can ask for its address. Each test has a
    // server of its own, and its count of requests starts at zero.
    ListServer server;
};

// ---- the code field by channel ----

struct ChannelCase {
    const char* channel;
    bool qq, field, button;
    // Compared only where the field shows; the rows with a hidden field leave both texts empty.
    const char* placeholder;
    const char* caption;
};
class SettingsLayoutTest : public SettingsTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(SettingsLayoutTest, TheCodeFieldFollowsTheChannelAndTheVersionNamesIt) {
    const ChannelCase& c = GetParam();
    // The full configuration goes to all channels, so a hidden field is the channel's doing and
    // not a lack of codes.
    bootOn(c.channel, fullConfig());
    openSettings();
    EXPECT_EQ(part("CDKey/QQ")->activeSelf(), c.qq);
    EXPECT_EQ(part("CDKey/InputCDKey")->activeSelf(), c.field);
    EXPECT_EQ(part("CDKey/UseCDkeyBtn")->activeSelf(), c.button);
    if (c.field) {
        EXPECT_EQ(part("CDKey/InputCDKey/Field/Placeholder")->GetComponent<engine::Text>()->text, c.placeholder);
        EXPECT_EQ(part("CDKey/UseCDkeyBtn/Text")->GetComponent<engine::Text>()->text, c.caption);
    }
    // The channel stands directly before the number, as in "Version: dyly1.0.0".
    EXPECT_EQ(part("VersionTf")->GetComponent<engine::Text>()->text, std::string("Version: ") + c.channel + "1.0.0");
}

INSTANTIATE_TEST_SUITE_P(
    Channels, SettingsLayoutTest,
    ::testing::Values(ChannelCase{"standin", true, true, true, "Enter a redemption code", "Redeem"},
                      ChannelCase{"dyly", false, true, true, "Enter the streamer gift code", "Redeem"},
                      ChannelCase{"huawei", false, false, false, "", ""},
                      ChannelCase{"xiaomi", false, false, false, "", ""},
                      ChannelCase{"tencent", false, false, false, "", ""}),
    [](const auto& info) { return std::string(info.param.channel); });

TEST_F(SettingsTest, TheSwitchesTurnSoundAndMusicOffAndOnAndTheLinksOpenTheirPages) {
    bootOn("standin", "");
    auto& sdk = PublisherSdkStandIn::current();
    // Set before the popup opens, and in the order in which the links are tapped below.
    sdk.pages = {"https://example.com/privacy", "https://example.com/agreement"};
    openSettings();
    ASSERT_TRUE(part("SoundButton/Enable")->activeSelf());
    ASSERT_TRUE(testing_support::tapObject(*app, part("SoundButton")));
    // The default is the opposite of what is expected, so a key that was never written fails the
    // check. The two music checks do the same, with 1 and then 0.
    EXPECT_EQ(app->prefs().GetInt("SOUNDS", 1), 0);
    EXPECT_FALSE(part("SoundButton/Enable")->activeSelf());
    EXPECT_TRUE(part("SoundButton/Disable")->activeSelf());
    ASSERT_TRUE(testing_support::tapObject(*app, part("MusicButton")));
    EXPECT_EQ(app->prefs().GetInt("MUSIC", 1), 0);
    ASSERT_TRUE(testing_support::tapObject(*app, part("MusicButton")));
    EXPECT_EQ(app->prefs().GetInt("MUSIC", 0), 1);
    EXPECT_TRUE(part("MusicButton/Enable")->activeSelf());

    ASSERT_TRUE(testing_support::tapObject(*app, part("PrivacyLink")));
    ASSERT_TRUE(testing_support::tapObject(*app, part("AgreementLink")));
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{"https://example.com/privacy", "https://example.com/agreement"}));
}

// ---- the publisher's redemption codes ----

struct AnswerCase {
    const char* name;
    // The publisher's result: 1 leads on to the price, other values end in a message. The price is
    // text because it may fail to be a number.
    int result;
    const char* price;
    const char* appId;
    const char* toast;
    int granted;  // the pay id of the row granted, 0 for none
};
class RedemptionAnswerTest : public SettingsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RedemptionAnswerTest, TheAnswerGrantsItsProductOrSaysWhatWentWrong) {
    const AnswerCase& c = GetParam();
    bootOn("standin", "");
    auto& sdk = PublisherSdkStandIn::current();
    sdk.ids.appId = c.appId;
    // The answer is laid down before the code is typed; the price in it decides which product is
    // granted.
    sdk.codes["GIFT-CODE"] = {c.result, c.price, 1};
    openSettings();
    redeem("GIFT-CODE");
    EXPECT_TRUE(grantedPayIds().empty()) << "nothing before the answer";
    // The answer comes after a delay, so the grant is checked once before this wait and once after
    // it.
    app->advance(1.2);
    EXPECT_EQ(sdk.codesAsked, std::vector<std::string>{"GIFT-CODE"});
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    EXPECT_EQ(grantedPayIds(), c.granted ? std::vector<int>{c.granted} : std::vector<int>{});
    // A grant empties the field, while a refusal leaves the code there to be corrected or tried
    // again.
    EXPECT_EQ(input("CDKey/InputCDKey/Field")->text(), c.granted ? "" : "GIFT-CODE");
}

// The last four digits of the price are the pay id and the digits before them the app. "100010003"
// splits into 10001 and 0003, so app 10001 is granted product 3, while "200010003" names app 20001
// and is refused. With no app id set, "1000005" still grants 5. "1000077" is well formed, but no
// product 77 exists.
INSTANTIATE_TEST_SUITE_P(
    Answers, RedemptionAnswerTest,
    ::testing::Values(
        AnswerCase{"PriceEndingIn0005", 1, "1000005", "", "Code redeemed", 5},
        AnswerCase{"PriceOfThisApp", 1, "100010003", "10001", "Code redeemed", 3},
        AnswerCase{"PriceOfAnotherApp", 1, "200010003", "10001", "The code is not valid", 0},
        AnswerCase{"NoSuchPrize", 1, "1000077", "", "Prize 77 does not exist", 0},
        AnswerCase{"PriceNotANumber", 1, "abc", "", "The code is not valid", 0},
        AnswerCase{"NoSuchCode", 0, "", "", "The code does not exist", 0},
        AnswerCase{"UsedBefore", 2, "", "", "The code has already been used", 0},
        AnswerCase{"ParameterError", 3, "", "", "The code could not be used", 0},
        AnswerCase{"NetworkError", 4, "", "", "Network error", 0},
        AnswerCase{"NotUsed", -1, "", "", "The code could not be used", 0},
        AnswerCase{"UnknownResult", 7, "", "", "The code could not be used", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AnEmptyFieldAsksNothingAndACodePaysOnce) {
    bootOn("standin", "");
    auto& sdk = PublisherSdkStandIn::current();
    sdk.codes["GIFT-CODE"] = {1, "100010001", 1};  // the price of this app (10001), pay id 1
    openSettings();
    // The button is tapped with nothing typed: no question goes to the publisher and no toast
    // appears.
    ASSERT_TRUE(testing_support::tapObject(*app, part("CDKey/UseCDkeyBtn")));
    app->advance(1.2);
    EXPECT_TRUE(sdk.codesAsked.empty());
    EXPECT_TRUE(toasts().empty());

    redeem("GIFT-CODE");
    app->advance(1.2);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Code redeemed"});
    Popup* gems = UIController::popups().find("RewardPopup");  // the pack's gems, over the settings
    ASSERT_TRUE(gems->gameObject()->activeSelf());
    // The reward popup lies over the settings and would catch the next taps, so it is closed
    // first.
    ASSERT_TRUE(testing_support::tapObject(*app, gems->tween->child("Header/CloseButton")));
    app->advance(2);  // the toast has gone too
    redeem("GIFT-CODE");
    app->advance(1.2);
    // The publisher was asked both times, so the second refusal is its answer and not something
    // the game remembered.
    EXPECT_EQ(sdk.codesAsked, (std::vector<std::string>{"GIFT-CODE", "GIFT-CODE"}));
    EXPECT_EQ(toasts(), std::vector<std::string>{"The code has already been used"});
    EXPECT_EQ(grantedPayIds(), std::vector<int>{1});
}

// ---- streamer codes ----

TEST_F(SettingsTest, AStreamerCodePaysItsGiftWhenTheWindowClosesAndOncePerInstall) {
    bootOn("dyly", fullConfig());
    openSettings();
    // The code alone opens a reward window. Granting and marking wait until that window is closed
    // by a tap on its mask.
    redeem("ANCHOR-07");
    app->advance(0.5);
    engine::GComponent* window = testing_support::openWindow("ui://CommonUI/RewardUI2");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(grantedPayIds().empty()) << "paid when the window closes";
    ASSERT_TRUE(testing_support::tapGObject(*app, testing_support::childAt(window, "mask")));
    app->advance(0.5);
    EXPECT_EQ(testing_support::openWindow("ui://CommonUI/RewardUI2"), nullptr);
    EXPECT_EQ(grantedPayIds(), std::vector<int>{1100});
    // One mark for the whole install, without the code in its name, which is why a different code
    // is refused below.
    EXPECT_EQ(app->prefs().GetInt("ReceivedDouyinKey", 0), 1);

    stop();
    bootOn("dyly", "");  // the configuration beside the save stays
    openSettings();
    // A code that has not been used, to show that the limit is one gift and not one use of each
    // code.
    redeem("ANCHOR-02");
    app->advance(0.5);
    EXPECT_EQ(testing_support::openWindow("ui://CommonUI/RewardUI2"), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{"You have already received the streamer gift."});
    // The list of grants begins anew with the new start, so the gift of the first run does not
    // appear here.
    EXPECT_TRUE(grantedPayIds().empty());
}

TEST_F(SettingsTest, AStreamerCodeWhoseWindowWasNotClosedStaysRedeemable) {
    bootOn("dyly", fullConfig());
    openSettings();
    redeem("ANCHOR-01");
    app->advance(0.5);
    ASSERT_NE(testing_support::openWindow("ui://CommonUI/RewardUI2"), nullptr);
    // The game goes down with the window still open. The mark is written on closing, so the player
    // has lost nothing and can redeem again.
    restart();
    EXPECT_EQ(app->prefs().GetInt("ReceivedDouyinKey", 0), 0);
}

struct StreamerRefusal {
    const char* name;
    bool configured;
    const char* code;
    const char* toast;
};
class StreamerRefusalTest : public SettingsTest, public ::testing::WithParamInterface<StreamerRefusal> {};

TEST_P(StreamerRefusalTest, AnythingButAConfiguredCodeIsRefused) {
    const StreamerRefusal& c = GetParam();
    // Without a configuration no file is written, and the message differs from that for a wrong
    // code.
    bootOn("dyly", c.configured ? fullConfig() : "");
    openSettings();
    if (*c.code)
        redeem(c.code);
    else
        ASSERT_TRUE(testing_support::tapObject(*app, part("CDKey/UseCDkeyBtn")));
    app->advance(0.5);
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    EXPECT_EQ(testing_support::openWindow("ui://CommonUI/RewardUI2"), nullptr);
    // The code stays as typed, so a slip can be corrected.
    EXPECT_EQ(input("CDKey/InputCDKey/Field")->text(), c.code) << "the field is not cleared";
}

// Codes are compared letter for letter: "anchor-01" is refused although "ANCHOR-01" is configured.
// An empty field gets the same message as a wrong code.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StreamerRefusalTest,
    ::testing::Values(StreamerRefusal{"Empty", true, "", "Please enter a valid streamer gift code."},
                      StreamerRefusal{"OtherCase", true, "anchor-01", "Please enter a valid streamer gift code."},
                      StreamerRefusal{"NotConfigured", false, "ANCHOR-01", "Streamer codes are not set up in this game."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- promo codes ----

struct PromoCase {
    const char* name;
    const char* holidays;
    const char* lite;
    const char* main;
    const char* code;
    // Gains over the balance before the code, not final balances.
    int gems, coins;
    std::vector<std::string> items;
    // How many lists were fetched until the code was settled, which shows where the search
    // stopped.
    int downloads;
};
class PromoGrantTest : public SettingsTest, public ::testing::WithParamInterface<PromoCase> {};

TEST_P(PromoGrantTest, ACodeOfTheListsPaysItsTierOnceAndClosesTheSettings) {
    const PromoCase& c = GetParam();
    server.lists(c.holidays, c.lite, c.main);
    bootOn("standin", fullConfig());
    const int gems = Currency::GetValue(ItemType::Gem);
    const int coins = Currency::GetValue(ItemType::Coin);
    std::vector<int> markedWhenPaid;
    // Looks at the mark at the moment of each payment, since a check afterwards could not tell
    // which came first. It is declared after the vector it fills, so it is gone before the vector
    // is.
    engine::Subscription watch = Currency::Added().Subscribe([&](ItemType, int, const std::string& src, bool) {
        if (src == "Promo") markedWhenPaid.push_back(engine::App::current().prefs().GetInt(std::string("PROMO_USED_") + c.code, 0));
    });
    openSettings();
    promo(c.code);
    // Up to three downloads follow one another here, so the server needs real time as well as
    // frames.
    settle(4);
    EXPECT_EQ(static_cast<int>(server.asked().size()), c.downloads);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + c.gems);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + c.coins);
    // A tier that pays no currency leaves this empty, and the loop then has nothing to check.
    for (int marked : markedWhenPaid) EXPECT_EQ(marked, 1) << "the code is marked before it pays";
    // Compares the whole storage in order, so an item too many fails as well.
    EXPECT_EQ(StorageController::itemsIds(), c.items);
    EXPECT_EQ(app->prefs().GetInt(std::string("PROMO_USED_") + c.code, 0), 1);
    EXPECT_FALSE(popup()->gameObject()->activeSelf());
    EXPECT_EQ(input("Promo/PromoInput")->text(), "");

    // again: nothing downloaded, nothing paid
    openSettings();
    // The code now carries its mark, so the attempt ends before any list is fetched. Were the mark
    // ignored, the number of downloads would grow.
    promo(c.code);
    settle(2);
    EXPECT_EQ(static_cast<int>(server.asked().size()), c.downloads);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + c.gems);
}

// The lists are fetched in turn: holidays, lite, main. XMAS ends at the first with its configured
// tier 2. 3PARTY is listed there but has no tier, so the search goes on to the main list, where
// its first character 3 sets the prize. In the lite list the position counts: line two pays 50
// gems, line three 100, and a carriage return is not part of the code. 9ABC is found and marked,
// though it pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Tiers, PromoGrantTest,
    ::testing::Values(
        PromoCase{"HolidayTier2", "NEWYEAR\nXMAS\n", "", "", "XMAS", 50, 1000, {"Accelerator_3", "Accelerator_3"}, 1},
        PromoCase{"HolidayListedButNotConfigured", "3PARTY\n", "A\nB\nC", "1X\n3PARTY\n", "3PARTY", 750, 0,
                  {"EnergyChest_1", "EnergyChest_1", "Chest_1"}, 3},
        PromoCase{"LiteLineTwoOfTwo", "", "LITE1\r\nLITE2", "", "LITE2", 50, 0, {}, 2},
        PromoCase{"LiteLineThree", "", "LITE1\nLITE2\nLITE3\nLITE4", "", "LITE3", 100, 0, {}, 2},
        PromoCase{"MainFirstCharacterOne", "", "A\nB\nC\n", "1ABC\n", "1ABC", 350, 0, {}, 3},
        PromoCase{"MainFirstCharacterNine", "", "A\nB\nC\n", "9ABC\n", "9ABC", 0, 0, {}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct PromoMiss {
    const char* name;
    const char* lite;
    const char* main;
    const char* code;
    int downloads;
};
class PromoMissTest : public SettingsTest, public ::testing::WithParamInterface<PromoMiss> {};

TEST_P(PromoMissTest, ACodeInNoListPaysNothingAndStaysRedeemable) {
    const PromoMiss& c = GetParam();
    server.lists("", c.lite, c.main);
    bootOn("standin", fullConfig());
    const int gems = Currency::GetValue(ItemType::Gem);
    openSettings();
    promo(c.code);
    settle(3);
    EXPECT_EQ(static_cast<int>(server.asked().size()), c.downloads);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems);
    // No mark is left, so the same code can pay later if it is added to a list.
    EXPECT_EQ(app->prefs().GetInt(std::string("PROMO_USED_") + c.code, 0), 0);
    // The popup stays open and no toast appears; a successful code would have closed it.
    EXPECT_TRUE(popup()->gameObject()->activeSelf());
    EXPECT_TRUE(toasts().empty());
}

// A lite list of two lines ends the search after two downloads, although the main list holds the
// code. With three lines the main list is fetched too, and there a whole line must match: neither
// 3AB nor 3abc is 3ABC.
INSTANTIATE_TEST_SUITE_P(
    Misses, PromoMissTest,
    ::testing::Values(PromoMiss{"ShortLiteListEndsTheAttempt", "LITE1\nLITE2", "3ABC", "3ABC", 2},
                      PromoMiss{"NotInTheMainList", "A\nB\nC", "3ABC", "3ABD", 3},
                      PromoMiss{"WholeLineOnly", "A\nB\nC", "3ABC", "3AB", 3},
                      PromoMiss{"CaseCounts", "A\nB\nC", "3ABC", "3abc", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFailedDownloadSaysSoAndTheCodeStaysRedeemable) {
    server.lists("", "A\nB\nC", "1ABC");
    // From here on the server answers with status 500 until the flag is lifted, while its lists
    // stay as set.
    server.failing(true);
    bootOn("standin", fullConfig());
    const int gems = Currency::GetValue(ItemType::Gem);
    openSettings();
    promo("1ABC");
    settle(2);
    EXPECT_EQ(toasts(), std::vector<std::string>{"The codes could not be checked. Please try again later."});
    EXPECT_EQ(app->prefs().GetInt("PROMO_USED_1ABC", 0), 0);

    server.failing(false);
    // Nothing is typed again: the failed attempt left the code in the field, and the button alone
    // repeats it.
    ASSERT_TRUE(testing_support::tapObject(*app, part("Promo/PromoButton")));
    settle(3);
    // The first character 1 in the main list is worth 350 gems. The three lite lines are what lets
    // the search get that far.
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + 350);
}

TEST_F(SettingsTest, ASlowServerLeavesTheGamePlayableAndTimesOut) {
    server.lists("", "", "");
    // The first request is held, so the attempt cannot finish by itself within this test.
    server.stall();
    bootOn("standin", fullConfig());
    openSettings();
    promo("1ABC");
    settle(0.5);
    // a second tap while the lists come starts nothing more
    ASSERT_TRUE(testing_support::tapObject(*app, part("Promo/PromoButton")));
    // Too short for the timeout, but enough for a second request to show up if the tap had started
    // one.
    settle(0.2);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Checking the code..."});
    // the game goes on meanwhile: the popup closes by its X
    ASSERT_TRUE(testing_support::tapObject(*app, part("Header/CloseButton")));
    // The limit runs on game time, so advancing the app passes it at once while the server is
    // still holding the request.
    app->advance(SettingController::kDownloadSeconds);
    settle(0.2);
    EXPECT_FALSE(popup()->gameObject()->activeSelf());
    const auto shown = toasts();
    // Searched for rather than compared as a whole, because other toasts may still be on the
    // layer.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "The codes could not be checked. Please try again later."),
              shown.end());
    // One request in all: the second tap added none, and after the timeout the two other lists
    // were not fetched.
    EXPECT_EQ(server.asked().size(), 1u);
    // The attempt must be over for the controller too, or later promo codes would be turned away
    // as busy.
    EXPECT_FALSE(SettingController::instance()->promoBusy());
    // Lets the held handler finish before the game is torn down; the server's destructor would do
    // so only afterwards.
    server.release();
}

TEST_F(SettingsTest, WithoutAListServerPromoCodesSayTheyAreNotSetUp) {
    // Other codes are configured but no server address is, so this is about the missing address
    // and not a missing file.
    bootOn("standin", R"({"streamerCodes": ["X"]})");
    openSettings();
    promo("1ABC");
    settle(0.5);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Promo codes are not set up in this game."});
    // The test's server is running all the same; it simply never gets a request.
    EXPECT_TRUE(server.asked().empty());
}

// ---- the configuration ----

struct AddressCase {
    const char* name;
    const char* address;
    const char* base;  // "" when refused
};
// The address is worked out from text alone, so neither an app nor a game is set up.
class ServerAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddressTest, OnlyTlsLeavesTheDeviceAndThePortDefaultsTo3002) {
    EXPECT_EQ(CodesConfig::serverAddress(GetParam().address), GetParam().base);
}

// An https address without a port gets 3002; a given port and path are kept, less the final slash.
// Plain http passes for the loopback address but not for another host. Another scheme, a user
// name, a query or a port above 65535 refuses the whole address instead of trimming it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerAddressTest,
    ::testing::Values(AddressCase{"HttpsWithoutPort", "https://codes.example.com", "https://codes.example.com:3002"},
                      AddressCase{"HttpsWithPortAndPath", "https://codes.example.com:8443/promo/",
                                  "https://codes.example.com:8443/promo"},
                      AddressCase{"PlainHttpElsewhere", "http://codes.example.com", ""},
                      AddressCase{"PlainHttpOnLoopback", "http://127.0.0.1:9000", "http://127.0.0.1:9000"},
                      AddressCase{"OtherScheme", "ftp://codes.example.com", ""},
                      AddressCase{"WithCredentials", "https://user:pw@codes.example.com", ""},
                      AddressCase{"PortOutOfRange", "https://codes.example.com:70000", ""},
                      AddressCase{"Query", "https://codes.example.com/?x=1", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodesConfigTest, AFileThatDoesNotReadLeavesEveryPartUnconfigured) {
    testing_support::TempDir dir;
    engine::App app(testing_support::quietOptions());
    // Three ways of being unreadable: not JSON at all, JSON that is not an object, and an object
    // whose parts are wrong one by one. In the last, the server is a number, the tier 9 is not
    // among 1 to 5, and the streamer codes are a string instead of a list.
    for (const char* text : {"not json", "[1, 2]", R"({"promoServer": 5, "holidayCodes": {"9": ["X"]},
                                                      "streamerCodes": "X"})"}) {
        // Opening the stream truncates the file, so each text replaces the one before, and it is
        // closed before load() reads it.
        std::ofstream(dir.file("codes.json")) << text;
        const CodesConfig config = CodesConfig::load(dir.file("codes.json"));
        EXPECT_TRUE(config.promoServer.empty()) << text;
        EXPECT_TRUE(config.holidayCodes.empty()) << text;
        EXPECT_TRUE(config.streamerCodes.empty()) << text;
    }
    // A missing file counts as an empty configuration, not as an error.
    EXPECT_TRUE(CodesConfig::load(dir.file("missing.json")).streamerCodes.empty());
}

}  // namespace
