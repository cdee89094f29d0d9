#pragma once
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

// The device's clocks. Tests set them; in the player they follow the system clock. Either way they move
// with the frames. The trusted clock stands for network time: moving the device clock (setDeviceSkew)
// does not move it.
class Clocks {
public:
    static DateTime UtcNow();
    static DateTime Now();  // local
    static DateTime TrustedUtcNow();
    static int zoneOffsetSeconds();

    // Test and tool side.
    static void SetUtcNow(DateTime utc);  // moves every clock to that moment
    static void SetZoneOffsetSeconds(int seconds);
    // The player turns the device clock forward or back by this much; the trusted clock stays true.
    static void SetDeviceSkewSeconds(std::int64_t seconds);
    static std::int64_t deviceSkewSeconds();

    struct State;
};

struct Clocks::State {
    State();
    bool system = false;          // follow the system clock (the player)
    std::int64_t trueUtcTicks = 0;  // virtual time's true UTC now
    std::int64_t skewTicks = 0;
    int zoneOffset = 0;
    int hook = 0;
};

}  // namespace engine
