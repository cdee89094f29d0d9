/*
 * Turns doubles, floats and integers into text under a one-letter standard format or a custom
 * pattern. A value first becomes a Digits record of sign, decimal digits and scale, through
 * fromDouble or fromInteger; NaN and the infinities are answered before that. parseStandard then
 * decides whether formatDigits or formatCustom writes the record. Rounding to the shown places is
 * done by roundNumber on the decimal digits, not on the binary value. The writers take or make
 * their own copy of the record, because rounding changes digits, scale and sign in place.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading or trailing zeros;
// empty digits mean zero.
struct Digits {
    bool negative = false;
    std::string digits;
    // Places the point relative to the first digit: 123 is "123" with scale 3, 0.05 is "5" with
    // scale -1.
    int scale = 0;
};

void roundNumber(Digits& d, int pos);

void stripTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has one form, scale 0, so the writers can use the scale without testing for zero first.
    if (d.digits.empty()) d.scale = 0;
}

// The significant digits and decimal exponent of a positive value written with `precision` digits
// after the first, correctly rounded.
Digits scientificDigits(double magnitude, int precision, char* buf, std::size_t size) {
    Digits d;
    // 1234.5 with precision 4 is written "1.2345e+03", which ends as digits "12345" with scale 4.
    const auto res = std::to_chars(buf, buf + size, magnitude, std::chars_format::scientific, precision);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars reads a leading "-" but refuses a "+", so the plus has to go first.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // The scientific form has one digit before the point and Digits has none, hence one more.
    d.scale = exponent + 1;
    stripTrailingZeros(d);
    return d;
}

// The value cut to `precision` significant digits as the runtime cuts it: to the nearest, and an
// exact half away from zero (correct rounding would take it to the even digit).
Digits fromDouble(double value, int precision) {
    // signbit also sees the sign of -0.0, which a test for below zero would miss. The sign of a
    // zero is dropped later, by roundNumber or formatCustom.
    const bool negative = std::signbit(value);
    if (value == 0) return Digits{negative, "", 0};
    const double magnitude = std::fabs(value);
    char buf[64];
    // One digit more shows whether the cut can fall on an exact half: only then is that digit a 5.
    Digits longer = scientificDigits(magnitude, precision, buf, sizeof buf);
    // Trailing zeros are already stripped, so a length of precision + 1 means the extra digit is
    // not zero. A 5 there may itself come from rounding, so it is only a hint of a half.
    if (static_cast<int>(longer.digits.size()) == precision + 1 && longer.digits.back() == '5') {
        // A double's exact decimal expansion has at most 767 significant digits.
        char exact[800];
        // 780 digits after the first hold the whole expansion, so nothing is rounded here. If it
        // still has just precision + 1 digits, the value is an exact half: 1234566.5f cut to 7
        // digits gives 1234567, where rounding to even would give 1234566.
        Digits all = scientificDigits(magnitude, 780, exact, sizeof exact);
        if (static_cast<int>(all.digits.size()) == precision + 1) {
            roundNumber(all, precision);  // halves away from zero
            all.negative = negative;
            return all;
        }
    }
    // The first digit is not counted in the argument, so 15 significant digits are asked for as
    // 14. Away from an exact half, correct rounding is already rounding to the nearest.
    Digits d = scientificDigits(magnitude, precision - 1, buf, sizeof buf);
    d.negative = negative;
    return d;
}

// Takes the magnitude as unsigned so that the lowest 64-bit value fits too. Zero comes back with
// no digits and no sign.
Digits fromInteger(bool negative, std::uint64_t magnitude) {
    Digits d;
    if (magnitude == 0) return d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    // The scale must be read before the zeros are stripped: 1200 becomes "12" with scale 4.
    d.scale = static_cast<int>(d.digits.size());
    stripTrailingZeros(d);
    return d;
}

// Keeps `pos` digits, rounding the rest with halves away from zero. A result of zero loses its sign.
void roundNumber(Digits& d, int pos) {
    const int size = static_cast<int>(d.digits.size());
    // A negative pos never equals i, so a value wholly below the kept places becomes zero: 0.004
    // with one decimal has scale -2 and pos -1.
    int i = 0;
    while (i < pos && i < size) ++i;
    // Only the first dropped digit decides. With pos 0 the digits can still round up into a new
    // one: 0.5 with no decimals becomes 1.
    if (i == pos && i < size && d.digits[i] >= '5') {
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            // Nothing but nines was kept, so the carry makes a new leading digit: "996" cut to two
            // digits becomes "1" with the scale one higher.
            ++d.scale;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0') --i;
    }
    if (i == 0) {
        d.scale = 0;
        d.negative = false;
    }
    // i never exceeds the old length, so this only cuts. The digits after a carried 9 go as well,
    // which keeps the record free of trailing zeros.
    d.digits.resize(static_cast<std::size_t>(i));
}

// Gives '0' outside the stored digits, which covers both the stripped trailing zeros and the zeros
// between the point and the first digit.
char digitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// "F" and "N": the integer digits (grouped by three for "N"), then `decimals` fraction digits.
std::string formatFixed(Digits d, int decimals, bool grouped) {
    // Positions count from the first digit, so scale + decimals is the number to keep: 12.345 with
    // one decimal keeps three. Round before the scale is used below, since a carry can raise it:
    // 9.96 with "F1" becomes "10.0".
    roundNumber(d, d.scale + decimals);
    std::string integer;
    if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i) integer += digitAt(d, i);
    } else {
        integer.push_back('0');
    }
    std::string out = d.negative ? "-" : "";
    if (grouped) {
        const std::size_t n = integer.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A comma goes where the digits still to come are a multiple of three: 1234567 gets
            // one before the 2 and one before the 5.
            if (i > 0 && (n - i) % 3 == 0) out += ',';
            out += integer[i];
        }
    } else {
        out += integer;
    }
    if (decimals > 0) {
        out += '.';
        // Negative indexes read as zeros: 0.05 with "F2" has scale -1, so index -1 gives '0' and
        // index 0 gives '5'.
        for (int j = 0; j < decimals; ++j) out += digitAt(d, d.scale + j);
    }
    return out;
}

// "G": plain digits, or d.ddddE+XX when the exponent is at least the precision or below -5.
std::string formatGeneral(Digits d, int maxDigits, char expChar) {
    roundNumber(d, maxDigits);
    std::string out = d.negative ? "-" : "";
    int digPos = d.scale;
    bool scientific = false;
    // The scale is the exponent plus one. 0.0001 has scale -3 and stays plain; 0.00001 has scale
    // -4 and becomes "1E-05".
    if (digPos > maxDigits || digPos < -3) {
        // One digit goes before the point in scientific form; the true exponent is taken from the
        // scale again below.
        digPos = 1;
        scientific = true;
    }
    std::size_t dig = 0;
    if (digPos > 0) {
        do {
            // Integer places beyond the stored digits are the stripped zeros: 1200 holds only
            // "12".
            out += dig < d.digits.size() ? d.digits[dig++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // No point is written unless a fraction follows. A negative digPos counts the zeros after the
    // point, so 0.05 gets one of them.
    if (dig < d.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (dig < d.digits.size()) out += d.digits[dig++];
    }
    if (scientific) {
        const int exponent = d.digits.empty() ? 0 : d.scale - 1;
        out += expChar;
        out += exponent < 0 ? '-' : '+';
        const std::string e = std::to_string(std::abs(exponent));
        // The exponent has at least two digits, as in "E+05"; three digits are written as they
        // are.
        if (e.size() < 2) out += '0';
        out += e;
    }
    return out;
}

// Standard formats are one letter with at most two digits of precision; anything else is custom.
bool parseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    std::size_t i = 1;
    int n = -1;
    if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = format[i++] - '0';
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            n = n * 10 + (format[i++] - '0');
            // Stopping at two significant digits leaves a third unread, and that makes the format
            // custom: "N100" is custom, while "N005" still reads as precision 5.
            if (n >= 10) break;
        }
    }
    if (i < format.size()) return false;
    letter = c;
    precision = n;
    return true;
}

// The start of custom section `section` (0 positive, 1 negative, 2 zero), or 0 when it is absent or empty.
std::size_t findSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // A ";" inside quotes or after a backslash is text and must not count as a section
                // break.
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                // An empty section counts as absent, so the caller falls back to the first one.
                if (src < format.size() && format[src] != ';') return src;
                return 0;
        }
    }
    return 0;
}

// Works in two passes over one section. The first counts placeholders and finds the point, the
// forced zeros and the scaling, then rounds the number to the places available. The second walks
// the same characters again and writes the text. It returns false only for exponent notation, and
// then leaves `out` alone.
bool formatCustom(Digits number, std::string_view format, std::string& out) {
    constexpr int kNone = 0x7FFFFFFF;
    const std::size_t size = format.size();
    std::size_t section = findSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool thousandSeps;
    // Runs a second time only when rounding gives zero and the format has a zero section of its
    // own, whose placeholders must then be counted afresh. The number has no digits by then, so
    // there is no third round.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = kNone;
        lastDigit = 0;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < size) {
            const char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // firstDigit is the index of the first '0' placeholder and lastDigit is one
                    // past the last; between them zeros are forced.
                    if (firstDigit == kNone) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma before the first placeholder or after the point has no effect.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Commas in a row at one place add up, so "0,," divides by a million.
                            // A comma at another place shows that the earlier one was for
                            // grouping.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    // Multiplies by 100 by moving the scale; the sign itself is written as plain
                    // text in the second pass.
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < size && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < size) ++src;
                    break;
                case 'E':
                case 'e':
                    // Exponent notation in a custom format: not needed by the game, refused.
                    if (src < size && (format[src] == '0' || ((format[src] == '+' || format[src] == '-') &&
                                                              src + 1 < size && format[src + 1] == '0')))
                        return false;
                    break;
            }
        }
        // Without a point in the pattern, it is taken to stand after the last placeholder.
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the decimal point divide by a thousand each.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // digitCount - decimalPos is the number of fraction placeholders, so this keeps the
            // integer digits and that many more.
            roundNumber(number, number.scale + digitCount - decimalPos);
            // 0.004 with "0.0;-0.0;zero" rounds to nothing and so is written "zero".
            if (number.digits.empty()) {
                const std::size_t zero = findSection(format, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // Both now count from the point: "#,##0.00" gives firstDigit 1, one forced integer digit, and
    // lastDigit -2, two forced decimals.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // digPos is the place about to be written, counting down to 0 at the point and below it in the
    // fraction. A positive adjust is the number of integer digits without a placeholder, a
    // negative one the placeholders left of the first digit. 1234.5 with "0.0" starts with digPos
    // 4 and adjust 3.
    int digPos = std::max(number.scale, decimalPos);
    int adjust = number.scale - decimalPos;

    // Positions (digits left of the point) after which a group separator goes.
    std::vector<int> sepPos;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        // Seven integer digits give separators at 3 and 6.
        for (int g = 3; numDigits > g; g += 3) sepPos.push_back(g);
    }
    int sepCtr = static_cast<int>(sepPos.size()) - 1;
    auto groupAfter = [&](std::string& s) {
        // Works from the leftmost separator down. It compares the place of the digit just written,
        // so it must run before digPos is lowered.
        if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[sepCtr] + 1) {
            s += ',';
            --sepCtr;
        }
    };

    std::string text;
    // Only the first section gets an automatic sign; a negative section writes its own marks, so
    // -5 with "0;(0)" is "(5)".
    if (number.negative && section == 0) text += '-';
    std::size_t dig = 0;
    const std::size_t digits = number.digits.size();
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < size) {
        char ch = format[src++];
        if (ch == ';') break;
        // The point is included for patterns with no integer placeholder: 12.5 with ".0" writes
        // "12" here, then ".5".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go before the first one.
            while (adjust > 0) {
                text += dig < digits ? number.digits[dig++] : '0';
                groupAfter(text);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = 0;
                if (adjust < 0) {
                    ++adjust;
                    // Left of the number's first digit only forced places show: 5 is "005" with
                    // "000", but "5" with "##0".
                    c = digPos <= firstDigit ? '0' : 0;
                } else {
                    // Once the digits run out, zeros go on down to the last forced place: 1.5 with
                    // "0.00" is "1.50".
                    c = dig < digits ? number.digits[dig++] : digPos > lastDigit ? '0' : 0;
                }
                if (c != 0) {
                    text += c;
                    groupAfter(text);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a forced decimal or a digit to follow: with "0.#", 5 is "5" and
                // 5.5 is "5.5".
                if (lastDigit < 0 || (decimalPos < digitCount && dig < digits)) {
                    text += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < size && format[src] != ch) text += format[src++];
                if (src < size) ++src;
                break;
            case '\\':
                if (src < size) text += format[src++];
                break;
            default:
                text += ch;
                break;
        }
    }
    out = std::move(text);
    return true;
}

// Sends one standard letter to its writer. It returns false for letters that are not handled, and
// for "D" when the value is not an integer.
bool formatDigits(const Digits& d, bool isInteger, char letter, int precision, int defaultPrecision,
                  std::string& out) {
    switch (letter) {
        case 'N':
        case 'n':
            out = formatFixed(d, precision < 0 ? 2 : precision, true);
            return true;
        case 'F':
        case 'f':
            out = formatFixed(d, precision < 0 ? 2 : precision, false);
            return true;
        case 'G':
        case 'g':
            out = formatGeneral(d, precision < 1 ? defaultPrecision : precision, letter == 'G' ? 'E' : 'e');
            return true;
        case 'D':
        case 'd': {
            if (!isInteger) return false;
            std::string digits = d.digits.empty() ? "0" : d.digits;
            // Puts back the stripped zeros, "12" with scale 4 becoming "1200", and keeps one digit
            // for zero.
            digits.resize(static_cast<std::size_t>(std::max(d.scale, 1)), '0');
            const std::size_t width = static_cast<std::size_t>(std::max(precision, 1));
            // The zeros go in before the sign is added, so the width counts digits alone: -42 with
            // "D5" is "-00042".
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            out = (d.negative ? "-" : "") + digits;
            return true;
        }
        default:
            return false;
    }
}

// `precision` is the digits kept for the type, 15 for double and 7 for float, and it also tells
// the two apart.
bool formatFloating(double value, int precision, std::string_view format, std::string& out) {
    out.clear();
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    char letter = 0;
    int digits = 0;
    // Custom patterns work on the value already cut to the digits of its type.
    if (!parseStandard(format, letter, digits))
        return formatCustom(fromDouble(value, precision), format, out);
    // "G" beyond the type's precision asks for the round-trip digits.
    int significant = precision;
    if ((letter == 'G' || letter == 'g') && digits > precision) significant = precision == 15 ? 17 : 9;
    return formatDigits(fromDouble(value, significant), false, letter, digits, precision, out);
}

}  // namespace

namespace detail {
// The header's templates pass sign and magnitude apart. The default of 20 digits is the longest a
// 64-bit magnitude can be, so "G" without a precision never turns an integer into scientific form.
bool formatInteger(bool negative, std::uint64_t magnitude, std::string_view format, std::string& out) {
    out.clear();
    const Digits d = fromInteger(negative, magnitude);
    char letter = 0;
    int digits = 0;
    if (!parseStandard(format, letter, digits)) return formatCustom(d, format, out);
    return formatDigits(d, true, letter, digits, 20, out);
}
}  // namespace detail

std::string ToText(double value) {
    std::string out;
    // The result can be ignored, since the empty format is read as "G" and that always succeeds.
    formatFloating(value, 15, "", out);
    return out;
}

std::string ToText(float value) {
    std::string out;
    // Widening to double is exact, and the cut to 7 digits hides the float's binary tail: 0.1f is
    // "0.1".
    formatFloating(value, 7, "", out);
    return out;
}

bool TryToText(double value, std::string_view format, std::string& out) {
    return formatFloating(value, 15, format, out);
}

bool TryToText(float value, std::string_view format, std::string& out) {
    return formatFloating(value, 7, format, out);
}

std::string ToText(double value, std::string_view format) {
    std::string out;
    if (!TryToText(value, format, out)) out.clear();
    return out;
}

std::string ToText(float value, std::string_view format) {
    std::string out;
    if (!TryToText(value, format, out)) out.clear();
    return out;
}

}  // namespace engine
