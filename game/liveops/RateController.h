#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class Popup;

// The rate-us conditions and the store page. The game reads the conditions but never asks for a
// rating on its own; the rate popup and button stay hidden.
class RateController : public engine::Behaviour {
public:
    static RateController* instance();
    static bool needShow() { return false; }
    static bool popupShown() { return s().popupShown; }

    // Editor-set.
    engine::Ref<engine::GameObject> rateButton;
    engine::Ref<Popup> ratePopup;
    int addGems = 30;

    // After every story task: logs whether the prompt would be due.
    static void showPopup();
    // When the component or the room screen is enabled.
    static void checkFirstCondition();
    void rateClick();
    void setReward() {}

    void Awake() override;
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    struct State {
        engine::Ref<RateController> instance;
        bool popupShown = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
