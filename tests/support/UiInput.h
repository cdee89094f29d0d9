#pragma once
#include <functional>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class GObject;
}

namespace testing_support {

// A finger on the screen, through engine::Input and the frame loop, so taps and drags reach the canvas
// event system as a player's would. Positions are screen pixels on the design canvas, origin
// bottom-left.

// Down, a frame, up, a frame: a tap's handlers have run when it returns.
void tap(engine::App& app, engine::Vector2 screenPos);
// Taps the centre of the object's world rect; false (and no tap) for a null object.
bool tapObject(engine::App& app, const engine::GameObject* go);
// The centre of the object's world rect.
engine::Vector2 centreOf(const engine::GameObject& go);
// The centre of a package window's object as the finger sees it.
engine::Vector2 screenCentreOf(const engine::GObject& o);
// Taps it there; false (and no tap) for a null object.
bool tapGObject(engine::App& app, const engine::GObject* o);
// Down at from, then `frames` frames moving in equal steps to `to`, then up there, a frame each.
void drag(engine::App& app, engine::Vector2 from, engine::Vector2 to, int frames = 10);

// A tap or a drag as it starts, at the App's virtual time: what a script of the player's input would
// say (to write one from a game a test plays).
struct RecordedInput {
    bool drag = false;
    engine::Vector2 from, to;
    int frames = 0;
    double seconds = 0;  // since the App started
};
// While set, every tap and drag above is reported to it; an empty function stops.
void recordInput(std::function<void(const RecordedInput&)> recorder);

}  // namespace testing_support
