#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One canvas popup, screen or panel of the main scene, opened and closed by its object name through
// UIController. A popup slides its `tween` child up from below the screen and back down; a screen is
// also switched by the canvas on its object. Showing a popup never closes another.
class Popup : public engine::Behaviour {
public:
    static constexpr float kHiddenY = -2080;  // below the design canvas
    static constexpr float kBannerY = 150;    // room for the banner ad at the bottom
    static constexpr float kSlideSeconds = 0.2f;

    // Editor-set.
    engine::Ref<engine::GameObject> tween;  // the child that slides; none: shown and hidden at once
    bool noAnimate = false;
    bool needBanner = false;

    // Opens this popup: the banner rules, the refusal during the tutorial's merge and source steps
    // (not for "TasksPopup"), the slide in, its activation handlers run again, the sound and "PopupShow".
    void showPopup();
    void showPopup(bool banner);
    // The banner rule of the shops and the leaderboard, then the slide out.
    void hidePopup();
    // Slides out after delay seconds and then deactivates; the sound plays at once.
    void hidePopup(float delay);

    // Switches to this screen behind the splash fade.
    void showScreen();
    // Switches to this screen at once.
    void showScreen_();
    // Takes one other registered screen off (name and popup as registered).
    void DisableScreen(const std::string& name, Popup* screen);
    void hideScreen();

    // Deactivates every other registered panel, then activates this one.
    void showPanel();
    void hidePanel();

private:
    bool isNamed(const char* name) const { return gameObject() && gameObject()->name() == name; }
    static void playSound();
};
