/*
 * Plays the publisher's services from a script: ads, payments, redeem codes, the exit dialog,
 * statistics and remote configuration. Calls from the game are recorded in public lists and
 * counters, and the scripted answers are queued with later. The frame hook set up in the
 * constructor delivers them at a frame start, so callbacks for ads, payments, codes and
 * configuration come after the asking call has returned. load changes the script from JSON, and an
 * answer already queued keeps the script values it was queued with. The configuration answer has
 * its own frame countdown instead of the queue.
 */
#include "engine/sdk/PublisherSdk.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Clocks.h"
#include "engine/device/SystemDialog.h"

namespace engine {

PublisherSdk& PublisherSdk::current() {
    return PublisherSdkStandIn::current();
}
PublisherSdkStandIn& PublisherSdkStandIn::current() {
    return App::statics<PublisherSdkStandIn>();
}

// The hook is the one place where queued work runs, so answers need the App to go on producing
// frames. It works in a fixed order: configuration answer, ad countdown, then the queue.
PublisherSdkStandIn::PublisherSdkStandIn() {
    hook_ = App::current().addFrameHook(FrameStage::FrameStart, [this] {
        // A negative counter means no answer is awaited. A delay of 3 frames counts 2, 1, 0 and
        // answers at the third frame start.
        if (answerInFrames_ >= 0 && --answerInFrames_ <= 0) {
            // The counter and the callback are both reset before the call, so the callback may
            // register itself again and make a new request without having it wiped afterwards.
            answerInFrames_ = -1;
            auto cb = std::move(callback_);  // one-shot
            callback_ = nullptr;
            // Success or failure is read at this moment, so a configAnswer changed after the
            // request still decides the result.
            if (cb) cb(configAnswer == ConfigAnswer::Success);
        }
        // Has to come before the early return below, or the countdown would stand still while the
        // queue is empty.
        updateAdScreen();
        if (pending_.empty()) return;
        // Taken out first: what runs may schedule more.
        const double now = Time::realtimeSinceStartupAsDouble();
        std::vector<Pending> due;
        // Moves what is not yet due to the front and keeps its order. With now at 10 and entries
        // at 9, 12 and 10, the one at 12 stays and those at 9 and 10 are taken out.
        auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                           [now](const Pending& p) { return p.at > now; });
        std::move(split, pending_.end(), std::back_inserter(due));
        pending_.erase(split, pending_.end());
        // Entries run by time, and those of equal time in the order they were queued.
        std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        // This walks the local list, so work queued by a callback lands in pending_ and waits for
        // a later pass, even with a delay of 0.
        for (auto& p : due)
            if (p.run) p.run();
    });
}

PublisherSdkStandIn::~PublisherSdkStandIn() = default;

// A negative delay counts as 0. The function never runs inside this call, so a caller can finish
// its own bookkeeping first.
void PublisherSdkStandIn::later(double seconds, std::function<void()> run) {
    pending_.push_back(
        {Time::realtimeSinceStartupAsDouble() + std::max(0.0, seconds), nextOrder_++, std::move(run)});
}

void PublisherSdkStandIn::show(const std::string& what) {
    if (onShow) onShow(what);
}

// ---- core ------------------------------------------------------------------------------------------

void PublisherSdkStandIn::openPrivacyPolicy() {
    // The request is counted and shown even when no address is set; without an address just the
    // opening is left out.
    ++privacyPagesOpened;
    show("the privacy policy page");
    if (!pages.privacy.empty()) Application::OpenURL(pages.privacy);
}

// The stand-in asks nothing: the check passes at once.
void PublisherSdkStandIn::startRealNameVerification() {
    ++realNameVerifications;
    show("the real-name verification");
}

void PublisherSdkStandIn::openUserAgreement() {
    ++agreementPagesOpened;
    show("the user agreement page");
    if (!pages.agreement.empty()) Application::OpenURL(pages.agreement);
}

