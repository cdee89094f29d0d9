#pragma once
#include <string>

// Opens the shop: the event shop while the player is inside the event, else the shop, scrolled to the
// section named `where` ("Gems", "Coins") when it has one, else at its top.
class ShopController {
public:
    static void showShop(const std::string& where = "");
};
