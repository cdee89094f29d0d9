#pragma once

// The static currency store.
class Currency {
public:
    // Takes the starting values from the global table.
    static void InitCurrency();
};
