#include "engine/sdk/EventLog.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/device/LocalNotifications.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/AttributionSink.h"
#include "engine/sdk/PublisherSdk.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the JSON type of the parameter, so the integer 12 is written as 12 and the text "12" with
// its quotes.
Json toJson(const AnalyticsValue& v) {
    switch (v.kind()) {
        case AnalyticsValue::Kind::Integer: return v.asInteger();
        case AnalyticsValue::Kind::Float: return v.asFloat();
        case AnalyticsValue::Kind::Text: return v.asText();
        case AnalyticsValue::Kind::Flag: return v.asFlag();
    }
    return nullptr;
}

// The ordered JSON type keeps the keys as inserted: kind, name, params, time. A count added by the
// caller therefore comes after time.
Json line(std::string_view kind, std::string_view name, Json params, DateTime time) {
    Json j;
    j["kind"] = kind;
    j["name"] = name;
    j["params"] = std::move(params);
    j["time"] = time.ToString();
    return j;
}

// Texts come from the game and the player (names, codes); a byte that is not UTF-8 must not cost the line.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

EventLog::EventLog(std::string path) : path_(std::move(path)) {
    // With the error code, a folder that cannot be made does not throw here; the trouble shows
    // when the file fails to open below.
    std::error_code ec;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_.is_open()) Log::Warning("the event log cannot be written: " + path_);
}

EventLog::~EventLog() { detach(); }

std::string EventLog::PathBeside(const std::string& savePath) {
    return (std::filesystem::path(savePath).parent_path() / "events.jsonl").string();
}

void EventLog::writeLine(const std::string& text) {
    // After a failed write ok stays false, so the warning below appears once and later lines are
    // dropped without another.
    if (!ok()) return;
    out_ << text << '\n';
    out_.flush();
    if (!out_.good()) Log::Warning("the event log stopped being written: " + path_);
}

void EventLog::writeStatistics(std::string_view name, const std::map<std::string, std::string>& params,
                               DateTime time) {
    Json p = Json::object();
    for (auto& [k, v] : params) p[k] = v;
    writeLine(dump(line("statistics", name, std::move(p), time)));
}

void EventLog::writeAnalytics(const AnalyticsEvent& event, DateTime time) {
    Json p = Json::object();
    for (auto& [k, v] : event.params) p[k] = toJson(v);
    Json j = line("analytics", event.name, std::move(p), time);
    // The float passes through AnalyticsValue so that a count of 0.1f is written as 0.1, like a
    // float parameter.
    if (event.count) j["count"] = static_cast<double>(AnalyticsValue(*event.count).asFloat());
    writeLine(dump(j));
}

void EventLog::writeAttribution(std::string_view name, DateTime time) {
    writeLine(dump(line("attribution", name, Json::object(), time)));
}

void EventLog::attach() {
    // Without this a second attach would wrap the log's own wrappers, and each event would be
    // written twice.
    detach();
    attachedTo_ = &App::current();
    auto& sdk = PublisherSdkStandIn::current();
    auto& analytics = AnalyticsSinkStandIn::current();
    auto& attribution = AttributionSinkStandIn::current();
    auto sdkBefore = sdk.onEvent;
    auto reportBefore = sdk.onReport;
    auto analyticsBefore = analytics.onEvent;
    auto attributionBefore = attribution.onEvent;
    sdk.onEvent = [this, sdkBefore](const PublisherSdkStandIn::StatEvent& e) {
        auto params = e.params;
        // A single-value event has no params of its own, so its value goes under "value" in a
        // copy: "5" becomes {"value":"5"}. The earlier listener still gets the event unchanged.
        if (!e.value.empty()) params["value"] = e.value;
        writeStatistics(e.name, params, Clocks::UtcNow());
        if (sdkBefore) sdkBefore(e);
    };
    sdk.onReport = [this, reportBefore](const PublisherSdkStandIn::StatEvent& e) {
        writeStatistics(e.name, e.params, Clocks::UtcNow());
        if (reportBefore) reportBefore(e);
    };
    analytics.onEvent = [this, analyticsBefore](const AnalyticsEvent& e) {
        writeAnalytics(e, Clocks::UtcNow());
        if (analyticsBefore) analyticsBefore(e);
    };
    attribution.onEvent = [this, attributionBefore](const std::string& name) {
        writeAttribution(name, Clocks::UtcNow());
        if (attributionBefore) attributionBefore(name);
    };
    // the notifications the phone's scheduler would hold, as they are scheduled and dropped
    auto& notes = LocalNotifications::state();
    auto sendBefore = notes.onSend;
    auto cancelBefore = notes.onCancel;
    notes.onSend = [this, sendBefore](const LocalNotifications::Notification& n) {
        Json p;
        p["id"] = n.data;
        p["title"] = n.title;
        p["text"] = n.text;
        p["delay"] = n.delaySeconds;
        p["due"] = n.due.ToString();
        writeLine(dump(line("notification", "schedule", std::move(p), Clocks::UtcNow())));
        if (sendBefore) sendBefore(n);
    };
    notes.onCancel = [this, cancelBefore] {
        writeLine(dump(line("notification", "cancel", Json::object(), Clocks::UtcNow())));
        if (cancelBefore) cancelBefore();
    };
    restore_ = [sdkBefore, reportBefore, analyticsBefore, attributionBefore, sendBefore, cancelBefore] {
        LocalNotifications::state().onSend = sendBefore;
        LocalNotifications::state().onCancel = cancelBefore;
        PublisherSdkStandIn::current().onEvent = sdkBefore;
        PublisherSdkStandIn::current().onReport = reportBefore;
        AnalyticsSinkStandIn::current().onEvent = analyticsBefore;
        AttributionSinkStandIn::current().onEvent = attributionBefore;
    };
}

void EventLog::detach() {
    // Only the App that was attached to, and only while it runs: its stand-ins die with it.
    if (attachedTo_ && App::exists() && &App::current() == attachedTo_ && restore_) restore_();
    // Cleared even when nothing was restored, so a repeated detach does nothing and the next
    // attach starts afresh.
    attachedTo_ = nullptr;
    restore_ = nullptr;
}

}  // namespace engine
