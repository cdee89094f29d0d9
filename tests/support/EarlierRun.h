#pragma once
#include "engine/core/App.h"

// What a save holds after an earlier run, set before the first frame. Kept free of the test framework
// so the benchmarks start their games the same way.
namespace testing_support {

// The save holds the privacy consent of an earlier run, so analytics and attribution leave at once.
inline void giveConsent(engine::App& app) { app.prefs().SetInt("PRIVACY_CONFIRMED", 1); }
// The save has the tutorial of an earlier run done, and the capsule machine's hint seen, so a fresh game
// opens with nothing led by the hand.
inline void skipTutorial(engine::App& app) {
    app.prefs().SetInt("TUTORIAL_STEP", 111);
    app.prefs().SetInt("TUTORIAL_FINISH", 1);
    app.prefs().SetInt("hasShowGashaTutorial", 1);
}

}  // namespace testing_support
