#include "engine/sdk/PublisherSdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/device/SystemDialog.h"

namespace engine {

PublisherSdk& PublisherSdk::current() { return PublisherSdkStandIn::current(); }
PublisherSdkStandIn& PublisherSdkStandIn::current() { return App::statics<PublisherSdkStandIn>(); }

PublisherSdkStandIn::PublisherSdkStandIn() {
    hook_ = App::current().addFrameHook(FrameStage::FrameStart, [this] {
        if (answerInFrames_ < 0 || --answerInFrames_ > 0) return;
        answerInFrames_ = -1;
        auto cb = std::move(callback_);  // one-shot
        callback_ = nullptr;
        if (cb) cb(configAnswer == ConfigAnswer::Success);
    });
}

PublisherSdkStandIn::~PublisherSdkStandIn() = default;

void PublisherSdkStandIn::setGameConfigCallback(std::function<void(bool)> callback) { callback_ = std::move(callback); }

void PublisherSdkStandIn::requestGameConfig(bool flag) {
    ++configRequests;
    lastRequestFlag = flag;
    if (configAnswer == ConfigAnswer::Never) return;
    answerInFrames_ = configDelayFrames < 1 ? 1 : configDelayFrames;
}

std::string PublisherSdkStandIn::getConfigValue(const std::string& key) {
    auto it = configValues.find(key);
    return it == configValues.end() ? "" : it->second;
}

void PublisherSdkStandIn::sendCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    events.push_back({name, params, {}});
    if (onEvent) onEvent(events.back());
}

void PublisherSdkStandIn::sendCustomEvent(const std::string& name, const std::string& value) {
    events.push_back({name, {}, value});
    if (onEvent) onEvent(events.back());
}

void PublisherSdkStandIn::reportLevelStart(const std::string& level) { levelStarts.push_back(level); }

bool PublisherSdkStandIn::sent(const std::string& name) const {
    for (auto& e : events)
        if (e.name == name) return true;
    return false;
}

void PublisherSdkStandIn::openExitDialog() {
    if (exitDialog_ && SystemDialog::IsOpen(exitDialog_)) return;  // one question at a time
    ++exitDialogsOpened;
    SystemDialog::Spec dialog;
    dialog.title = "Quit the game?";
    dialog.message = "Your progress is saved.";
    dialog.choices = {{"Quit",
                       [this] {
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

bool PublisherSdkStandIn::loadConfigFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("remote configuration file is malformed: " + path);
        return false;
    }
    std::map<std::string, std::string> values;
    for (auto& [k, v] : j.items()) values[k] = v.is_string() ? v.get<std::string>() : v.dump();
    configValues = std::move(values);
    return true;
}

}  // namespace engine
