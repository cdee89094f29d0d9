#include "game/economy/Amount.h"

#include <climits>
#include <cstdint>

int Amount::Current() const {
    // Wide, so that a huge amount saturates instead of wrapping.
    const std::int64_t v = static_cast<std::int64_t>(_original) * (bonus_ + FullPercent) / FullPercent;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::optional<int> Amount::Original() const {
    if (bonus_ == 0) return std::nullopt;
    return _original;
}
