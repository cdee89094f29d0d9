#pragma once
#include <utility>

#include "engine/core/Event.h"

// A view's subscription: views live in templates, and a copy made from a template starts with none.
class ViewSubscription {
public:
    ViewSubscription() = default;
    ViewSubscription(const ViewSubscription&) {}
    ViewSubscription(ViewSubscription&&) noexcept = default;
    ViewSubscription& operator=(ViewSubscription&&) noexcept = default;
    ViewSubscription& operator=(const ViewSubscription&) {
        sub_.reset();
        return *this;
    }
    ViewSubscription& operator=(engine::Subscription s) {
        sub_ = std::move(s);
        return *this;
    }
    void reset() { sub_.reset(); }

private:
    engine::Subscription sub_;
};
