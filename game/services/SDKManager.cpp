/*
 * Turns the game's calls into publisher SDK calls and adds the game's own rules to them. Restored
 * orders go through grantLost, and an order's ids are cleared at the SDK once IAPController
 * reports it granted, now or earlier. The activity events start from runningEvent and send nothing
 * when it is null. What outlasts a call is the State behind s(), used by both lost-order passes
 * and the exit request, and one saved preference. For platform requests signingKey is the gate:
 * GetNetPara builds a signed query with it, while SendMsg checks that a key exists and sends url
 * and data as given.
 */
#include "game/services/SDKManager.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Clocks.h"
#include "engine/device/Screen.h"
#include "engine/net/Encoding.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/core/CSVLoader.h"
#include "game/core/CommonTools.h"
#include "game/core/Debuger.h"
#include "game/core/HttpManager.h"
#include "game/core/TimeUtils.h"
#include "game/core/Tools.h"
#include "game/economy/IAPController.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/LevelController.h"


namespace {
engine::PublisherSdk& sdk() {
    return engine::PublisherSdk::current();
}

// The config of the event that runs now, null while none does.
const EventConfig* runningEvent() {
    // currentEvent is asked only when the controller exists and its event is active; callers take
    // null as "send nothing".
    auto* events = EventController::instance();
    return events && events->EventActive ? EventController::currentEvent() : nullptr;
}

// The Monday of this week and the Sunday after it, by the local clock, as "yyyy/MM/dd".
std::pair<std::string, std::string> thisWeek() {
    const engine::DateTime today = engine::Clocks::Now().Date();
    // The arithmetic rests on ReturnWeeks counting Monday as 1 up to Sunday as 7: on 3 it steps
    // back 2 days, on 7 it steps back 6, and on 1 it stays.
    const engine::DateTime monday = today.AddDays(-(TimeUtils::ReturnWeeks(today) - 1));
    return {monday.ToString("yyyy/MM/dd"), monday.AddDays(6).ToString("yyyy/MM/dd")};
}

// Grants the restored order's product unless its payment was granted before.
IAPController::LostOrder grantLost(int payId, const std::string& tradeId) {
    // Log::Error carries plain traces here too, so this line appears for orders that are granted
    // as well as for those that are not.
    engine::Log::Error("payId=" + std::to_string(payId));
    IAPController* iap = IAPController::instance();
    // Without a controller nothing can be granted, so the answer is UnknownProduct, which makes
    // both callers leave the order at the SDK.
    if (!iap) {
        engine::Log::Error("LostOrderDealed: payId " + std::to_string(payId) + " has no grant path in this scene");
        return IAPController::LostOrder::UnknownProduct;
    }
    const IAPController::LostOrder result = iap->OnLostOrder(payId, tradeId);
    if (result == IAPController::LostOrder::UnknownProduct)
        engine::Log::Error("LostOrderDealed: payId " + std::to_string(payId) + " 不存在");
    return result;
}
}  // namespace

// ---- ads and pages ---------------------------------------------------------------------------------

bool SDKManager::noAds() {
    // IsAdReady and ShowVideo ask this first; the interstitial, banner, native and mini video
    // calls go to the SDK on these channels as well.
    const std::string channel = sdk().channel();
    return channel == "common" || channel == "sucai";
}

bool SDKManager::IsAdReady(const std::string& adType) {
    return noAds() || sdk().isAdReady(adType);
}

void SDKManager::ShowVideo(const std::string& adType, std::function<void(bool)> action) {
    engine::Log::Error("当前广告位===>" + adType);
    // Comes before the readiness check so the SDK is not asked at all: the player gets the reward
    // without a video.
    if (noAds()) {
        if (action) action(true);
        return;
    }
    if (!sdk().isAdReady(adType)) {
        if (action) action(false);
        return;
    }
    // action is captured by value because the result may arrive after this call has returned. Any
    // result other than Success counts as not watched.
    sdk().openAd(adType, [action](engine::AdResult result) {
        if (action) action(result == engine::AdResult::Success);
    });
}

void SDKManager::ShowInterstitial(const std::string& adType) {
    sdk().openAd(adType);
}
void SDKManager::ShowBanner() {
    sdk().openAd("banner");
}
void SDKManager::HideBanner() {
    sdk().closeAd("banner");
}
void SDKManager::ShowNative() {
    // Opening goes through CommonTools, whereas CloseNative names its placement to the SDK
    // directly.
    CommonTools::OpenNativeAd();
}
void SDKManager::CloseNative() {
    sdk().closeAd("load_msg");
}

