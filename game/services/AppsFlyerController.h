#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The game's side of the attribution service: the one way out for attribution events, the retention
// events of the first month, and the device's advertising and vendor identifiers.
class AppsFlyerController : public engine::Behaviour {
public:
    static AppsFlyerController* Instace();
    // Names only; they leave once the privacy consent is given.
    static void sendEvent(const std::string& eventName);
    // Trace events for the social network's attribution; nothing leaves the device.
    static void sendEventFB(const std::string& eventName) { (void)eventName; }

    static const std::string& ADVERTISING_IDENTIFIER() { return s().advertisingId; }
    static const std::string& VENDOR_IDENTIFIER() { return s().vendorId; }

    // The attribution service's developer key; a setting of the build that nothing reads.
    std::string APPSFLYER_DEV_KEY;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine retention(int day);
    struct State {
        engine::Ref<AppsFlyerController> instance;
        std::string advertisingId;
        std::string vendorId;
    };
    static State& s() { return engine::App::statics<State>(); }
};
