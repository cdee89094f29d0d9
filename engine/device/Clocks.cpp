/*
 * Derives three readings from one true UTC tick count: TrustedUtcNow returns it as it is, UtcNow
 * adds the skew, and Now adds the skew and the zone offset. The count comes from the system clock
 * when the app runs in real time, otherwise from a stored value that a frame-start hook advances.
 */
#include "engine/device/Clocks.h"

#include <chrono>
#include <ctime>

#include "engine/core/App.h"
#include "engine/time/TimeSpan.h"

namespace engine {
namespace {
Clocks::State& s() { return App::statics<Clocks::State>(); }

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochTicks = 621355968000000000LL;

std::int64_t systemUtcTicks() {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so a microsecond is ten ticks.
    return kEpochTicks + us * 10;
}

int systemZoneOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, daylight saving included.
    return static_cast<int>(local.tm_gmtoff);
}
}  // namespace

Clocks::State::State() {
    App& app = App::current();
    system = app.options().realTime;
    if (system) {
        zoneOffset = systemZoneOffset();
    } else {
        // A fixed start keeps tests repeatable: a Monday morning, UTC.
        trueUtcTicks = DateTime(2026, 1, 5, 9, 0, 0, DateTimeKind::Utc).Ticks();
        hook = app.addFrameHook(FrameStage::FrameStart, [this] {
            // Seconds to ticks, rounded to the nearest: a frame of 0.016 s adds 160000.
            trueUtcTicks += static_cast<std::int64_t>(App::current().timeState().unscaledDeltaTime * 1e7 + 0.5);
        });
    }
}

namespace {
std::int64_t trueNowTicks() { return s().system ? systemUtcTicks() : s().trueUtcTicks; }
}  // namespace

DateTime Clocks::UtcNow() { return DateTime(trueNowTicks() + s().skewTicks, DateTimeKind::Utc); }

DateTime Clocks::Now() {
    return DateTime(trueNowTicks() + s().skewTicks + s().zoneOffset * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

DateTime Clocks::TrustedUtcNow() { return DateTime(trueNowTicks(), DateTimeKind::Utc); }

int Clocks::zoneOffsetSeconds() { return s().zoneOffset; }

void Clocks::SetUtcNow(DateTime utc) {
    auto& st = s();
    if (st.system) {
        // the true clock can't be set in the player; treat it as moving the device clock
        st.skewTicks = utc.Ticks() - systemUtcTicks();
        return;
    }
    st.trueUtcTicks = utc.Ticks();
    // Dropping the skew makes UtcNow and TrustedUtcNow agree on the moment just set.
    st.skewTicks = 0;
}

void Clocks::SetZoneOffsetSeconds(int seconds) { s().zoneOffset = seconds; }
void Clocks::SetDeviceSkewSeconds(std::int64_t seconds) { s().skewTicks = seconds * TimeSpan::TicksPerSecond; }
// Whole seconds, cut towards zero: a skew of 1.9 s left by SetUtcNow reads as 1.
std::int64_t Clocks::deviceSkewSeconds() { return s().skewTicks / TimeSpan::TicksPerSecond; }

}  // namespace engine
