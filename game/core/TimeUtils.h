#pragma once
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

// The device clock's stamps: seconds from 1970-01-01 00:00 to the local time read as if it were UTC,
// so a day starts at local midnight. Never mixed with Tools' trusted UTC stamps.
class TimeUtils {
public:
    // Rounded to the nearest second, halves to even.
    static std::int64_t GetTimeStamp();
    // The same, held at the 32-bit range rather than wrapping when the device clock is far off.
    static int GetTimeStampInt();
    // 00:00 of t's calendar date, no zone conversion.
    static std::int64_t GetTimeStampDayStart(engine::DateTime t);
    // Monday 1 to Saturday 6, Sunday 7.
    static int ReturnWeeks(engine::DateTime t);
    // 00:00 of the Monday of t's week.
    static std::int64_t GetTimeStampWeekStart(engine::DateTime t);
    static std::int64_t GetTimeStampWeekStart(int timeStamp);
    // UTC now in seconds since 1970, in whole milliseconds.
    static double GetTimeStampMs();

    // "hh:mm:ss", each part cut to two digits (100 hours show "00"); "00:00:00" for zero and below.
    static std::string getTimeString1(int timeInt);
    // num with one "0" before it, cut to its last `length` characters.
    static std::string prefixInteger(int num, int length);
};
