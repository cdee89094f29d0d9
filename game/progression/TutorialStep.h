#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progression/TutorialStepType.h"

// The picture of the character a tutorial popup shows, by its index among the popup's pictures.
enum class TutorialPopupImage : int { MiraDefault = 0, MiraHappy = 1, MiraSad = 2, EventMom = 3 };
// Who speaks a dialog line; the value's name is the text key of the name shown.
enum class TutorialPopupName : int { Mira = 0 };

// One step of the tutorial, set in the main scene.
struct TutorialStep {
    std::string id;
    std::string name;  // text key of the speaker of a popup step
    std::string desc;  // text key; a backslash and n stand for a line break
    float delayBefore = 0;  // real seconds before the step shows
    TutorialStepType type = TutorialStepType::Popup;
    TutorialPopupImage characterImage = TutorialPopupImage::MiraDefault;
    std::function<void()> eventsOnShow{};  // every time the step shows
    engine::Ref<engine::GameObject> goForHand{};  // where the hand goes; found when the step shows
    engine::Ref<engine::Button> buttonForClick{};  // its click completes a Click step
    bool autoCheck = true;  // shows by itself as soon as it becomes current
    bool isSave = false;    // completing it stores the progress
    int plusStepForSave = 0;
};
