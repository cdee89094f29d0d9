#pragma once

// What an offer tier costs.
enum class PriceType : int {
    Free = 0,
    Iap = 1,  // a real-money product
    Ads = 2,  // rewarded videos
};
