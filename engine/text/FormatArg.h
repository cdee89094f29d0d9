#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format ("{0:N0}"): an integer, float, double, text, char or bool, or
// nothing (a missing object, written as ""). Text and bool ignore the item's format, as the
// runtime's strings and bools do; bools read "True" and "False".
class FormatArg {
public:
    FormatArg() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value) {  // implicit on purpose, so that arguments read naturally
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            int_ = static_cast<std::int64_t>(value);
        } else {
            kind_ = Kind::UInt;
            uint_ = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : kind_(Kind::Bool), int_(value ? 1 : 0) {}
    FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}  // a character, not its code
    FormatArg(float value) : kind_(Kind::Float), double_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(const char* value);  // null is a missing object
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}

    bool IsMissing() const { return kind_ == Kind::Missing; }

    // Appends the text of the argument in `format` ("" is the default text); false when the
    // format does not apply to the value (a number format the number types do not support).
    bool AppendTo(std::string& out, std::string_view format) const;

private:
    // Plain members rather than a variant: g++ 12 warns falsely on variants holding strings.
    enum class Kind : unsigned char { Missing, Int, UInt, Float, Double, Text, Bool };
    Kind kind_ = Kind::Missing;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double double_ = 0;  // a float is held exactly and written back with float precision
    std::string text_;
};

}  // namespace engine
