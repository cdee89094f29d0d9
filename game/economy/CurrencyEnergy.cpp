// Energy regeneration, the energy cap and the two infinite-energy periods of the currency store.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/App.h"
#include "engine/toolkit/Timers.h"
#include "game/core/SaveController.h"
#include "game/core/TimeUtils.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/VipController.h"

namespace {

engine::Prefs& prefs() {
    return engine::App::current().prefs();
}

int clampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The step of one energy kind against the cap. A stored start ahead of the clock (the device clock set
// back) restarts the period now: the countdown never reads more than a period, and setting the clock
// back gains nothing. The arithmetic is wide, so a damaged start far in the past credits the points up
// to the cap rather than overflow.
void regenerate(ItemType kind, int start, void (*setStart)(int), std::int64_t now, int cap) {
    const int value = Currency::GetValue(kind);
    if (value >= cap) {
        setStart(0);
        return;
    }
    if (start < 1 || start > now) {
        setStart(clampToInt(now));
        return;
    }
    const std::int64_t points = (now - start) / Currency::energyMaxSeconds;
    if (points <= 0) return;
    const std::int64_t missing = static_cast<std::int64_t>(cap) - value;
    setStart(value + points < cap ? clampToInt(start + Currency::energyMaxSeconds * points) : 0);
    Currency::Add(kind, static_cast<int>(std::min(points, missing)), "TimeUpdate", false);
}

}  // namespace

int Currency::maxEnergy() {
    return s().maxEnergy;
}
void Currency::setMaxEnergy(int value) {
    s().maxEnergy = value;
}

int Currency::energyCap() {
    return (VipController::vip() ? 200 : 100) + (GoldenPassController::isBought() ? 25 : 0);
}

void Currency::refreshMaxEnergy() {
    s().maxEnergy = energyCap();
}

int Currency::LastEnergyUpdateTime() {
    if (s().lastEnergyUpdateTime == -1) s().lastEnergyUpdateTime = prefs().GetInt("LastEnergyUpdateTime", 0);
    return s().lastEnergyUpdateTime;
}

void Currency::setLastEnergyUpdateTime(int value) {
    if (value == LastEnergyUpdateTime()) return;
    s().lastEnergyUpdateTime = value;
    SaveController::save("LastEnergyUpdateTime", value);
}

int Currency::LastEventEnergyUpdateTime() {
    if (!s().lastEventEnergyUpdateTimeRead) {
        s().lastEventEnergyUpdateTime = prefs().GetInt("LastEventEnergyUpdateTime", 0);
        s().lastEventEnergyUpdateTimeRead = true;
    }
    return s().lastEventEnergyUpdateTime;
}

// Always stored: the end of an event writes its 0 whatever this run last read.
void Currency::setLastEventEnergyUpdateTime(int value) {
    s().lastEventEnergyUpdateTime = value;
    s().lastEventEnergyUpdateTimeRead = true;
    SaveController::save("LastEventEnergyUpdateTime", value);
}

void Currency::StartUpdateEnergyTimer() {
    refreshMaxEnergy();
    UpdateEnergyTimer();
    auto& timers = engine::Timers::inst();
    if (s().energyTimer == 0 || !timers.Exists(s().energyTimer))
        s().energyTimer = timers.doLoop(1.0f, [] { UpdateEnergyTimer(); });
}

void Currency::UpdateEnergyTimer() {
    const std::int64_t now = TimeUtils::GetTimeStampInt();
    const int cap = maxEnergy();
    regenerate(ItemType::Energy, LastEnergyUpdateTime(), &Currency::setLastEnergyUpdateTime, now, cap);

    // The step writes the event start only when it changes; a second-by-second 0 is not a change.
    auto setEventStart = [](int v) {
        if (v != LastEventEnergyUpdateTime()) setLastEventEnergyUpdateTime(v);
    };
    if (!EventController::CheckOpen())
        setEventStart(0);
    else
        regenerate(ItemType::EventEnergy, LastEventEnergyUpdateTime(), +setEventStart, now, cap);

    const int utc = Tools::GetTimeStamp();
    if (InfiniteEnergyTime() != 0 && utc >= InfiniteEnergyTime()) {
        s().infiniteEnergyTime = 0;
        SaveController::save("CURRENCY_InfiniteEnergy", 0);
    }
    if (InfiniteEnergyTime2() != 0 && utc >= InfiniteEnergyTime2()) {
        s().infiniteEnergyTime2 = 0;
        SaveController::save("CURRENCY_InfiniteEnergy2", 0);
    }
}

int Currency::InfiniteEnergyTime() {
    if (s().infiniteEnergyTime == -1) s().infiniteEnergyTime = prefs().GetInt("CURRENCY_InfiniteEnergy", 0);
    return s().infiniteEnergyTime;
}

int Currency::InfiniteEnergyTime2() {
    if (s().infiniteEnergyTime2 == -1)
        s().infiniteEnergyTime2 = prefs().GetInt("CURRENCY_InfiniteEnergy2", 0);
    return s().infiniteEnergyTime2;
}

void Currency::AddInfiniteEnergyTime(int seconds) {
    const int end = clampToInt(static_cast<std::int64_t>(std::max(Tools::GetTimeStamp(), InfiniteEnergyTime())) +
                               seconds);
    s().infiniteEnergyTime = end;
    SaveController::save("CURRENCY_InfiniteEnergy", end);
}

void Currency::AddInfiniteEnergyTime2(int seconds) {
    const int end = clampToInt(
        static_cast<std::int64_t>(std::max(Tools::GetTimeStamp(), InfiniteEnergyTime2())) + seconds);
    s().infiniteEnergyTime2 = end;
    SaveController::save("CURRENCY_InfiniteEnergy2", end);
}

void Currency::ResetInfiniteEnergyTime2() {
    s().infiniteEnergyTime2 = 0;
    prefs().DeleteKey("CURRENCY_InfiniteEnergy2");
}

int Currency::infiniteEnergyLeft(ItemType energyKind) {
    const int end = energyKind == ItemType::EventEnergy ? InfiniteEnergyTime2() : InfiniteEnergyTime();
    return clampToInt(static_cast<std::int64_t>(end) - Tools::GetTimeStamp());
}
