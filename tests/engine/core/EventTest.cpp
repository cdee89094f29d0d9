/*
 * Checks how long a listener stays connected to an event: for as long as the Subscription returned
 * by Subscribe lives. Changes made from inside a running Invoke are covered too, as is a
 * Subscription that outlives its event.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, SubscriptionsEndWithTheirOwners) {
    Event<int> ev;
    int a = 0, b = 0;
    auto sa = ev.Subscribe([&](int v) { a += v; });
    {
        auto sb = ev.Subscribe([&](int v) { b += v; });
        ev.Invoke(1);
    }
    // Only sa is left by now, so a ends at 1 + 2 = 3 while b keeps the 1 from the first call.
    ev.Invoke(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ev.count(), 1u);
}

TEST(EventTest, ListenerRemovedDuringRaiseIsNotCalledAfterwards) {
    Event<> ev;
    std::optional<Subscription> second;
    int firstCalls = 0, secondCalls = 0;
    auto first = ev.Subscribe([&] {
        ++firstCalls;
        second.reset();  // drops the next listener while the event runs
    });
    second.emplace(ev.Subscribe([&] { ++secondCalls; }));
    ev.Invoke();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST(EventTest, ListenerAddedDuringRaiseWaitsForTheNextAndEventMayDieFirst) {
    Subscription late;
    int lateCalls = 0;
    {
        Event<> ev;
        auto s = ev.Subscribe([&] { late = ev.Subscribe([&] { ++lateCalls; }); });
        ev.Invoke();
        EXPECT_EQ(lateCalls, 0);
        s.reset();
        // With s ended, this call reaches just the listener stored in late.
        ev.Invoke();
        EXPECT_EQ(lateCalls, 1);
    }
    late.reset();  // the event is gone: ending the subscription is harmless
    SUCCEED();
}
