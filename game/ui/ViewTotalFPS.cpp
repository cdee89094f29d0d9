/*
 * Counts LateUpdate calls and, once more than one real second has passed since the last report,
 * writes the count to the label and starts again from zero.
 */
#include "game/ui/ViewTotalFPS.h"

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "game/core/L.h"

void ViewTotalFPS::Start() {
    if (TheLable) TheLable->text = "";
}

void ViewTotalFPS::LateUpdate() {
    ++TheFPS;
    const float now = engine::Time::realtimeSinceStartup();
    if (now - LastTime <= 1) return;
    LastTime = now;
    if (TheLable) TheLable->text = L::s("Total Frame:") + std::to_string(TheFPS);
    TheFPS = 0;
}
