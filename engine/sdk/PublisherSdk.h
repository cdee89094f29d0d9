#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The publisher's SDK as the game sees it: remote configuration, statistics events and the exit dialog.
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;
    // The running App's SDK (the stand-in on this machine).
    static PublisherSdk& current();

    virtual void setAutoAuthorization(bool on) = 0;
    // Called once, with the success flag, when the configuration requested next arrives.
    virtual void setGameConfigCallback(std::function<void(bool)> callback) = 0;
    virtual void requestGameConfig(bool flag) = 0;
    virtual std::string getConfigValue(const std::string& key) = 0;
    virtual void sendCustomEvent(const std::string& name, const std::map<std::string, std::string>& params = {}) = 0;
    // A custom statistics event carrying one text value.
    virtual void sendCustomEvent(const std::string& name, const std::string& value) = 0;
    // The level-start report of the player's level.
    virtual void reportLevelStart(const std::string& level) = 0;
    virtual bool isExitDialogSupported() = 0;
    virtual void openExitDialog() = 0;
};

// Behaves like the real SDK and records what it was asked. Tests script its answers; the player loads
// the remote values from a file.
class PublisherSdkStandIn : public PublisherSdk {
public:
    enum class ConfigAnswer { Success, Failure, Never };
    struct StatEvent {
        std::string name;
        std::map<std::string, std::string> params;
        std::string value;  // of an event sent with one text value
    };

    PublisherSdkStandIn();
    ~PublisherSdkStandIn() override;
    static PublisherSdkStandIn& current();

    void setAutoAuthorization(bool on) override { autoAuthorization = on; }
    void setGameConfigCallback(std::function<void(bool)> callback) override;
    void requestGameConfig(bool flag) override;
    std::string getConfigValue(const std::string& key) override;
    void sendCustomEvent(const std::string& name, const std::map<std::string, std::string>& params = {}) override;
    void sendCustomEvent(const std::string& name, const std::string& value) override;
    void reportLevelStart(const std::string& level) override;
    bool isExitDialogSupported() override { return exitDialogSupported; }
    void openExitDialog() override;

    // Reads {"key": "value", ...}; false (and nothing changed) when the file is missing or malformed.
    bool loadConfigFile(const std::string& path);

    // Script.
    ConfigAnswer configAnswer = ConfigAnswer::Success;
    int configDelayFrames = 3;
    std::map<std::string, std::string> configValues;
    bool exitDialogSupported = false;
    // The exit dialog asks "Quit the game?" above everything; its quit runs this (the player quits),
    // its cancel and the back key return to the game as it was.
    std::function<void()> onExitDialog;
    std::function<void(const StatEvent&)> onEvent;  // the player logs every event

    // Record.
    bool autoAuthorization = true;
    int configRequests = 0;
    bool lastRequestFlag = false;
    int exitDialogsOpened = 0;
    bool exitDialogShown() const;
    std::vector<StatEvent> events;
    std::vector<std::string> levelStarts;
    bool sent(const std::string& name) const;

private:
    std::function<void(bool)> callback_;
    int answerInFrames_ = -1;
    int exitDialog_ = 0;  // the exit dialog's id while it is up
    int hook_ = 0;
};

}  // namespace engine
