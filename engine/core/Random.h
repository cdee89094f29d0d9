#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The engine's random source, one per App, seedable. Tests may queue the values that come next.
class Random {
public:
    // A float in [0, 1], 1 included.
    static float value();
    // An int in [min, max), the top excluded; max <= min gives min.
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    static void InitState(std::uint32_t seed);
    // The next calls to value() (and through it the ranges) give these, in order.
    static void Script(std::deque<float> values);

    struct State {
        std::mt19937 gen{0x5eed};
        std::deque<float> scripted;
    };
};

}  // namespace engine
