#pragma once

// Where a tier of an offer stands. Each tier opens when the one before it is claimed.
enum class TierStatus : int {
    Unavailable = 0,
    Available = 1,
    Claimed = 2,
};
