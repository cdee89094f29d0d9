#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Text;

// How an opened ad placement ends, as its completion callback reports it.
enum class AdResult { Success, Failure, NotReady };

// A payment the pay service took whose result the game has not had yet.
struct UnfinishedOrder {
    int payId = 0;
    std::string tradeId;
    bool operator==(const UnfinishedOrder&) const = default;
};

// The pay service's answer to an order: status (1 paid, 0 failed, -1 cancelled, or whatever else it
// reports), pay id, user data, trade id.
using PayCallback =
    std::function<void(int status, int payId, const std::string& userData, const std::string& tradeId)>;

// The answer to a redemption code: its result (1 redeemed, 0 no such code, 2 used before, 3 a wrong
// request, 4 no network), the price text of the product it stands for, and a message.
using CodeCallback = std::function<void(int result, const std::string& price, const std::string& message)>;

// The publisher's SDK as the game sees it, by its services: core (channel, ids, pages), ads, pay
// (orders, unfinished orders, the exit dialog), statistics, and the remote configuration.
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;
    // The running App's SDK (the stand-in on this machine).
    static PublisherSdk& current();

    // Core.
    virtual std::string channel() = 0;
    virtual std::string appId() = 0;
    virtual std::string projectId() = 0;
    virtual std::string versionName() = 0;
    virtual std::string imei() = 0;
    virtual std::string oaid() = 0;
    virtual std::string lsn() = 0;
    virtual void openPrivacyPolicy() = 0;
    virtual void openUserAgreement() = 0;
    // The real-name check the publisher asks of a new player (it shows its own form).
    virtual void startRealNameVerification() = 0;

    // Redemption codes, checked by the publisher's service; the answer comes later on the main thread.
    virtual void useRedeemCode(const std::string& code, CodeCallback callback) = 0;

    // Ads, by placement name.
    virtual bool isAdReady(const std::string& placement) = 0;
    // Without a callback the ad service alone decides whether anything shows.
    virtual void openAd(const std::string& placement, std::function<void(AdResult)> done = nullptr) = 0;
    // Inside a rectangle of the screen, in pixels.
    virtual void openAdInRect(const std::string& placement, int width, int height, int x, int y) = 0;
    virtual void closeAd(const std::string& placement) = 0;

    // Pay.
    virtual std::vector<UnfinishedOrder> unfinishedOrders() = 0;
    // The older list: pay ids only.
    virtual std::vector<int> unfinishedPayIds() = 0;
    virtual void clearPayId(int payId) = 0;
    virtual void clearTradeId(const std::string& tradeId) = 0;
    virtual void pay(int payId, int price, const std::string& giftId, const std::string& giftType,
                     int giftCount, const std::string& level, const std::string& tokenType,
                     const std::string& userData, PayCallback callback) = 0;
    virtual bool isExitDialogSupported() = 0;
    virtual void openExitDialog() = 0;
    virtual void openMoreGames() = 0;

    // Statistics.
    virtual void sendCustomEvent(const std::string& name,
                                 const std::map<std::string, std::string>& params = {}) = 0;
    // A custom statistics event carrying one text value.
    virtual void sendCustomEvent(const std::string& name, const std::string& value) = 0;
    // The level-start report of the player's level.
    virtual void reportLevelStart(const std::string& level) = 0;
    // A completed charge, by the pay service's trade id.
    virtual void reportCharge(const std::string& tradeId) = 0;

    // Remote configuration.
    virtual void setAutoAuthorization(bool on) = 0;
    // Called once, with the success flag, when the configuration requested next arrives.
    virtual void setGameConfigCallback(std::function<void(bool)> callback) = 0;
    virtual void requestGameConfig(bool flag) = 0;
    virtual std::string getConfigValue(const std::string& key) = 0;
};

// Behaves like the real SDK and records what it was asked. It takes no money and shows no ad: an ad
// "plays" for its scripted seconds and ends as scripted, a payment answers as scripted. Tests script it
// in code; the player from a JSON file (load).
class PublisherSdkStandIn : public PublisherSdk {
public:
    enum class ConfigAnswer { Success, Failure, Never };
    enum class AdEnd { Watched, Skipped, Failed };
    struct StatEvent {
        std::string name;
        std::map<std::string, std::string> params;
        std::string value;  // of an event sent with one text value
    };
    // How a placement behaves.
    struct AdScript {
        bool ready = true;
        AdEnd end = AdEnd::Watched;
        double seconds = 1;  // the video's length, on the App's real time
        int reports = 1;     // how many times the end is reported (a faulty SDK reports twice)
    };
    // How the pay service answers an order of one pay id.
    struct PayScript {
        int status = 1;
        double seconds = 1;     // until the result arrives
        int times = 1;          // results sent (a faulty SDK sends two)
        bool delivered = true;  // false: the result never comes; a paid order stays unfinished
    };
    // How the code service answers one code.
    struct CodeScript {
        int result = 1;
        std::string price;    // the product's price text, on success
        double seconds = 1;   // until the answer arrives
    };
    struct AdOpened {
        std::string placement;
        bool withCallback = false;
        bool inRect = false;
        int width = 0, height = 0, x = 0, y = 0;
    };
    struct Order {
        int payId = 0;
        int price = 0;
        std::string giftId, giftType;
        int giftCount = 0;
        std::string level, tokenType, userData;
        std::string tradeId;  // the pay service's, given to the order when it is taken
    };

    PublisherSdkStandIn();
    ~PublisherSdkStandIn() override;
    static PublisherSdkStandIn& current();

