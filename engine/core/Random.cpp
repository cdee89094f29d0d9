/*
 * Draws random numbers from a state held per App. Every draw goes through next(), which uses up
 * scripted values before it touches the generator.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/App.h"

namespace engine {
namespace {
Random::State& s() { return App::statics<Random::State>(); }
float next() {
    auto& st = s();
    if (!st.scripted.empty()) {
        float v = st.scripted.front();
        st.scripted.pop_front();
        // Scripted values are held to 0..1, the range the generator gives.
        return v < 0 ? 0 : (v > 1 ? 1 : v);
    }
    // 24 bits over 2^24 - 1 so both 0 and 1 can come out.
    std::uint32_t bits = st.gen() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}
}  // namespace

float Random::value() { return next(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // 64 bits, since max - min can exceed an int.
    auto span = static_cast<std::int64_t>(max) - min;
    auto k = static_cast<std::int64_t>(std::floor(static_cast<double>(next()) * static_cast<double>(span)));
    // next() can return exactly 1: Range(0, 3) then gets k = 3, which is brought back to 2.
    if (k >= span) k = span - 1;
    return static_cast<int>(min + k);
}

float Random::Range(float min, float max) { return min + (max - min) * next(); }

void Random::InitState(std::uint32_t seed) {
    s().gen.seed(seed);
    // Leftover scripted values would otherwise come out before the newly seeded sequence.
    s().scripted.clear();
}

void Random::Script(std::deque<float> values) { s().scripted = std::move(values); }

}  // namespace engine
