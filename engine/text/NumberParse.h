#pragma once

#include <cstdint>
#include <string_view>

// Number reading as the game's runtime does it with the invariant culture, never through the C
// locale. Every function returns false and sets the result to 0 when the text is not a number of
// the type.
//
// Integers (int.TryParse / long.TryParse): blanks around, at most one leading "+" or "-", then the
// ASCII digits 0-9 only, range-checked; "", "1.5", "1,000", "0x10", "1e3" and "2147483648" (for 32
// bits) fail.
//
// Floats and doubles (float.TryParse / double.TryParse): blanks around, an optional sign, digits
// with an optional "." (".5" and "5." are fine), an optional exponent ("1e-3", "2E+5"); "NaN",
// "Infinity" and "-Infinity" as whole words. No group separators: "1,000" fails. A value too large
// for the type fails; one too small reads as zero. A float is read as a double and then narrowed,
// as the runtime does.
namespace engine {

bool TryParse(std::string_view text, std::int32_t& result);
bool TryParse(std::string_view text, std::int64_t& result);
bool TryParse(std::string_view text, float& result);
bool TryParse(std::string_view text, double& result);

}  // namespace engine
