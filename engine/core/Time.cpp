/*
 * Reads and sets the clock values held by the current App, so each call needs a running App.
 * Values are stored as double and mostly narrowed to float on the way out.
 */
#include "engine/core/Time.h"

#include "engine/core/App.h"

namespace engine {
namespace {
TimeState& t() { return App::current().timeState(); }
}  // namespace

float Time::deltaTime() { return static_cast<float>(t().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(t().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(t().time); }
double Time::timeAsDouble() { return t().time; }
float Time::unscaledTime() { return static_cast<float>(t().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(t().realtime); }
double Time::realtimeSinceStartupAsDouble() { return t().realtime; }
// Subtracts as doubles before narrowing, which keeps small differences exact enough after a long
// run.
float Time::timeSinceLevelLoad() { return static_cast<float>(t().time - t().levelLoadTime); }
float Time::timeScale() { return static_cast<float>(t().timeScale); }
// A negative scale becomes 0, so game time can stop but not run backwards.
void Time::setTimeScale(float scale) { t().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return t().frameCount; }
float Time::fixedDeltaTime() { return static_cast<float>(t().fixedDeltaTime); }
void Time::setFixedDeltaTime(float step) {
    // Steps of 0.0001 or less are ignored and the previous step stays.
    if (step > 0.0001f) t().fixedDeltaTime = step;
}
float Time::fixedTime() { return static_cast<float>(t().fixedTime); }
float Time::maximumDeltaTime() { return static_cast<float>(t().maximumDeltaTime); }

}  // namespace engine
