/*
 * Keeps scheduled notifications in a list and reports changes to two optional listeners, onSend
 * and onCancel. Nothing here drops an entry when its due time comes.
 */
#include "engine/device/LocalNotifications.h"

#include "engine/core/App.h"
#include "engine/device/Clocks.h"

namespace engine {

LocalNotifications::State& LocalNotifications::state() { return App::statics<State>(); }

void LocalNotifications::Initialize(bool cancelPending) {
    auto& s = state();
    ++s.initializations;
    // The call is counted either way, but onCancel hears of it only when something was really
    // dropped.
    if (!cancelPending || s.pending.empty()) return;
    s.pending.clear();
    if (s.onCancel) s.onCancel();
}

void LocalNotifications::Send(const std::string& title, const std::string& text, double delaySeconds,
                              const std::string& smallIcon, const std::string& largeIcon, const std::string& data) {
    // The due time is fixed now, from the local device clock with its present skew and zone
    // offset.
    Notification n{title, text, delaySeconds, smallIcon, largeIcon, data, Clocks::Now().AddSeconds(delaySeconds)};
    auto& s = state();
    s.pending.push_back(n);
    if (s.onSend) s.onSend(n);
}

const std::vector<LocalNotifications::Notification>& LocalNotifications::pending() { return state().pending; }
std::string LocalNotifications::openedFromData() { return state().openedFrom; }
void LocalNotifications::SetOpenedFromData(const std::string& data) { state().openedFrom = data; }

}  // namespace engine
