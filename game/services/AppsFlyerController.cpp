/*
 * Sends attribution events by name, held in PrivacyController until the consent is given. Start
 * collects the device identifiers into the shared State and schedules a retention event counted
 * from the install date, which AnalyticsController must have loaded by then.
 */
#include "game/services/AppsFlyerController.h"

#include "engine/device/Clocks.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/AttributionSink.h"
#include "game/services/AnalyticsController.h"
#include "game/services/PrivacyController.h"

AppsFlyerController* AppsFlyerController::Instace() {
    return s().instance.get();
}

void AppsFlyerController::sendEvent(const std::string& eventName) {
    PrivacyController::whenConfirmed(
        [eventName] { engine::AttributionSink::current().trackEvent(eventName); });
}

void AppsFlyerController::Awake() {
    s().instance = this;
}

void AppsFlyerController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

void AppsFlyerController::Start() {
    engine::DeviceServices::RequestAdvertisingIdentifierAsync(
        [](const std::string& id, bool, const std::string&) { s().advertisingId = id; });
    s().vendorId = engine::DeviceServices::deviceUniqueIdentifier();
    // Date() drops the time of day, so calendar days count: installed at 23:00 and opened at 01:00
    // is day 1. Days 0 to 10, 15, 20, 25 and 30 send an event; day 12 does not.
    const int day = static_cast<int>(
        (engine::Clocks::Now().Date() - AnalyticsController::installDate().Date()).TotalDays());
    // A device clock set back before the install counts no day.
    if (day >= 0 && (day <= 10 || (day <= 30 && day % 5 == 0))) StartCoroutine(retention(day));
}

engine::Routine AppsFlyerController::retention(int day) {
    co_await engine::WaitForSeconds(10);
    sendEvent("af_retention_" + std::to_string(day));
}