void PublisherSdkStandIn::useRedeemCode(const std::string& code, CodeCallback callback) {
    codesAsked.push_back(code);
    auto it = codes.find(code);
    // A code the script does not know answers result 0 with an empty price after one second.
    CodeScript answer = it == codes.end() ? CodeScript{0, "", 1} : it->second;
    // Result 1 is given once per code. The second use of such a code answers 2 after the same
    // delay. The code is marked when asked, not when answered, so two quick requests get 1 and
    // then 2; codes with other results are not marked.
    if (answer.result == 1 && !codesRedeemed.insert(code).second) answer = {2, "", answer.seconds};
    show("the code service checks a code");
    later(answer.seconds, [callback = std::move(callback), answer] {
        if (callback) callback(answer.result, answer.price, "");
    });
}

// ---- ads -------------------------------------------------------------------------------------------

const PublisherSdkStandIn::AdScript& PublisherSdkStandIn::adScript(const std::string& placement) const {
    auto it = ads.find(placement);
    return it == ads.end() ? adDefault : it->second;
}

int PublisherSdkStandIn::adsOpenedFor(const std::string& placement) const {
    return static_cast<int>(std::count_if(adsOpened.begin(), adsOpened.end(),
                                          [&](const AdOpened& a) { return a.placement == placement; }));
}

void PublisherSdkStandIn::openAd(const std::string& placement, std::function<void(AdResult)> done) {
    // Recorded before the script is looked at, so adsOpenedFor also counts attempts that were not
    // ready.
    adsOpened.push_back({placement, done != nullptr});
    // A copy, so the values used for this ad do not follow later changes to ads or adDefault.
    const AdScript script = adScript(placement);
    if (!script.ready) {
        show("ad " + placement + ": not ready");
        // Queued with no delay rather than called here, so the caller hears of it after openAd has
        // returned, as with the other results.
        if (done) later(0, [done] { done(AdResult::NotReady); });
        return;
    }
    adsShowing.insert(placement);
    // A banner stays until it is closed; a video or an interstitial ends by itself.
    if (!done && placement == "banner") return;
    show("ad " + placement + ": playing");
    showAdScreen(placement, script.seconds);
    // The game is told just success or failure: a skipped ad and a failed one look the same to it.
    const AdResult result = script.end == AdEnd::Watched ? AdResult::Success : AdResult::Failure;
    // At least one report is sent, and further ones follow one frame length apart. With 5 seconds
    // and 3 reports they are due at 5, 5 + kFrameSeconds and 5 + 2 * kFrameSeconds.
    for (int i = 0; i < std::max(1, script.reports); ++i)
        later(script.seconds + i * App::kFrameSeconds, [this, placement, done, result, first = i == 0] {
            // The ad is ended before done is called, so done may open the next one. Repeated
            // reports leave the screen alone, otherwise they would close that next ad.
            if (first) {
                adsShowing.erase(placement);
                hideAdScreen();
            }
            if (done) done(result);
        });
}

