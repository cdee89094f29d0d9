#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sdk/AnalyticsValue.h"

namespace engine {

// Parameters in the order they were given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// One analytics event as it reaches the analytics service.
struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    std::optional<float> count;

    // The value under key, or null.
    const AnalyticsValue* param(std::string_view key) const {
        for (auto& [k, v] : params)
            if (k == key) return &v;
        return nullptr;
    }
    AnalyticsValue* param(std::string_view key) {
        for (auto& [k, v] : params)
            if (k == key) return &v;
        return nullptr;
    }
};

}  // namespace engine
