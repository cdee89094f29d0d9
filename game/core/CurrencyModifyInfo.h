#pragma once

// The item catalog defines the kinds; the payload only carries one.
enum class ItemType;

// What "CURRENCY_MODIFY" carries: the currency that was set, its value before and after.
struct CurrencyModifyInfo {
    ItemType Type{};
    int OldValue = 0;
    int NewValue = 0;
};
