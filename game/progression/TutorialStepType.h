#pragma once

// What a tutorial step shows and what completes it.
enum class TutorialStepType : int {
    Popup = 0,        // a character popup
    Click = 1,        // a hand on a button to tap
    Merge = 2,        // a hand over two board chips to merge
    ClickSource = 3,  // a hand on a source chip to tap
};
