#pragma once

#include <string>
#include <string_view>

// The game's natural order of ids: every maximal run of ASCII digits is padded on the left with
// "0" to 50 characters (a longer run stays as it is), and the keys are compared byte by byte.
// So "1_Task_1_7" comes before "1_Task_1_11". Use with std::stable_sort, since equal keys
// ("07" and "7") keep their load order.
namespace engine {

constexpr std::size_t NaturalSortWidth = 50;

std::string NaturalSortKey(std::string_view id);

// a before b in natural order.
bool NaturalLess(std::string_view a, std::string_view b);

struct NaturalOrder {
    bool operator()(std::string_view a, std::string_view b) const { return NaturalLess(a, b); }
};

}  // namespace engine
