#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/canvas/Toggle.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Popup;

// The privacy consent: the popup at launch until the player confirms, and the services that wait for
// it. A new installation has not consented; ads, analytics and attribution start after the confirm.
class PrivacyController : public engine::Behaviour {
public:
    // The stored "PRIVACY_CONFIRMED" read as a flag; absent reads as not confirmed.
    static bool confirmed();
    static void setConfirmed(bool on);
    // The stored "IDFA_CONFIRMED", default 1; nothing in the game uses it.
    static bool idfaConfirmed();
    static void setIdfaConfirmed(bool on);

    // Runs send at once when the consent is given, else when the player confirms (in the order given);
    // held sends that never see the consent leave nothing behind. At most kMaxHeld wait.
    static void whenConfirmed(std::function<void()> send);
    static constexpr std::size_t kMaxHeld = 500;

    // Editor-set.
    engine::Ref<Popup> popup;
    engine::Ref<engine::Toggle> idfaToggle;

    void Start() override;
    // The popup's confirm button.
    void okClick();

private:
    void continueLaunch();
    struct State {
        std::deque<std::function<void()>> held;
        bool warnedFull = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};

// A text link of the privacy popup: the user agreement, or the privacy policy.
class Link : public engine::Behaviour {
public:
    std::string url;  // only logged
    bool isUser = false;
    void click();
};

// The store's review prompt, where the platform has one.
class IOSReviewRequest {
public:
    static void RequestReview();
};
