#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "game/board/ItemType.h"

namespace engine {
class Transform;
}

// The facade over the publisher SDK: ads, pages, unfinished orders, the exit dialog, statistics events
// and the signed platform requests. Everything is static and runs on the main thread.
class SDKManager {
public:
    using Dic = std::map<std::string, std::string>;

    // ---- ads and pages ----
    // On the channels without ads ("common", "sucai") every placement is ready.
    static bool IsAdReady(const std::string& adType);
    // action(true) after a watched video, action(false) for anything else; at once on the channels
    // without ads, and at once when the placement is not ready.
    static void ShowVideo(const std::string& adType, std::function<void(bool)> action);
    static void ShowInterstitial(const std::string& adType);
    static void ShowBanner();
    static void HideBanner();
    static void ShowNative();
    static void CloseNative();
    static void ShowMiniVideo(const engine::Transform* rect);
    static void HideMiniVideo();
    static void ShowPrivacy();
    static void ShowUserAgree();
    static void ShowMoreGame();
    static void RefreshVideoPlacement(const std::string& placement, int level);
    static engine::Event<std::string, int>& OnVideoRefresh();

    // ---- orders and exit ----
    // Replays the payment orders the SDK reports as unfinished, once per run.
    static void GetLostOrdersNew();
    // The older form, over pay ids only.
    static void GetLostOrders();
    static bool LostOrderDealed() { return s().lostOrderDealed; }
    // Reports a completed charge; nothing for an empty trade id.
    static void TJChargeResult(const std::string& tradeId);
    static void BuyProduct(int id, int price, const std::string& giftType, const std::string& tokenType,
                           const std::string& userData,
                           std::function<void(int, int, const std::string&, const std::string&)> callBack);
    // The exit request: the SDK's own dialog where it has one, else callback once until
    // RevertExitStatus.
    static void ShowExitGame(std::function<void()> callback);
    static void RevertExitStatus() { s().isOpenExitPanel = false; }
    static bool GetExitStatus() { return s().isOpenExitPanel; }

    // ---- statistics events to the publisher, each a map of texts ----
    // "appid" and "pid" of the SDK's core service.
    static Dic GetBaseDic();
    static void SendSelfEventTj(const Dic& dic);
    // "game_activity": the running event and its golden pass level; nothing while no event runs.
    static void SendGameActivityTj();
    // "game_awards": a claimed reward of the running event's golden pass; nothing while no event runs.
    static void SendGameAwardsTj(const std::string& actBonusId, bool getReward);
    // "activity_qualifid" once per installation, while an event runs.
    static void SendActivityQualified();
    static void SendUserTutorialTj(int step, bool isComplete);
    // "pay_token_change" for a change of coins, gems or energy; other types send nothing.
    static void SendTokenChangeTj(ItemType itemType, int changeValue, int nowValue, bool isPurchased);
    // "pay_shop" for a purchase paid in coins or gems; other currencies send nothing.
    static void SendPayShopTj(const std::string& itemId, const std::string& itemType, int price,
                              ItemType currencyType, bool bigShop, int num);

    // ---- signed platform requests ----
    // "?" and the parameter string with its signature; "" (and one log line) without a signing key.
    static std::string GetNetPara();
    static std::string MD5(const std::string& strToEncrypt);
    // Sends url followed by data and hands the reply's "data" to callback when its "code" is "200".
    // Nothing is sent without a signing key.
    static void SendMsg(const std::string& url, const std::string& data,
                        std::function<void(const std::string&)> callback);
    // The signing key of the build: MERGEGAME_SIGN_KEY, else the file content/sdk/signing.key; "" when
    // neither holds 32 hexadecimal digits.
    static std::string signingKey();

private:
    static bool noAds();
    struct State {
        engine::Event<std::string, int> onVideoRefresh;
        bool isOpenExitPanel = false;
        bool lostOrderDealed = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
