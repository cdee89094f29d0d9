#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Number text as the game's runtime writes it with the invariant culture: "," groups, "." decimal
// point, "-" sign, "NaN", "Infinity", "-Infinity". Never depends on the C locale.
//
// Doubles are first cut to 15 significant digits and floats to 7 (17 and 9 for "G" above those
// precisions), then rounded to the shown precision with halves away from zero on those decimal
// digits, as the older desktop runtime does: 0.5, 1.5, 2.5 give "1", "2", "3" with "N0", and 1.005
// gives "1.01" with "F2". A result that rounds to zero never shows a "-" ("-0" is "0").
//
// Formats: "" and "G[n]" (general), "N[n]" (grouped, 2 decimals by default), "F[n]" (fixed,
// 2 by default), "D[n]" (integers only, zero-padded) and custom formats built of 0 # . , % with
// 'quoted' literals, \x escapes and up to three ";" sections ("00", "0.0", "#,##", "#,##0.00").
// Other standard letters (C, E, P, R, X) and exponents in custom formats are not supported:
// TryToText returns false and ToText(value, format) gives "".
namespace engine {

namespace detail {
bool formatInteger(bool negative, std::uint64_t magnitude, std::string_view format, std::string& out);
}

// The default text: double.ToString() / float.ToString() ("G15" / "G7" forms such as 0.1, 1E+15, 1E-05).
std::string ToText(double value);
std::string ToText(float value);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToText(T value) {
    return std::to_string(value);
}

bool TryToText(double value, std::string_view format, std::string& out);
bool TryToText(float value, std::string_view format, std::string& out);

template <std::integral T>
requires(!std::same_as<T, bool>) bool TryToText(T value, std::string_view format, std::string& out) {
    const auto magnitude = static_cast<std::uint64_t>(value);
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) return detail::formatInteger(true, 0 - magnitude, format, out);
    }
    return detail::formatInteger(false, magnitude, format, out);
}

// As TryToText, giving "" for a format that is not supported.
std::string ToText(double value, std::string_view format);
std::string ToText(float value, std::string_view format);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToText(T value, std::string_view format) {
    std::string out;
    TryToText(value, format, out);
    return out;
}

}  // namespace engine
