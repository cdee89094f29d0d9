#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/sdk/AnalyticsEvent.h"

namespace engine {

// The analytics service as the game sees it: it takes named events with typed parameters.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // The running App's service (the stand-in on this machine).
    static AnalyticsSink& current();

    virtual void logEvent(const AnalyticsEvent& event) = 0;
};

// Sends nothing anywhere: records every event for tests, and hands it to onEvent (the player logs it).
class AnalyticsSinkStandIn : public AnalyticsSink {
public:
    static AnalyticsSinkStandIn& current();

    void logEvent(const AnalyticsEvent& event) override;

    bool sent(std::string_view name) const;
    int count(std::string_view name) const;
    // The latest event of that name, or null.
    const AnalyticsEvent* last(std::string_view name) const;

    std::vector<AnalyticsEvent> events;
    std::function<void(const AnalyticsEvent&)> onEvent;
};

}  // namespace engine