    std::string channel() override { return channelName; }
    std::string appId() override { return ids.appId; }
    std::string projectId() override { return ids.projectId; }
    std::string versionName() override { return ids.versionName; }
    std::string imei() override { return ids.imei; }
    std::string oaid() override { return ids.oaid; }
    std::string lsn() override { return ids.lsn; }
    void openPrivacyPolicy() override;
    void openUserAgreement() override;
    void startRealNameVerification() override;

    // A code the script does not name does not exist (0); a redeemed one answers "used before" (2) ever
    // after, as the publisher's service keeps it.
    void useRedeemCode(const std::string& code, CodeCallback callback) override;

    bool isAdReady(const std::string& placement) override { return adScript(placement).ready; }
    void openAd(const std::string& placement, std::function<void(AdResult)> done = nullptr) override;
    void openAdInRect(const std::string& placement, int width, int height, int x, int y) override;
    void closeAd(const std::string& placement) override;

    std::vector<UnfinishedOrder> unfinishedOrders() override { return tradeList; }
    std::vector<int> unfinishedPayIds() override { return payList; }
    void clearPayId(int payId) override;
    void clearTradeId(const std::string& tradeId) override;
    void pay(int payId, int price, const std::string& giftId, const std::string& giftType, int giftCount,
             const std::string& level, const std::string& tokenType, const std::string& userData,
             PayCallback callback) override;
    bool isExitDialogSupported() override { return exitDialogSupported; }
    void openExitDialog() override;
    void openMoreGames() override { ++moreGamesOpened; }

    void sendCustomEvent(const std::string& name,
                         const std::map<std::string, std::string>& params = {}) override;
    void sendCustomEvent(const std::string& name, const std::string& value) override;
    void reportLevelStart(const std::string& level) override;
    void reportCharge(const std::string& tradeId) override;

    void setAutoAuthorization(bool on) override { autoAuthorization = on; }
    void setGameConfigCallback(std::function<void(bool)> callback) override;
    void requestGameConfig(bool flag) override;
    std::string getConfigValue(const std::string& key) override;

    // Reads a script (the README shows its form). A part that does not read is reported and left as it
    // was; false when the file is missing or is not a JSON object, and then nothing changes.
    bool load(const nlohmann::json& script);
    bool loadFile(const std::string& path);

    // An unfinished order of the pay service, as if a payment had been taken and its result lost.
    void addUnfinishedOrder(int payId, const std::string& tradeId);
    const AdScript& adScript(const std::string& placement) const;
    const PayScript& payScript(int payId) const;

    // Script.
    std::string channelName = "standin";
    struct Ids {
        std::string appId = "10001", projectId = "20001", versionName = "1.0.0";
        std::string imei, oaid = "standin-oaid", lsn;
    } ids;
    // The pages the two links open in the device's browser ("" only logs them).
    struct Pages {
        std::string privacy, agreement;
    } pages;
    std::map<std::string, CodeScript> codes;  // by code
    ConfigAnswer configAnswer = ConfigAnswer::Success;
    int configDelayFrames = 3;
    std::map<std::string, std::string> configValues;
    AdScript adDefault;
    std::map<std::string, AdScript> ads;  // by placement
    PayScript payDefault;
    std::map<int, PayScript> payResults;  // by pay id
    bool exitDialogSupported = false;
    // The exit dialog asks "Quit the game?" above everything; its quit runs this (the player quits),
    // its cancel and the back key return to the game as it was.
    std::function<void()> onExitDialog;
    std::function<void(const StatEvent&)> onEvent;  // the player logs every event
    // Level starts and charge reports, as statistics events named "level_start" and "charge_result".
    std::function<void(const StatEvent&)> onReport;
    // Every ad, payment and page the SDK shows, in words (the player logs them).
    std::function<void(const std::string&)> onShow;
    // A playing video or interstitial covers the screen, with its placement and the seconds left.
    bool drawAds = true;

    // State of the pay service: the pay ids and the orders still unfinished.
    std::vector<int> payList;
    std::vector<UnfinishedOrder> tradeList;

    // Record.
    bool autoAuthorization = true;
    int configRequests = 0;
    bool lastRequestFlag = false;
    int exitDialogsOpened = 0;
    bool exitDialogShown() const;
    int moreGamesOpened = 0;
    std::vector<std::string> codesAsked;
    std::set<std::string> codesRedeemed;
    int privacyPagesOpened = 0;
    int agreementPagesOpened = 0;
    int realNameVerifications = 0;
    std::vector<StatEvent> events;
    std::vector<std::string> levelStarts;
    std::vector<std::string> charges;
    std::vector<AdOpened> adsOpened;
    std::vector<std::string> adsClosed;
    std::set<std::string> adsShowing;  // opened and not closed or ended (the banner among them)
    std::vector<Order> orders;
    bool sent(const std::string& name) const;
    bool bannerShown() const { return adsShowing.count("banner") > 0; }
    int adsOpenedFor(const std::string& placement) const;
    // Whether any ad result, payment result or configuration answer is still on its way.
    bool busy() const { return !pending_.empty() || answerInFrames_ >= 0; }

private:
    struct Pending {
        double at;
        long long order;
        std::function<void()> run;
    };
    void later(double seconds, std::function<void()> run);
    void show(const std::string& what);
    void listUnfinished(int payId, const std::string& tradeId);
    void unlist(const std::string& tradeId);
    void showAdScreen(const std::string& placement, double seconds);
    void hideAdScreen();
    void updateAdScreen();

    std::function<void(bool)> callback_;
    int answerInFrames_ = -1;
    int exitDialog_ = 0;  // the exit dialog's id while it is up
    int hook_ = 0;
    std::vector<Pending> pending_;
    Ref<GameObject> adScreen_;
    Ref<Text> adCountdown_;
    double adEndsAt_ = 0;
    long long nextOrder_ = 0;
    int nextTrade_ = 0;
};

}  // namespace engine
