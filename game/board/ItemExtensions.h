#pragma once
#include <string>

class Item;

// What any screen may do with an item.
class ItemExtensions {
public:
    // Opens the item's information popup (the chip's info button, the shop, the leaderboards).
    static void ShowInfo(Item* item);
    // A description key as the item shows it: its translation with every "XX" the item's count.
    static std::string Describe(const std::string& key, const Item* item);
};