// The stand-in's video: a dark screen over the game that takes its taps, with the placement and the
// seconds left.
void PublisherSdkStandIn::showAdScreen(const std::string& placement, double seconds) {
    // Without drawing, the results still come at their scripted times, because the timing lives in
    // openAd and not in the screen.
    if (!drawAds) return;
    // The fields below hold one screen, so an earlier one is removed first; otherwise nothing
    // could close it any more.
    hideAdScreen();
    auto* root = GameObject::Create("StandInAd");
    // Keeps the screen up when the game changes scene while the ad is playing.
    SceneManager::DontDestroyOnLoad(root);
    root->transform().sizeDelta = {Canvas::kDesignWidth, Canvas::kDesignHeight};
    root->transform().anchoredPosition = {Canvas::kDesignWidth / 2, Canvas::kDesignHeight / 2};
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 30000;  // above every screen of the game
    auto stretched = [](const char* name, GameObject* parent) {
        auto* go = GameObject::Create(name, parent);
        go->transform().StretchToParent();
        return go;
    };
    auto* shade = stretched("Shade", root)->AddComponent<Image>();
    shade->color = {0.05f, 0.05f, 0.08f, 0.92f};
    auto line = [&](const char* name, const std::string& words, int size, float y) {
        auto* go = GameObject::Create(name, root);
        go->transform().sizeDelta = {900, static_cast<float>(size) * 2};
        go->transform().anchoredPosition = {0, y};
        auto* t = go->AddComponent<Text>();
        t->text = words;
        t->fontSize = size;
        t->color = {1, 1, 1, 1};
        t->alignment = TextAnchor::MiddleCenter;
        // The words let taps through to the shade behind them, which covers the whole screen.
        t->raycastTarget = false;
        return t;
    };
    line("Title", "AD", 160, 200);
    line("Placement", placement, 48, 0);
    adCountdown_ = line("Countdown", "", 72, -160);
    adScreen_ = root;
    // The end is kept as a moment in real time, so the countdown is worked out anew on each update
    // and gathers no error. The call after it fills in the number at once instead of leaving it
    // blank until the next frame.
    adEndsAt_ = Time::realtimeSinceStartupAsDouble() + seconds;
    updateAdScreen();
}

