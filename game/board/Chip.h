#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"

class Item;

// One piece on a board or in the inventory, bound to a catalog item. Its record is one stored key per
// value ("CHIP_" + id + suffix), read once into a cache and written through on every change. A chip
// with id -1 is only shown (a reward on its way to a counter): it has no record, lies in no cell and
// is never covered.
class Chip : public engine::Behaviour {
public:
    Item* item = nullptr;
    int id = -1;

    // Cell on its board; -1 in the inventory.
    int cellId();
    void cellId(int value);
    // Cover: 0 open, 1 web, 2 box. Reading or setting it open marks the item as found.
    int trash();
    void trash(int value);
    // Drops left in the source's current charge.
    int dropsLeft();
    void dropsLeft(int value);
    // The local time the source's recharge runs from; the least date: never dropped (a chest not
    // opened yet).
    engine::DateTime lastDropTime();
    void lastDropTime(engine::DateTime value);

    // Inside a bubble (stored 0/1; any other value reads as a bubble).
    bool isBubble();
    void isBubble(bool value);

    bool inField() { return id != -1 && cellId() != -1; }
    bool inInventory() { return id != -1 && cellId() == -1; }
    // The source can drop now: drops are left, or a whole charge has passed since the last one.
    bool dropAvailable();

private:
    std::string key(std::string_view suffix) const;
    void markFound();

    int cellId_ = -2;   // -2: not read yet
    int trash_ = -1;    // -1: not read yet
    int dropsLeft_ = -1;
    engine::DateTime lastDropTime_ = engine::DateTime::MaxValue;  // the greatest date: not read yet
    bool isBubble_ = false;
    bool isBubbleDefined_ = false;
};
