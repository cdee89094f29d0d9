#include "game/services/AppsFlyerController.h"

#include "engine/sdk/AttributionSink.h"

void AppsFlyerController::sendEvent(const std::string& eventName) {
    engine::AttributionSink::current().trackEvent(eventName);
}
