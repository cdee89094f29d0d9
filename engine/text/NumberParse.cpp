/*
 * Reads trimmed text as a 32- or 64-bit integer, a double or a float. The integer overloads share
 * parseInteger, which returns a sign and a magnitude that each overload joins. The other two share
 * parseDouble, which checks the shape by hand, hands from_chars a rebuilt string and tells
 * overflow from underflow. Results are set to 0 before any reading, so a failure leaves 0 behind.
 */
#include "engine/text/NumberParse.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Sign and digits; `limit` is the largest magnitude allowed for a positive value (one more for negative).
bool parseInteger(std::string_view text, std::uint64_t limit, bool& negative, std::uint64_t& magnitude) {
    std::string_view s = trim(text);
    negative = false;
    magnitude = 0;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Two's complement reaches one further below zero: "-2147483648" fits in 32 bits while
    // "2147483648" does not.
    const std::uint64_t max = negative ? limit + 1 : limit;
    for (const char c : s) {
        if (!isDigit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the magnitude can't wrap. With the limit 2147483647,
        // 214748364 may take a 7 but not an 8.
        if (magnitude > (max - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

bool parseDouble(std::string_view text, double& result) {
    result = 0;
    const std::string_view s = trim(text);
    if (s == "NaN") {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (s == "Infinity" || s == "-Infinity") {
        result =
            s[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }

    // Check the shape ourselves: from_chars alone would accept "inf", "nan" and hex forms.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissaStart = i;
    // Both counts serve only to place the first significant digit when from_chars reports that the
    // value is out of range.
    int intDigits = 0, fracZerosBeforeFirst = 0;
    bool seenNonZero = false, anyDigit = false;
    while (i < s.size() && isDigit(s[i])) {
        anyDigit = true;
        if (s[i] != '0') seenNonZero = true;
        if (seenNonZero) ++intDigits;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            anyDigit = true;
            if (s[i] != '0') {
                seenNonZero = true;
            } else if (!seenNonZero) {
                ++fracZerosBeforeFirst;
            }
            ++i;
        }
    }
    // Refuses "", "+" and "." while letting ".5" and "5." through.
    if (!anyDigit) return false;
    const std::size_t mantissaEnd = i;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i >= s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) {
            // The exponent stops growing after seven digits, so a long one can't overflow; the
            // rest is still read and must still be digits.
            if (exponent < 1'000'000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return false;
    // Zero reads as +0 whatever its sign, as the older runtime does.
    if (!seenNonZero) return true;

    std::string clean;
    clean.reserve(s.size() + 24);
    // from_chars takes a "-" but no "+", so a plus sign is left out of the rebuilt text.
    if (negative) clean += '-';
    clean.append(s.substr(mantissaStart, mantissaEnd - mantissaStart));
    clean += 'e';
    clean += std::to_string(exponent);
    double value = 0;
    const auto res =
        std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Decimal exponent of the first significant digit decides overflow versus underflow.
        const long long magnitude = (intDigits > 0 ? intDigits - 1 : -(fracZerosBeforeFirst + 1)) + exponent;
        // The result is still 0 here. "1e-400" has magnitude -400 and succeeds as zero; "1e400"
        // has 400 and fails.
        return magnitude <= 0;
    }
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) return false;
    if (std::isinf(value)) return false;
    result = value;
    return true;
}

}  // namespace

bool TryParse(std::string_view text, std::int32_t& result) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    result = 0;
    if (!parseInteger(text, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()), negative,
                      magnitude))
        return false;
    // Negating as unsigned is defined for 2147483648 too, which has no positive 32-bit signed
    // form.
    result = negative ? static_cast<std::int32_t>(0 - static_cast<std::uint32_t>(magnitude))
                      : static_cast<std::int32_t>(magnitude);
    return true;
}

bool TryParse(std::string_view text, std::int64_t& result) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    result = 0;
    if (!parseInteger(text, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), negative,
                      magnitude))
        return false;
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool TryParse(std::string_view text, double& result) {
    return parseDouble(text, result);
}

bool TryParse(std::string_view text, float& result) {
    result = 0;
    double value = 0;
    if (!parseDouble(text, value)) return false;
    // NaN and the infinities skip the range checks and convert as they are.
    if (std::isfinite(value)) {
        // Halfway between FLT_MAX and 2^128 and beyond rounds to infinity: too large for a float.
        constexpr double kFloatOverflow = 0x1.ffffffp127;
        if (std::fabs(value) >= kFloatOverflow) return false;
        // Values a little above FLT_MAX are nearest to it, so they are set to it directly and
        // never reach a cast outside the range of float.
        if (std::fabs(value) > FLT_MAX) {
            result = value < 0 ? -FLT_MAX : FLT_MAX;
            return true;
        }
    }
    result = static_cast<float>(value);
    return true;
}

}  // namespace engine
