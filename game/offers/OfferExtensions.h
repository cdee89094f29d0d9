#pragma once

class OfferBase;

class OfferExtensions {
public:
    // Marks the offer shown and makes it the current one, and opens it: a single-price offer in the
    // offer popup, a tiered one in its tiers' popup.
    static void Show(OfferBase* offer);
};
