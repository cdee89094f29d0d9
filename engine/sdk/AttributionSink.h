#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The attribution service as the game sees it: it takes event names, nothing more.
class AttributionSink {
public:
    virtual ~AttributionSink() = default;
    // The running App's service (the stand-in on this machine).
    static AttributionSink& current();

    virtual void trackEvent(const std::string& name) = 0;
};

// Records every event name for tests and hands it to onEvent (the player logs it).
class AttributionSinkStandIn : public AttributionSink {
public:
    static AttributionSinkStandIn& current();

    void trackEvent(const std::string& name) override;
    bool sent(std::string_view name) const;

    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;
};

}  // namespace engine
