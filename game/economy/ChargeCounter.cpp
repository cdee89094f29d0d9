/*
 * Keeps a daily count in the preferences and refills it in a loop: scheduleReset hangs OnNextDay
 * on a timer's end, and OnNextDay refills, stores and schedules again. The constructor enters that
 * loop after load, with a refill if the stored day is over. The subscriptions capture this, so a
 * counter has to stay at one address.
 */
#include "game/economy/ChargeCounter.h"

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/device/Clocks.h"
#include "game/core/SaveController.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"
#include "game/offers/BlackFriday.h"

namespace {
engine::DateTime today() {
    return engine::Clocks::Now().Date();
}
}  // namespace

ChargeCounter::ChargesData::ChargesData(int left) : _timestamp(today().Ticks()), _left(left) {}

engine::DateTime ChargeCounter::ChargesData::Date() const {
    // Ticks outside the valid range read as the earliest date, whose next day is long past, so
    // such a record counts as due for a refill.
    const std::int64_t t = _timestamp < engine::DateTime::MinTicks || _timestamp > engine::DateTime::MaxTicks
                               ? engine::DateTime::MinTicks
                               : _timestamp;
    return engine::DateTime(t, engine::DateTimeKind::Local);
}

ChargeCounter::ChargeCounter(std::string key, int chargesMax) : _key(std::move(key)), _chargesMax(chargesMax) {
    load();
    // A record dated 5 March is due from 6 March 00:00 on, that instant included. A new counter is
    // dated today and only schedules.
    if (_data.NextDate() <= engine::Clocks::Now())
        OnNextDay();
    else
        scheduleReset();  // a game left open over midnight refills there too
    saleSwitch_ = BlackFriday::Instance().Activated.Subscribe([this](bool) { Changed.Invoke(); });
}

void ChargeCounter::load() {
    // The full record stands first, so each early return below leaves full charges dated today.
    _data = ChargesData(_chargesMax);
    const std::string text = engine::App::current().prefs().GetString(storedKey(), "");
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // Parsing without exceptions turns broken text into a value that is no object, which the next
    // check rejects.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("_timestamp") || !j.contains("_left") || !j["_timestamp"].is_number_integer() ||
        !j["_left"].is_number_integer())
        return;
    const std::int64_t ts = j["_timestamp"].get<std::int64_t>();
    // Read as 64 bits so the range check sees an oversized count before the cast could cut it.
    const std::int64_t left = j["_left"].get<std::int64_t>();
    if (ts < engine::DateTime::MinTicks || ts > engine::DateTime::MaxTicks || left < INT32_MIN || left > INT32_MAX)
        return;
    _data._timestamp = ts;
    _data._left = static_cast<int>(left);
}

void ChargeCounter::store() {
    nlohmann::ordered_json j;
    j["_timestamp"] = _data._timestamp;
    j["_left"] = _data._left;
    SaveController::save(storedKey(), j.dump());
}

int ChargeCounter::Left() const {
    return BlackFriday::Instance().IsActive() ? _data._left : 0;
}

void ChargeCounter::Left(int value) {
    if (!BlackFriday::Instance().IsActive()) return;
    // Stored as given, with no clamp to 0 or the maximum; the caller keeps the range.
    _data._left = value;
    store();
    Changed.Invoke();
}

void ChargeCounter::OnNextDay() {
    // Has to come before scheduleReset, which takes the next midnight from this new date.
    _data = ChargesData(_chargesMax, today());
    store();
    scheduleReset();
    Changed.Invoke();
}

Timer* ChargeCounter::resetTimer() const {
    return _reset.get();
}

void ChargeCounter::scheduleReset() {
    // The old subscription goes first, so the timer being removed can no longer trigger a refill.
    resetEnd_ = {};
    if (Timer* held = _reset.get()) TimerController::Remove(held);
    _reset = nullptr;
    const engine::DateTime next = _data.NextDate();
    // Key and date in the title keep counters and days apart, and let a timer that already exists
    // for this midnight be found again.
    const std::string title = "reset_charges_" + _key + "_" + next.ToString();
    Timer* t = TimerController::find(title);
    const bool fresh = t == nullptr;
    if (fresh) t = TimerController::Create(title, next);
    if (!t) return;
    _reset = t;
    resetEnd_ = t->actionEnd.Subscribe([this] { OnNextDay(); });
    // Started only after the subscription, so its end cannot be missed; a timer that was found is
    // not started again.
    if (fresh) t->startTimer();
}
