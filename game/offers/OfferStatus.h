#pragma once

// An offer's state, stored by value.
enum class OfferStatus : int {
    None = -1,  // in memory only: not read yet
    Inactive = 0,
    Active = 1,
    Finished = 2,
};