void SDKManager::ShowMiniVideo(const engine::Transform* rect) {
    if (!rect) return;
    // The UI's rectangle in screen pixels: the design canvas scaled to the screen.
    const engine::Rect r = rect->worldRect();
    // Each axis has its own factor, and the casts drop fractions. On a screen twice as wide as the
    // design canvas sx is 2, so a rectangle 300 wide at x 50 is sent as 600 wide at x 100. The SDK
    // call takes the size before the position.
    const float sx = static_cast<float>(engine::Screen::width()) / engine::Canvas::kDesignWidth;
    const float sy = static_cast<float>(engine::Screen::height()) / engine::Canvas::kDesignHeight;
    sdk().openAdInRect("mini_video", static_cast<int>(r.width * sx), static_cast<int>(r.height * sy),
                       static_cast<int>(r.x * sx), static_cast<int>(r.y * sy));
}

void SDKManager::HideMiniVideo() {
    sdk().closeAd("mini_video");
}
void SDKManager::ShowPrivacy() {
    sdk().openPrivacyPolicy();
}
void SDKManager::ShowUserAgree() {
    sdk().openUserAgreement();
}
void SDKManager::ShowMoreGame() {
    sdk().openMoreGames();
}

engine::Event<std::string, int>& SDKManager::OnVideoRefresh() {
    return s().onVideoRefresh;
}

void SDKManager::RefreshVideoPlacement(const std::string& placement, int level) {
    if (!s().onVideoRefresh.empty()) s().onVideoRefresh.Invoke(placement, level);
}

// ---- orders and exit -------------------------------------------------------------------------------

void SDKManager::GetLostOrdersNew() {
    engine::Log::Error(std::string("LostOrderDealed:") + (s().lostOrderDealed ? "True" : "False"));
    if (s().lostOrderDealed) return;
    // A local list, so clearing ids at the SDK inside the loop does not disturb the iteration.
    const std::vector<engine::UnfinishedOrder> orders = sdk().unfinishedOrders();
    for (const engine::UnfinishedOrder& order : orders) {
        // An order whose product is unknown was not granted: it stays with the pay service, uncharged.
        const IAPController::LostOrder result = grantLost(order.payId, order.tradeId);
        if (result == IAPController::LostOrder::UnknownProduct) continue;
        // one that was granted before had its charge reported then
        if (result == IAPController::LostOrder::Granted) TJChargeResult(order.tradeId);
        // Reached for orders granted now and for those granted before; both are finished and must
        // not be listed again.
        sdk().clearPayId(order.payId);
        sdk().clearTradeId(order.tradeId);
    }
    // Set even when the list was empty or an order was skipped, so a skipped order is not tried
    // again in this run.
    s().lostOrderDealed = true;
}

// Works like GetLostOrdersNew, but pay ids come without trade ids: grantLost gets an empty one, no
// charge is reported and only the pay id is cleared.
void SDKManager::GetLostOrders() {
    engine::Log::Error(std::string("LostOrderDealed:") + (s().lostOrderDealed ? "True" : "False"));
    if (s().lostOrderDealed) return;
    const std::vector<int> payIds = sdk().unfinishedPayIds();
    if (!payIds.empty()) {
        engine::Log::Error("LostOrderDealed count=" + std::to_string(payIds.size()));
        for (int payId : payIds)
            if (grantLost(payId, "") != IAPController::LostOrder::UnknownProduct) sdk().clearPayId(payId);
    }
    s().lostOrderDealed = true;
}

void SDKManager::TJChargeResult(const std::string& tradeId) {
    if (!tradeId.empty()) sdk().reportCharge(tradeId);
}

void SDKManager::BuyProduct(int id, int price, const std::string& giftType, const std::string& tokenType,
                            const std::string& userData,
                            std::function<void(int, int, const std::string&, const std::string&)> callBack) {
    engine::Log::Error("PayLog " + std::to_string(id) + ": " + std::to_string(price) + ": " + giftType +
                       ": " + tokenType + ": " + userData);
    // The product id goes out twice, as a number and as text. callBack is handed over to the SDK,
    // which answers through it.
    sdk().pay(id, price, std::to_string(id), giftType, 1, "", tokenType, userData, std::move(callBack));
}

void SDKManager::ShowExitGame(std::function<void()> callback) {
    if (s().isOpenExitPanel) return;
    // Set before callback runs, so an exit request made from inside it returns at once. On this
    // path the flag stays up until RevertExitStatus.
    s().isOpenExitPanel = true;
    if (!sdk().isExitDialogSupported()) {
        if (callback) callback();
        return;
    }
    // With the SDK's own dialog the flag is lowered before opening, so the next request opens the
    // dialog again without RevertExitStatus.
    s().isOpenExitPanel = false;
    sdk().openExitDialog();
}

// ---- statistics ------------------------------------------------------------------------------------

SDKManager::Dic SDKManager::GetBaseDic() {
    return {{"appid", sdk().appId()}, {"pid", sdk().projectId()}};
}

