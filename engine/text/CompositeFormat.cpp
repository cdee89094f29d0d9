/*
 * Expands numbered items in a format text in a single pass from left to right. formatInto()
 * alternates between copying literal text up to the next item and parsing that item's index, width
 * and format, then lets the chosen argument write itself and pads the result. It appends to the
 * output as it goes and stops at the first error, so TryFormat() wraps it to clear the partial
 * text.
 */
#include "engine/text/CompositeFormat.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr int kMaxNumber = 1'000'000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Follows the runtime's own reading of the format, so the same texts are accepted and refused.
bool formatInto(std::string_view format, std::span<const FormatArg> args, std::string& out) {
    const std::size_t len = format.size();
    std::size_t pos = 0;
    while (true) {
        char ch = 0;
        while (pos < len) {
            ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}')
                    ++pos;
                else
                    return false;
            }
            if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the brace, so that after the loop pos == len can only mean
                    // the text has ended.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == len) return true;

        ++pos;  // past '{'
        if (pos == len || !isDigit(ch = format[pos])) return false;
        int index = 0;
        do {
            index = index * 10 + (ch - '0');
            if (++pos == len) return false;
            // The limit keeps the int from overflowing: a value below 1000000 grows to at most
            // 9999999 before the loop stops. If a digit is left over after a width, the test for
            // '}' refuses it.
            ch = format[pos];
        } while (isDigit(ch) && index < kMaxNumber);
        if (index >= static_cast<int>(args.size())) return false;

        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        bool leftJustify = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) return false;
            ch = format[pos];
            if (ch == '-') {
                leftJustify = true;
                if (++pos == len) return false;
                ch = format[pos];
            }
            if (!isDigit(ch)) return false;
            do {
                width = width * 10 + (ch - '0');
                if (++pos == len) return false;
                ch = format[pos];
            } while (isDigit(ch) && width < kMaxNumber);
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;

        std::string itemFormat;
        if (ch == ':') {
            ++pos;
            while (true) {
                if (pos == len) return false;
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{')
                        ++pos;
                    else
                        return false;
                } else if (ch == '}') {
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                    } else {
                        --pos;
                        break;
                    }
                }
                itemFormat += ch;
            }
        }
        // Also catches an item that ends in blanks, because ch is then still ' '.
        if (ch != '}') return false;
        ++pos;

        std::string text;
        if (!args[static_cast<std::size_t>(index)].AppendTo(text, itemFormat)) return false;
        const std::size_t shown = utf8::length(text);
        // The comparison comes first because the unsigned subtraction would wrap. For "abc",
        // "{0,6}" puts three blanks before it, "{0,-6}" three after it, and "{0,2}" leaves it
        // uncut.
        const std::size_t pad =
            static_cast<std::size_t>(width) > shown ? static_cast<std::size_t>(width) - shown : 0;
        if (!leftJustify) out.append(pad, ' ');
        out += text;
        if (leftJustify) out.append(pad, ' ');
    }
}

}  // namespace

// `out` is cleared before `format` is read, so `format` must not point into it.
bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& out) {
    out.clear();
    if (formatInto(format, args, out)) return true;
    out.clear();
    return false;
}

}  // namespace engine
