#pragma once

class Item;

// What any screen may do with an item.
class ItemExtensions {
public:
    // Opens the item's information popup (the chip's info button, the shop, the leaderboards).
    static void ShowInfo(Item* item);
};
