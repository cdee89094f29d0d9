/*
 * Keeps a rewarded-ad button in step with the ads. Start subscribes to the ad events and the tap,
 * Update shows the delay between videos as a countdown, and click answers a tap that cannot lead
 * to a video. The timer and delay are shared through AdController, so all such buttons count down
 * together.
 */
#include "game/services/AdButton.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/core/Tools.h"
#include "game/services/AdController.h"
#include "game/services/SDKManager.h"

void AdButton::showInactive(bool on) {
    if (inactive) inactive->SetActive(on);
}

void AdButton::Start() {
    // Must be read before the first Update, which may overwrite the text with the countdown.
    if (timerText) title = timerText->text;
    loaded_ = AdController::adLoaded().Subscribe([this] { showInactive(false); });
    disabled_ = AdController::adDisabled().Subscribe([this] {
        if (isAdButton) showInactive(true);
    });
    if (button) clicked_ = button->onClick.Subscribe([this] { click(); });
    // The events report only later changes, so the state at set-up is asked for once here.
    if (isAdButton && !SDKManager::IsAdReady(ADName)) showInactive(true);
}

void AdButton::OnDestroy() {
    loaded_.reset();
    disabled_.reset();
    clicked_.reset();
}

void AdButton::Update() {
    const float timer = AdController::rewardedTimer();
    const int delay = AdController::rewardedDelay();
    if (timer < delay) {
        showInactive(true);
        // The cast drops the fraction: with a delay of 30 and a timer at 12.4, 17 seconds are
        // shown.
        if (timerText) timerText->text = Tools::getTimeStr(static_cast<int>(delay - timer));
        titleChanged = true;
    } else if (titleChanged) {
        // titleChanged lets this branch run once after a countdown, not on every frame.
        if (timerText) timerText->text = L::s(title);
        showInactive(false);
        titleChanged = false;
    }
}

void AdButton::click() {
    const float timer = AdController::rewardedTimer();
    const int delay = AdController::rewardedDelay();
    if (timer < delay) {
        Debuger::Log("Rewarded Delay: " + std::to_string(static_cast<int>(delay - timer)));
        return;
    }
    engine::GameObject* parent = inactive ? inactive->parent() : nullptr;
    // The overlay's parent is tested because the overlay itself may be hidden. With a ready video
    // there is nothing to report.
    if (!parent || !parent->activeInHierarchy() || SDKManager::IsAdReady(ADName)) return;
    engine::Log::Error(ADName);
    showInactive(true);
    AdController* ads = AdController::instance();
    if (!ads || !ads->notLoadedAdText || !button) return;
    engine::GameObject* copy = engine::Instantiate(ads->notLoadedAdText.get(), button->gameObject());
    if (!copy) return;
    copy->SetActive(true);
    copy->transform().setLocalPosition({0, 60, 0});
    // The fade waits two seconds and lasts one, ending together with the three-second rise below.
    if (engine::GameObject* first =
            copy->transform().childCount() > 0 ? copy->transform().GetChild(0)->gameObject() : nullptr)
        if (auto* text = first->GetComponent<engine::Text>()) engine::Tween::Fade(text, 0, 1).SetDelay(2);
    // A Ref, not the raw pointer, because the copy may be destroyed before the tween completes.
    engine::Ref<engine::GameObject> floating = copy;
    engine::Tween::LocalMoveY(copy, 300, 3).OnComplete([floating] {
        if (floating) engine::Destroy(floating.get());
    });
}

void CheckAd::OnEnable() {
    auto* ad = gameObject()->GetComponent<AdButton>();
    if (ad && !SDKManager::IsAdReady(ad->ADName)) gameObject()->SetActive(false);
}
