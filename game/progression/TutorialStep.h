#pragma once
#include <string>

#include "game/progression/TutorialStepType.h"

// One step of the tutorial, set in the main scene.
struct TutorialStep {
    std::string id;
    std::string name;  // text key of the speaker of a popup step
    std::string desc;  // text key; a backslash and n stand for a line break
    float delayBefore = 0;  // real seconds before the step shows
    TutorialStepType type = TutorialStepType::Popup;
    bool autoCheck = true;  // shows by itself as soon as it becomes current
    bool isSave = false;    // completing it stores the progress
    int plusStepForSave = 0;
};
