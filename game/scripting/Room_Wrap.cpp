/*
 * Gives scripts their view of Room: a constructor, the class-wide room selection and the fields of
 * one room. GetRegisterInfo only fills the table; its lambdas run later, when a script uses the
 * member. Entries flagged true work on Room's static accessors or shared state, while those
 * flagged false fetch the object with Self.
 */
#include "game/board/Item.h"
#include "game/progression/Room.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

engine::script::MemberTable Room_Wrap::GetRegisterInfo() {
    using namespace wrap;
    MemberTable t;
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<Room>()); };
    // Both directions go through Room's accessor overloads, whereas lastOpenedRoom_ below touches
    // the shared field directly.
    t.properties["lastOpenedRoom"] = {true, [](Call& c) { c.Return(Room::lastOpenedRoom()); },
                                      [](Call& c) { Room::lastOpenedRoom(c.Arg<Room*>(0)); }};
    t.properties["currentOpenedRoom"] = {true, [](Call& c) { c.Return(Room::currentOpenedRoom()); },
                                         [](Call& c) { Room::currentOpenedRoom(c.Arg<Room*>(0)); }};
    // The null setter leaves this property without a write path for scripts.
    t.properties["nextRoom"] = {true, [](Call& c) { c.Return(Room::nextRoom()); }, nullptr};
    // The cache itself: no lookup, no stored setting, no statistics event.
    t.properties["lastOpenedRoom_"] = {true, [](Call& c) { c.Return(Room::s().lastOpenedRoom); },
                                       [](Call& c) { Room::s().lastOpenedRoom = c.Arg<Room*>(0); }};
    t.properties["id"] = {false, [](Call& c) { c.Return(c.Self<Room>()->id); },
                          [](Call& c) { c.Self<Room>()->id = c.Arg<int>(0); }};
    t.properties["title"] = {false, [](Call& c) { c.Return(c.Self<Room>()->title); },
                             [](Call& c) { c.Self<Room>()->title = c.Arg<std::string>(0); }};
    t.properties["image"] = {false, [](Call& c) { c.Return(c.Self<Room>()->image); },
                             [](Call& c) { c.Self<Room>()->image = c.Arg<std::string>(0); }};
    // The script hands over an existing Item by pointer; no copy of it is made here.
    t.properties["reward"] = {false, [](Call& c) { c.Return(c.Self<Room>()->reward); },
                              [](Call& c) { c.Self<Room>()->reward = c.Arg<Item*>(0); }};
    return t;
}
