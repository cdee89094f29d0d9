#pragma once
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ShuffleExtensions {
public:
    // A shuffled copy of the sequence, drawn from the engine's random source (so tests can script it):
    // from the last place down to the second, each place swaps with one picked in [0, place].
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& sequence) {
        std::vector<std::ranges::range_value_t<R>> array(std::ranges::begin(sequence),
                                                         std::ranges::end(sequence));
        for (int n = static_cast<int>(array.size()); n > 1; --n) {
            int k = engine::Random::Range(0, n);
            using std::swap;
            swap(array[static_cast<std::size_t>(k)], array[static_cast<std::size_t>(n - 1)]);
        }
        return array;
    }
};