void SDKManager::SendSelfEventTj(const Dic& dic) {
    Debuger::Log("startEvent:SendSelfEventTj");
    sdk().sendCustomEvent("self_event", dic);
}

void SDKManager::SendGameActivityTj() {
    const EventConfig* event = runningEvent();
    if (!event) return;
    const int level = GoldenPassController::level();
    // The two dates are those of the calendar week, not values from the event's config.
    const auto [monday, sunday] = thisWeek();
    // Stays "0" when the current level has no free reward; otherwise the first match in list order
    // wins. At level 4 with a free reward of id 12, "12" is sent.
    std::string bonus = "0";
    for (const GoldenPassReward* reward : GoldenPass::rewards_())
        if (reward && reward->free && reward->level == level) {
            bonus = std::to_string(reward->id);
            break;
        }
    sdk().sendCustomEvent("game_activity", {
                                               {"activity_id", event->sceneName},
                                               {"activity_progress", std::to_string(level)},
                                               {"begain_time", monday},
                                               {"valid_time", sunday},
                                               {"activity_bonus_id", bonus},
                                           });
}

// The bonus id comes from the caller, while the progress is the pass level at the moment of the
// call, which need not be the level of that reward.
void SDKManager::SendGameAwardsTj(const std::string& actBonusId, bool getReward) {
    const EventConfig* event = runningEvent();
    if (!event) return;
    sdk().sendCustomEvent("game_awards",
                          {
                              {"activity_id", event->sceneName},
                              {"activity_progress", std::to_string(GoldenPassController::level())},
                              {"activity_bonus_id", actBonusId},
                              {"bonus_status", getReward ? "1" : "0"},
                          });
}

void SDKManager::SendActivityQualified() {
    const EventConfig* event = runningEvent();
    if (!event) return;
    auto& prefs = engine::App::current().prefs();
    // The preference is one for all events, so after the first send a later event sends nothing.
    // It is read after the check for a running event, so a call without one does not use it up.
    if (prefs.GetInt("SendActivityQualified", 0) != 0) return;
    const auto [monday, sunday] = thisWeek();
    sdk().sendCustomEvent(
        "activity_qualifid",
        {{"activity_id", event->sceneName}, {"begain_time", monday}, {"valid_time", sunday}});
    prefs.SetInt("SendActivityQualified", 1);
}

void SDKManager::SendUserTutorialTj(int step, bool isComplete) {
    // Steps count from 0 and tid from 1, so step 0 is sent as "1". The sum is done in long long so
    // that the largest int does not overflow.
    sdk().sendCustomEvent("user_tutorial", {{"tid", std::to_string(static_cast<long long>(step) + 1)},
                                            {"tutorial_status", isComplete ? "2" : "1"}});
}

// changeValue is signed and nowValue is the balance after the change. With -20 and 80 the event
// says before "100", change "20", after "80" and add_reduce "2". A change of 0 is also sent as
// "2".
void SDKManager::SendTokenChangeTj(ItemType itemType, int changeValue, int nowValue, bool isPurchased) {
    const char* token = itemType == ItemType::Coin     ? "1"
                        : itemType == ItemType::Gem    ? "2"
                        : itemType == ItemType::Energy ? "3"
                                                       : nullptr;
    if (!token) return;
    // Widened so that neither the subtraction below nor the absolute value can overflow, even for
    // the smallest int.
    const long long change = changeValue;
    Dic dic = GetBaseDic();
    // insert keeps entries that are already there, so a key added here under the name "appid" or
    // "pid" would be dropped silently.
    dic.insert({
        {"level_id", std::to_string(LevelController::level())},
        {"token_type", token},
        {"before_token", std::to_string(nowValue - change)},
        {"change_token", std::to_string(std::llabs(change))},
        {"after_token", std::to_string(nowValue)},
        {"add_reduce", changeValue > 0 ? "1" : "2"},
        {"reason", isPurchased ? "2" : "3"},
        {"scene", isPurchased ? "3" : "2"},
    });
    sdk().sendCustomEvent("pay_token_change", dic);
}

// token_type carries the name from ItemTypeNames here, while SendTokenChangeTj sends a digit under
// the same key.
void SDKManager::SendPayShopTj(const std::string& itemId, const std::string& itemType, int price,
                               ItemType currencyType, bool bigShop, int num) {
    if (currencyType != ItemType::Coin && currencyType != ItemType::Gem) return;
    Dic dic = GetBaseDic();
    dic.insert({
        {"level_id", std::to_string(LevelController::level())},
        {"item_id", itemId},
        {"item_type", itemType},
        {"unit_price", std::to_string(price)},
        {"total_num", std::to_string(num)},
        // callers pass the price of the whole purchase
        {"total_price", std::to_string(price)},
        {"token_type", ItemTypeNames::ToString(currencyType)},
        {"shop_type", bigShop ? "2" : "1"},
    });
    sdk().sendCustomEvent("pay_shop", dic);
}

