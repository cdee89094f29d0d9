#pragma once

class Item;

// The item finder popup.
class FindPopup {
public:
    // Which catalog item produces the given item: a real source that drops its type, else a source that
    // turns into it when emptied, else anything that drops its type (chests and gifts included).
    static Item* getSource(const Item* item);
};
