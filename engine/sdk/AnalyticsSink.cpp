#include "engine/sdk/AnalyticsSink.h"

#include "engine/core/App.h"

namespace engine {

AnalyticsSink& AnalyticsSink::current() { return AnalyticsSinkStandIn::current(); }
AnalyticsSinkStandIn& AnalyticsSinkStandIn::current() { return App::statics<AnalyticsSinkStandIn>(); }

void AnalyticsSinkStandIn::logEvent(const AnalyticsEvent& event) {
    // Recorded before the listener is called, so a listener that asks for this event already finds
    // it.
    events.push_back(event);
    // a listener may send more events; it gets its own copy
    if (onEvent) onEvent(AnalyticsEvent(event));
}

bool AnalyticsSinkStandIn::sent(std::string_view name) const { return last(name) != nullptr; }

int AnalyticsSinkStandIn::count(std::string_view name) const {
    int n = 0;
    for (auto& e : events)
        if (e.name == name) ++n;
    return n;
}

// The pointer aims into events, so a later logEvent can invalidate it.
const AnalyticsEvent* AnalyticsSinkStandIn::last(std::string_view name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace engine
