#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"

class Timer;

// A stored daily count of discounted purchases ("charges"), under "charges_" + key + "_data". It refills
// to its maximum at every local midnight (at the start of the game when one passed while it was
// closed), and counts only while the black-friday sale runs: outside it Left reads 0 and ignores writes.
class ChargeCounter {
public:
    // The stored record: the local day of the last refill in ticks, and the charges left.
    struct ChargesData {
        std::int64_t _timestamp = 0;
        int _left = 0;
        ChargesData() = default;
        explicit ChargesData(int left);  // dated today
        ChargesData(int left, engine::DateTime date) : _timestamp(date.Ticks()), _left(left) {}
        engine::DateTime Date() const;
        engine::DateTime NextDate() const { return Date().AddDays(1); }
    };

    ChargeCounter(std::string key, int chargesMax);
    ChargeCounter(const ChargeCounter&) = delete;
    ChargeCounter& operator=(const ChargeCounter&) = delete;

    int Left() const;
    void Left(int value);
    // Raised whenever the count may have changed (a write, a refill, the sale switching).
    engine::Event<> Changed;
    // The refill: full charges dated today, stored, and the next midnight's refill scheduled.
    void OnNextDay();

    const std::string& key() const { return _key; }
    std::string storedKey() const { return "charges_" + _key + "_data"; }
    const ChargesData& data() const { return _data; }
    Timer* resetTimer() const;

private:
    void load();
    void store();
    void scheduleReset();

    std::string _key;
    int _chargesMax = 0;
    ChargesData _data;
    engine::Ref<Timer> _reset;
    engine::Subscription resetEnd_;
    engine::Subscription saleSwitch_;
};
