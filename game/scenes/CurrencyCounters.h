#pragma once
#include "engine/core/GameObject.h"

// The currency counters of a screen's header bar: "ExpCurrency", "CoinsCurrency", "GemsCurrency" and
// "EnergyCurrency", and in the places of the first, second and fourth the event's "GoldenStarsCurrency",
// "EventCoinsCurrency" and "EventEnergyCurrency", hidden until the event room shows them. Each is a
// Currency counter and the fly target of its kind. They go into bar when it is named "Top", else into
// a child "Top" filling it.
void buildCurrencyCounters(engine::GameObject* bar);