// ---- signed platform requests ----------------------------------------------------------------------

namespace {
// Accepts upper and lower case digits. The cast matters because isxdigit is undefined for negative
// char values.
bool isSigningKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Text of nothing but whitespace gives "". A key file that ends in a newline holds 33 characters
// and would fail the length test of isSigningKey untrimmed.
std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
}  // namespace

// Reads the source anew on each call and keeps nothing. A variable that is set but malformed ends
// the search with "", without a look at the file; an empty one counts as unset. A file that cannot
// be opened gives "" without a log line, a malformed one logs.
std::string SDKManager::signingKey() {
    if (const char* env = std::getenv("MERGEGAME_SIGN_KEY"); env && *env) {
        std::string key = trimmed(env);
        if (isSigningKey(key)) return key;
        engine::Log::Error(
            "MERGEGAME_SIGN_KEY is not 32 hexadecimal digits; platform requests are not signed");
        return "";
    }
    std::ifstream in(engine::App::current().options().contentDir + "/sdk/signing.key");
    if (!in) return "";
    std::stringstream text;
    text << in.rdbuf();
    std::string key = trimmed(text.str());
    if (isSigningKey(key)) return key;
    engine::Log::Error(
        "content/sdk/signing.key is not 32 hexadecimal digits; platform requests are not signed");
    return "";
}

std::string SDKManager::MD5(const std::string& strToEncrypt) {
    return engine::Md5Hex(strToEncrypt);
}

std::string SDKManager::GetNetPara() {
    const std::string key = signingKey();
    if (key.empty()) {
        engine::Log::Error(
            "GetNetPara: no signing key (MERGEGAME_SIGN_KEY or content/sdk/signing.key); the request is not "
            "signed");
        return "";
    }
    auto& core = sdk();
    // The order of this table is the order of the signed text, so moving, adding or renaming an
    // entry changes the signature. The entries stand in alphabetical order.
    const std::pair<const char*, std::string> params[] = {
        {"appid", core.appId()},
        {"channel", core.channel()},
        {"imei", core.imei()},
        {"lsn", core.lsn()},
        {"oaid", core.oaid()},
        {"platform", "android"},
        {"timestamp", std::to_string(Tools::GetTimeStamp())},
        {"ver", "v2"},
        {"versionName", core.versionName()},
    };
    // Values are percent-encoded, so none can end its parameter or add one.
    std::string p;
    for (const auto& [name, value] : params) {
        if (!p.empty()) p += '&';
        p += name;
        p += '=';
        // The encoded form is what gets signed as well as sent, so the signature matches the text
        // of the query exactly.
        p += engine::PercentEncode(value);
    }
    // The key takes part in the hash only: the hashed text ends in "&key=" and the key, while the
    // returned query ends in "&sign=" and the hash.
    std::string sign = MD5(p + "&key=" + key);
    // The signature is sent with upper case letters; the rest of the query keeps its case.
    for (char& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "?" + p + "&sign=" + sign;
}

namespace {
// The text of a reply member: a text as it stands, anything else as JSON.
std::string memberText(const nlohmann::json& reply, const char* key) {
    // A reply that is no object and a missing member both give "". The test must come first, since
    // operator[] on a const json needs the key to exist.
    if (!reply.is_object() || !reply.contains(key)) return "";
    const auto& v = reply[key];
    // A number is dumped to its digits, so a code of 200 and a code of "200" both pass the check
    // in SendMsg. A null member becomes the text "null".
    return v.is_string() ? v.get<std::string>() : v.dump();
}
}  // namespace

void SDKManager::SendMsg(const std::string& url, const std::string& data,
                         std::function<void(const std::string&)> callback) {
    // The key only decides whether to send; it is not applied to url or data here. callback is not
    // called when the key is missing.
    if (signingKey().empty()) {
        engine::Log::Error("SendMsg: no signing key (MERGEGAME_SIGN_KEY or content/sdk/signing.key); " + url +
                           " is not sent");
        return;
    }
    HttpManager* http = HttpManager::Instance();
    if (!http) return;  // the scene lacks it, and Instance said so
    http->SendMsg(url, data, [callback](const nlohmann::json& reply) {
        const std::string code = memberText(reply, "code");
        engine::Log::Error("ReciveCode=>" + code);
        // On any other code callback is not called at all, so a caller must not wait for it to
        // learn of a failure.
        if (code != "200") return;
        const std::string payload = memberText(reply, "data");
        engine::Log::Error(payload);
        if (callback) callback(payload);
    });
}
