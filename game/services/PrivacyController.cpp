/*
 * Stores the privacy consent and holds back the work that needs it. whenConfirmed runs a callback
 * at once or queues it; okClick, through continueLaunch, stores the consent, starts the ads and
 * empties the queue. The queue lives in memory only, so what still waits when the game closes is
 * gone. The popup's links and the store review request are here too.
 */
#include "game/services/PrivacyController.h"

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/DeviceServices.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"
#include "game/core/TextUtil.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"

namespace {
engine::Prefs& prefs() {
    return engine::App::current().prefs();
}
}  // namespace

bool PrivacyController::confirmed() {
    return prefs().GetInt("PRIVACY_CONFIRMED", 0) != 0;
}
void PrivacyController::setConfirmed(bool on) {
    SaveController::save("PRIVACY_CONFIRMED", on ? 1 : 0);
}
bool PrivacyController::idfaConfirmed() {
    return prefs().GetInt("IDFA_CONFIRMED", 1) != 0;
}
void PrivacyController::setIdfaConfirmed(bool on) {
    SaveController::save("IDFA_CONFIRMED", on ? 1 : 0);
}

void PrivacyController::whenConfirmed(std::function<void()> send) {
    if (!send) return;
    if (confirmed()) {
        send();
        return;
    }
    auto& held = s().held;
    // With 500 sends waiting, the oldest makes room for the new one; the flag keeps the warning to
    // a single time.
    if (held.size() >= kMaxHeld) {
        if (!s().warnedFull)
            engine::Log::Warning("PrivacyController: too many events wait for the consent; the oldest go");
        s().warnedFull = true;
        held.pop_front();
    }
    held.push_back(std::move(send));
}

void PrivacyController::Start() {
    if (!confirmed() && popup) popup->showPopup();
    Debuger::Log(
        TextUtil::Format("-----IDFA on Start: {0}", engine::DeviceServices::trackingAdvertisingIdentifier()));
}

void PrivacyController::okClick() {
    const bool idfa = idfaToggle && idfaToggle->isOn();
    Debuger::Log(std::string("-----PrivacyController okClick idfa ") + (idfa ? "True" : "False"));
    // Comes before sendEvent, so the held events leave first and PrivacyConfirmed follows a frame
    // later.
    continueLaunch();
    AnalyticsController::sendEvent("PrivacyConfirmed", {{"Idfa", idfa}});
}

void PrivacyController::continueLaunch() {
    Debuger::Log("-----continueLaunch");
    // Stored before the queue runs, so a send that calls whenConfirmed again goes straight out
    // instead of being queued.
    setConfirmed(true);
    if (popup) popup->gameObject()->SetActive(false);
    AdController::init();
    // What waited for the consent goes out now, in its order.
    auto held = std::move(s().held);
    // A moved-from deque has no guaranteed content, so clear makes it surely empty.
    s().held.clear();
    for (auto& send : held) send();
}

void Link::click() {
    Debuger::Log("Link click: " + url);
    if (isUser)
        SDKManager::ShowUserAgree();
    else
        SDKManager::ShowPrivacy();
}

void IOSReviewRequest::RequestReview() {
    if (engine::Application::platform() == engine::Application::RuntimePlatform::IPhonePlayer &&
        engine::DeviceServices::storeReviewAvailable()) {
        engine::DeviceServices::RequestStoreReview();
        return;
    }
    Debuger::Log("Native iOS review request wasn't performed due to incompatible platform.");
}
