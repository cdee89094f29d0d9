/*
 * Gives scripts the room controller: its actions, its static room data and its camera fields.
 * Actions go through SceneSelf, the fields written out here and roomTr go through Self, and static
 * entries need no object. openRoom has several C++ forms behind one script name, so a helper picks
 * the form from the count and kinds of the arguments.
 */
#include "engine/canvas/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;

// (roomId = -1, delay = 0, isEvent = false), then (room): the count first, then the kinds. The forms are
// chosen before the self is looked at.
void openRoom(Call& c) {
    // Left-out arguments are filled in by hand: a call with (3) becomes (3, 0, false), and (3,
    // 0.5) becomes (3, 0.5, false).
    const int n = c.argc();
    // Returning the void call ends the choice, so no later form is tried after one has run.
    if (n == 0) return c.SceneSelf<RoomController>()->openRoom(-1, 0, false);
    // The integer test comes before the Room test, so a value that passed both would be taken as
    // an id.
    if (n == 1 && c.Is<int>(0)) return c.SceneSelf<RoomController>()->openRoom(c.Arg<int>(0), 0, false);
    if (n == 1 && c.Is<Room*>(0)) return c.SceneSelf<RoomController>()->openRoom(c.Arg<Room*>(0));
    if (n == 2 && c.Is<int>(0) && c.Is<float>(1))
        return c.SceneSelf<RoomController>()->openRoom(c.Arg<int>(0), c.Arg<float>(1), false);
    if (n == 3 && c.Is<int>(0) && c.Is<float>(1) && c.Is<bool>(2))
        return c.SceneSelf<RoomController>()->openRoom(c.Arg<int>(0), c.Arg<float>(1), c.Arg<bool>(2));
    // Reached when no form fits, such as with four arguments; no room has been opened by then.
    invalidArguments("openRoom");
}

}  // namespace

engine::script::MemberTable RoomController_Wrap::GetRegisterInfo() {
    MemberTable t;
    // A controller of no scene: the scene's own stays the instance.
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<RoomController>()); };
    t.methods[{"openRoomClick", false}] = [](Call& c) { c.SceneSelf<RoomController>()->openRoomClick(); };
    t.methods[{"openRoom", false}] = &openRoom;
    t.methods[{"nextRoundTasks", false}] = [](Call& c) {
        c.Return(c.SceneSelf<RoomController>()->nextRoundTasks());
    };
    t.methods[{"roomCompleteCheat", false}] = [](Call& c) {
        c.SceneSelf<RoomController>()->roomCompleteCheat();
    };

    t.properties["roomTr"] = {false, [](Call& c) { c.Return(c.Self<RoomController>()->roomTr()); }, nullptr};
    // One C++ name serves both directions: without an argument it reads the count, with one it
    // sets it. newSlotPrice, next to it, can only be read.
    t.properties["slotsCount"] = {true, [](Call& c) { c.Return(RoomController::slotsCount()); },
                                  [](Call& c) { RoomController::slotsCount(c.Arg<int>(0)); }};
    t.properties["newSlotPrice"] = {true, [](Call& c) { c.Return(RoomController::newSlotPrice()); }, nullptr};
    // A write replaces the pointer in the static state directly, and the bare pointer given brings
    // no ownership with it.
    t.properties["instance"] = {true, [](Call& c) { c.Return(RoomController::instance()); },
                                [](Call& c) { RoomController::s().instance = c.Arg<RoomController*>(0); }};
    // Assigning replaces the whole list, so rooms missing from the new one drop out of it; the
    // Room objects themselves aren't destroyed by this.
    t.properties["rooms"] = {true, [](Call& c) { c.ReturnShared(RoomController::rooms()); },
                             [](Call& c) { RoomController::rooms() = c.Arg<std::vector<Room*>>(0); }};
    WRAP_REF_FIELD(t, RoomController, "cameraRoom", cameraRoom, engine::Camera);
    WRAP_REF_FIELD(t, RoomController, "cameraRoomAnimator", cameraRoomAnimator, engine::Animator);
    WRAP_REF_FIELD(t, RoomController, "cameraRoomHelper", cameraRoomHelper, engine::GameObject);
    // The setter only stores the vector in the controller; it makes no call on cameraRoom. The
    // field of view below is handled the same way, with no range check.
    t.properties["cameraRotation"] = {
        false, [](Call& c) { c.Return(c.Self<RoomController>()->cameraRotation); },
        [](Call& c) { c.Self<RoomController>()->cameraRotation = c.Arg<engine::Vector3>(0); }};
    t.properties["cameraFieldOfView"] = {
        false, [](Call& c) { c.Return(c.Self<RoomController>()->cameraFieldOfView); },
        [](Call& c) { c.Self<RoomController>()->cameraFieldOfView = c.Arg<float>(0); }};
    return t;
}