void PublisherSdkStandIn::updateAdScreen() {
    // No countdown text means no screen is up; the frame hook calls this whether or not an ad is
    // playing.
    if (!adCountdown_) return;
    // Rounded up and held at 0 or more: with 4.2 seconds left it shows 5, and 0 appears when the
    // time is over.
    const double left = std::max(0.0, adEndsAt_ - Time::realtimeSinceStartupAsDouble());
    adCountdown_->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void PublisherSdkStandIn::hideAdScreen() {
    if (adScreen_) Destroy(adScreen_.get());
    // Both are cleared together, so the frame hook stops writing to a text that is being
    // destroyed, and a repeated call does nothing.
    adScreen_ = nullptr;
    adCountdown_ = nullptr;
}

// The rectangle is recorded for tests and nothing is drawn. There is no result either: a ready ad
// counts as showing until closeAd, and one that is not ready is recorded without being marked.
void PublisherSdkStandIn::openAdInRect(const std::string& placement, int width, int height, int x, int y) {
    adsOpened.push_back({placement, false, true, width, height, x, y});
    if (adScript(placement).ready) adsShowing.insert(placement);
}

// Recorded even when the placement was not showing. Results already queued for it still arrive,
// and a drawn ad screen stays until its own time ends.
void PublisherSdkStandIn::closeAd(const std::string& placement) {
    adsClosed.push_back(placement);
    adsShowing.erase(placement);
}

// ---- pay -------------------------------------------------------------------------------------------

const PublisherSdkStandIn::PayScript& PublisherSdkStandIn::payScript(int payId) const {
    auto it = payResults.find(payId);
    return it == payResults.end() ? payDefault : it->second;
}

// An unfinished order stands in both lists, and several orders may share a pay id, so payList can
// hold the same number more than once.
void PublisherSdkStandIn::listUnfinished(int payId, const std::string& tradeId) {
    payList.push_back(payId);
    tradeList.push_back({payId, tradeId});
}

void PublisherSdkStandIn::addUnfinishedOrder(int payId, const std::string& tradeId) {
    listUnfinished(payId, tradeId);
}

// Takes one order out of both lists. With pay ids 5, 5, 7 for trades a, b, c, removing b leaves
// pay ids 5, 7 and trades a, c. An unknown trade id changes nothing.
void PublisherSdkStandIn::unlist(const std::string& tradeId) {
    auto it = std::find_if(tradeList.begin(), tradeList.end(),
                           [&](const UnfinishedOrder& o) { return o.tradeId == tradeId; });
    if (it == tradeList.end()) return;
    // The pay id has to be read through the iterator before tradeList.erase makes that iterator
    // invalid.
    auto pay = std::find(payList.begin(), payList.end(), it->payId);
    if (pay != payList.end()) payList.erase(pay);
    tradeList.erase(it);
}

// Removes one occurrence from payList and leaves tradeList alone; clearTradeId does the reverse.
// The game needs both calls to settle an order.
void PublisherSdkStandIn::clearPayId(int payId) {
    auto it = std::find(payList.begin(), payList.end(), payId);
    if (it != payList.end()) payList.erase(it);
}

void PublisherSdkStandIn::clearTradeId(const std::string& tradeId) {
    auto it = std::find_if(tradeList.begin(), tradeList.end(),
                           [&](const UnfinishedOrder& o) { return o.tradeId == tradeId; });
    if (it != tradeList.end()) tradeList.erase(it);
}

void PublisherSdkStandIn::pay(int payId, int price, const std::string& giftId, const std::string& giftType,
                              int giftCount, const std::string& level, const std::string& tokenType,
                              const std::string& userData, PayCallback callback) {
    // Unique across runs, as the pay service's are: the moment of the order and its number in the run.
    const std::string tradeId = "standin-" + std::to_string(Clocks::UtcNow().Ticks() / 10'000) + "-" +
                                std::to_string(++nextTrade_);
    // The order is recorded whatever its outcome, so tests see the arguments of failed and lost
    // payments too.
    orders.push_back({payId, price, giftId, giftType, giftCount, level, tokenType, userData, tradeId});
    const PayScript script = payScript(payId);
    show("payment " + std::to_string(payId) + " of " + std::to_string(price) + " fen: status " +
         std::to_string(script.status) + (script.delivered ? "" : ", its result lost"));
    // Money taken is owed to the game until the game has heard of it.
    if (script.status == 1) listUnfinished(payId, tradeId);
    // A lost result never reaches the callback. With status 1 the order stays in both unfinished
    // lists, where the game can find it and make up for it later.
    if (!script.delivered) return;
    // A script with times 2 calls back twice, one frame length apart, with the same trade id, so a
    // game that grants goods has to recognise the repeat.
    for (int i = 0; i < std::max(1, script.times); ++i)
        later(script.seconds + i * App::kFrameSeconds,
              [this, script, payId, userData, tradeId, callback, first = i == 0] {
                  // The order leaves the lists before the callback hears of it, so the callback no
                  // longer sees it as unfinished. For a status other than 1 it was never listed,
                  // and this finds nothing.
                  if (first) unlist(tradeId);
                  if (callback) callback(script.status, payId, userData, tradeId);
              });
}

void PublisherSdkStandIn::openExitDialog() {
    // The handle alone is not enough: a dialog that closed without running either choice would
    // leave it set and block later questions.
    if (exitDialog_ && SystemDialog::IsOpen(exitDialog_)) return;  // one question at a time
    ++exitDialogsOpened;
    SystemDialog::Request dialog;
    dialog.title = "Quit the game?";
    dialog.message = "Your progress is saved.";
    dialog.choices = {{"Quit",
                       [this] {
                           // Cleared before onExitDialog is called, so a listener finds
                           // exitDialogShown false and can ask again.
                           exitDialog_ = 0;
                           Log::Info("exit dialog: the player leaves the game");
                           if (onExitDialog) onExitDialog();
                       }},
                      {"Cancel", [this] { exitDialog_ = 0; }}};
    dialog.backChoice = 1;
    exitDialog_ = SystemDialog::Show(std::move(dialog));
}

bool PublisherSdkStandIn::exitDialogShown() const {
    return exitDialog_ != 0 && SystemDialog::IsOpen(exitDialog_);
}

// ---- statistics ------------------------------------------------------------------------------------

void PublisherSdkStandIn::sendCustomEvent(const std::string& name,
                                          const std::map<std::string, std::string>& params) {
    // The event is stored before the listener hears of it, so sent is already true there. This
    // form fills params and leaves value empty; the form with a single text does the opposite.
    events.push_back({name, params, {}});
    if (onEvent) onEvent(events.back());
}

void PublisherSdkStandIn::sendCustomEvent(const std::string& name, const std::string& value) {
    events.push_back({name, {}, value});
    if (onEvent) onEvent(events.back());
}

// Level starts and charges go to their own lists and to onReport, not to events, so sent does not
// find "level_start" or "charge_result".
void PublisherSdkStandIn::reportLevelStart(const std::string& level) {
    levelStarts.push_back(level);
    if (onReport) onReport({"level_start", {{"level", level}}, {}});
}

void PublisherSdkStandIn::reportCharge(const std::string& tradeId) {
    charges.push_back(tradeId);
    if (onReport) onReport({"charge_result", {{"tradeId", tradeId}}, {}});
}

bool PublisherSdkStandIn::sent(const std::string& name) const {
    for (auto& e : events)
        if (e.name == name) return true;
    return false;
}

// ---- remote configuration --------------------------------------------------------------------------

void PublisherSdkStandIn::setGameConfigCallback(std::function<void(bool)> callback) {
    // There is room for one callback: a new one replaces the old, and the frame hook drops it
    // after one answer.
    callback_ = std::move(callback);
}

void PublisherSdkStandIn::requestGameConfig(bool flag) {
    ++configRequests;
    lastRequestFlag = flag;
    // The request is still counted. A countdown already running from an earlier request is left as
    // it is.
    if (configAnswer == ConfigAnswer::Never) return;
    // At least one frame, so the answer never comes inside this call. A second request before the
    // answer restarts the countdown, and the two get one answer together.
    answerInFrames_ = configDelayFrames < 1 ? 1 : configDelayFrames;
}

// Values can be read at any time, before a request or after a failed one; an unknown key gives an
// empty text.
std::string PublisherSdkStandIn::getConfigValue(const std::string& key) {
    auto it = configValues.find(key);
    return it == configValues.end() ? "" : it->second;
}

// ---- the script ------------------------------------------------------------------------------------

namespace {
using Json = nlohmann::json;

void warn(const std::string& what) {
    Log::Warning("SDK script: " + what);
}

// Lets a script give numbers where the game expects text: 12 becomes "12" and true becomes "true".
// Strings come without the quotes that dump would add.
std::string text(const Json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// A number of seconds, zero or more; the default when it does not read.
double seconds(const Json& j, const char* key, double fallback, const std::string& where) {
    // A missing key keeps the fallback silently, while a present but unusable value also warns.
    // The readers below follow the same rule.
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    // The type is tested first because reading a string as a double would throw. Both 0 and
    // 1000000 are accepted; -1 and "3" are not.
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1e6) {
        warn(where + "." + key + " is not a number of seconds; " + std::to_string(fallback) + " is kept");
        return fallback;
    }
    return v.get<double>();
}

int count(const Json& j, const char* key, int fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    // A whole number is required, so 2 is accepted but 2.0 is not. The range is tested on the wide
    // type, before the value is narrowed to int.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 10) {
        warn(where + "." + key + " is not a count from 1 to 10; " + std::to_string(fallback) + " is kept");
        return fallback;
    }
    return v.get<int>();
}

bool flag(const Json& j, const char* key, bool fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    // Strict about the type: 1 or "true" warns and keeps the fallback.
    if (!j[key].is_boolean()) {
        warn(where + "." + key + " is not true or false");
        return fallback;
    }
    return j[key].get<bool>();
}

// Starts from base, so an entry states just what differs. With a default of 5 seconds,
// {"end":"skipped"} gives a skipped ad of 5 seconds.
PublisherSdkStandIn::AdScript readAd(const Json& j, PublisherSdkStandIn::AdScript base,
                                     const std::string& where) {
    if (!j.is_object()) {
        warn(where + " is not an object");
        return base;
    }
    base.ready = flag(j, "ready", base.ready, where);
    if (j.contains("end")) {
        // A value that is not a string matches none of the words below, so it warns like a
        // misspelt one and the old ending stays.
        const std::string end = j["end"].is_string() ? j["end"].get<std::string>() : "";
        if (end == "watched")
            base.end = PublisherSdkStandIn::AdEnd::Watched;
        else if (end == "skipped")
            base.end = PublisherSdkStandIn::AdEnd::Skipped;
        else if (end == "failed")
            base.end = PublisherSdkStandIn::AdEnd::Failed;
        else
            warn(where + ".end is not \"watched\", \"skipped\" or \"failed\"");
    }
    base.seconds = seconds(j, "seconds", base.seconds, where);
    base.reports = count(j, "reports", base.reports, where);
    return base;
}

PublisherSdkStandIn::PayScript readPay(const Json& j, PublisherSdkStandIn::PayScript base,
                                       const std::string& where) {
    if (!j.is_object()) {
        warn(where + " is not an object");
        return base;
    }
    if (j.contains("status")) {
        // Tested as a long long first: 3000000000 is refused here instead of being squeezed into
        // an int as some other status.
        if (j["status"].is_number_integer() && j["status"].get<long long>() >= INT32_MIN &&
            j["status"].get<long long>() <= INT32_MAX)
            base.status = j["status"].get<int>();
        else
            warn(where + ".status is not a whole number");
    }
    base.seconds = seconds(j, "seconds", base.seconds, where);
    base.times = count(j, "times", base.times, where);
    base.delivered = flag(j, "delivered", base.delivered, where);
    return base;
}

PublisherSdkStandIn::CodeScript readCode(const Json& j, const std::string& where) {
    // Unlike ads and payments, a code has no scripted default: it starts from the values of the
    // struct, even when the same code was loaded before.
    PublisherSdkStandIn::CodeScript base;
    if (!j.is_object()) {
        warn(where + " is not an object");
        return base;
    }
    if (j.contains("result")) {
        if (j["result"].is_number_integer() && j["result"].get<long long>() >= INT32_MIN &&
            j["result"].get<long long>() <= INT32_MAX)
            base.result = j["result"].get<int>();
        else
            warn(where + ".result is not a whole number");
    }
    // Price is kept as text, so a script may write 600 or "600" with the same effect.
    if (j.contains("price")) base.price = text(j["price"]);
    base.seconds = seconds(j, "seconds", base.seconds, where);
    return base;
}

bool payIdOf(const std::string& key, int& out) {
    // Nine digits at most, because 999999999 still fits an int and stoi then cannot overflow.
    // Signs and spaces are refused, while leading zeros pass: "007" gives 7.
    if (key.empty() || key.size() > 9) return false;
    for (char c : key)
        if (c < '0' || c > '9') return false;
    out = std::stoi(key);
    return true;
}
}  // namespace

// Sections are read one by one. An absent one keeps its present values, and a bad one warns
// without stopping the rest, so the result is true even after warnings. It is false just when the
// script is not an object, and then nothing has been changed.
bool PublisherSdkStandIn::load(const Json& j) {
    if (!j.is_object()) {
        warn("the script is not a JSON object; nothing was changed");
        return false;
    }
    if (j.contains("channel")) {
        if (j["channel"].is_string())
            channelName = j["channel"].get<std::string>();
        else
            warn("channel is not a text");
    }
    if (j.contains("ids")) {
        const Json& v = j["ids"];
        if (!v.is_object()) {
            warn("ids is not an object");
        } else {
            // Pairs each JSON key with a pointer to the member it fills, so a new id needs one
            // more pair here. Keys missing from the script leave their field as it was.
            for (auto [key, field] : {std::pair{"appId", &Ids::appId},
                                      {"projectId", &Ids::projectId},
                                      {"versionName", &Ids::versionName},
                                      {"imei", &Ids::imei},
                                      {"oaid", &Ids::oaid},
                                      {"lsn", &Ids::lsn}})
                if (v.contains(key)) ids.*field = text(v[key]);
        }
    }
    if (j.contains("pages")) {
        const Json& v = j["pages"];
        if (!v.is_object()) {
            warn("pages is not an object");
        } else {
            if (v.contains("privacy")) pages.privacy = text(v["privacy"]);
            if (v.contains("agreement")) pages.agreement = text(v["agreement"]);
        }
    }
    if (j.contains("codes")) {
        if (!j["codes"].is_object()) {
            warn("codes is not an object");
        } else {
            // Codes are merged: one named here replaces its earlier entry and the others stay.
            // Codes already redeemed remain so after a reload.
            for (auto& [code, v] : j["codes"].items()) codes[code] = readCode(v, "codes." + code);
        }
    }
    if (j.contains("config")) {
        if (j["config"].is_object()) {
            // Here the whole map is replaced, so a key absent from the new script no longer has a
            // value.
            std::map<std::string, std::string> values;
            for (auto& [k, v] : j["config"].items()) values[k] = text(v);
            configValues = std::move(values);
        } else {
            warn("config is not an object");
        }
    }
    if (j.contains("configAnswer")) {
        const std::string a = j["configAnswer"].is_string() ? j["configAnswer"].get<std::string>() : "";
        if (a == "success")
            configAnswer = ConfigAnswer::Success;
        else if (a == "failure")
            configAnswer = ConfigAnswer::Failure;
        else if (a == "never")
            configAnswer = ConfigAnswer::Never;
        else
            warn("configAnswer is not \"success\", \"failure\" or \"never\"");
    }
    if (j.contains("ads")) {
        if (!j["ads"].is_object()) {
            warn("ads is not an object");
        } else {
            const Json& a = j["ads"];
            // The default is read first, so the placements below build on the new one wherever it
            // stands in the script. Placements loaded earlier and not named now keep what they
            // had.
            if (a.contains("default")) adDefault = readAd(a["default"], adDefault, "ads.default");
            for (auto& [placement, v] : a.items())
                if (placement != "default") ads[placement] = readAd(v, adDefault, "ads." + placement);
        }
    }
    if (j.contains("pay")) {
        if (!j["pay"].is_object()) {
            warn("pay is not an object");
        } else {
            const Json& p = j["pay"];
            // The same order as for ads: the entries for single pay ids start from the default
            // just read.
            if (p.contains("default")) payDefault = readPay(p["default"], payDefault, "pay.default");
            for (auto& [key, v] : p.items()) {
                if (key == "default") continue;
                int payId = 0;
                // The key has to be a plain number to serve as a pay id; a bad one costs its own
                // entry and the loop goes on.
                if (!payIdOf(key, payId)) {
                    warn("pay." + key + " is not a pay id");
                    continue;
                }
                payResults[payId] = readPay(v, payDefault, "pay." + key);
            }
        }
    }
    if (j.contains("unfinishedOrders")) {
        if (!j["unfinishedOrders"].is_array()) {
            warn("unfinishedOrders is not a list");
        } else {
            // Orders are added to those already listed, so loading the same script twice lists
            // them twice. They stand for payments from an earlier run that the game has yet to
            // settle.
            for (const Json& o : j["unfinishedOrders"]) {
                if (!o.is_object() || !o.contains("payId") || !o["payId"].is_number_integer() ||
                    o["payId"].get<long long>() < INT32_MIN || o["payId"].get<long long>() > INT32_MAX) {
                    warn("an unfinished order without a whole-number payId is left out");
                    continue;
                }
                // A trade id may be a number or be left out; without one it is empty, and the
                // order still counts in both lists.
                listUnfinished(o["payId"].get<int>(), o.contains("tradeId") ? text(o["tradeId"]) : "");
            }
        }
    }
    exitDialogSupported = flag(j, "exitDialog", exitDialogSupported, "the script");
    return true;
}

bool PublisherSdkStandIn::loadFile(const std::string& path) {
    // A file that cannot be opened gives false without a warning, whereas broken JSON below is
    // reported.
    std::ifstream in(path);
    if (!in) return false;
    // The last argument turns exceptions off, so bad input comes back as a discarded value, which
    // has to be tested before load sees it.
    auto j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        warn(path + " is not JSON; nothing was changed");
        return false;
    }
    return load(j);
}

}  // namespace engine
