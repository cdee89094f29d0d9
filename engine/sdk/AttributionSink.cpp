#include "engine/sdk/AttributionSink.h"

#include "engine/core/App.h"

namespace engine {

AttributionSink& AttributionSink::current() { return AttributionSinkStandIn::current(); }
AttributionSinkStandIn& AttributionSinkStandIn::current() { return App::statics<AttributionSinkStandIn>(); }

void AttributionSinkStandIn::trackEvent(const std::string& name) {
    // Stored first, so sent already answers true inside the listener.
    events.push_back(name);
    if (onEvent) onEvent(std::string(name));
}

bool AttributionSinkStandIn::sent(std::string_view name) const {
    for (auto& e : events)
        if (e == name) return true;
    return false;
}

}  // namespace engine
