#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One analytics parameter: an integer, a float, a text or a flag. Every form of each converts to it
// and keeps its kind: a string literal is a text (never a flag), a char is an integer.
class AnalyticsValue {
public:
    enum class Kind { Integer, Float, Text, Flag };

    AnalyticsValue() : v_(std::int64_t{0}) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsValue(T v) : v_(static_cast<std::int64_t>(v)) {}  // NOLINT
    AnalyticsValue(double v) : v_(v) {}                                                            // NOLINT
    // Kept as its default text reads (0.1f is 0.1, not 0.100000001...).
    AnalyticsValue(float v);                                               // NOLINT
    AnalyticsValue(bool v) : v_(v) {}                                      // NOLINT
    AnalyticsValue(std::string v) : v_(std::move(v)) {}                   // NOLINT
    AnalyticsValue(std::string_view v) : v_(std::string(v)) {}            // NOLINT
    AnalyticsValue(const char* v) : v_(std::string(v ? v : "")) {}        // NOLINT

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    // The value in its own kind; the others read as 0, 0, "" and false.
    std::int64_t asInteger() const;
    double asFloat() const;
    const std::string& asText() const;
    bool asFlag() const;
    // The invariant default text ("12", "0.5", "abc", "True").
    std::string toText() const;

    friend bool operator==(const AnalyticsValue& a, const AnalyticsValue& b) { return a.v_ == b.v_; }

private:
    std::variant<std::int64_t, double, std::string, bool> v_;
};

}  // namespace engine
