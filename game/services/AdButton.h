#pragma once
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The rewarded-ad side of a button: an overlay while no video can be watched, the countdown of the
// delay between videos on the button's text, and a floating "not loaded" text on a tap while the video
// is not ready. The reward itself is started by the feature's own handler of the same button.
class AdButton : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> inactive;
    engine::Ref<engine::Text> timerText;
    bool isAdButton = true;
    std::string ADName;

    // The button's text found at set-up (a text key), and whether the text shows the countdown now.
    std::string title;
    bool titleChanged = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void click();
    void showInactive(bool on);

    engine::Subscription loaded_, disabled_, clicked_;
};

// Hides its object each time it is shown while its button's video is not ready.
class CheckAd : public engine::Behaviour {
public:
    void OnEnable() override;
};
