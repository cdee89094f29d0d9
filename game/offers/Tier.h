#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "game/offers/TierData.h"
#include "game/offers/TierStatus.h"

// One purchasable step of an offer. It keeps no status of its own: its owner says where the status
// is read and written.
class Tier {
public:
    Tier(TierData data, std::function<TierStatus()> getter, std::function<void(TierStatus)> setter)
        : data_(std::move(data)), _getter(std::move(getter)), _setter(std::move(setter)) {}
    Tier(const Tier&) = delete;
    Tier& operator=(const Tier&) = delete;

    // Raised after the tier has become Claimed; its listeners grant the item lines.
    engine::Event<Tier&> Claimed;

    const TierData& Data() const { return data_; }
    TierStatus Status() const { return _getter ? _getter() : TierStatus::Unavailable; }
    // Claiming adds the currency lines, then raises Claimed. Setting the status it has does nothing.
    void Status(TierStatus value);

    void ClaimCurrencies();
    // The source tag and purchase flag of the currencies the tier grants.
    std::pair<std::string, bool> GetCurrencyData() const;

private:
    TierData data_;
    std::function<TierStatus()> _getter;
    std::function<void(TierStatus)> _setter;
};
