/*
 * Turns a float into the double its short text names, and reads a value back by kind without
 * throwing: a getter of another kind gives that kind's neutral value.
 */
#include "engine/sdk/AnalyticsValue.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace engine {

AnalyticsValue::AnalyticsValue(float v) : v_(static_cast<double>(v)) {
    // Widening 0.1f directly gives 0.10000000149; going through the text "0.1" gives 0.1. If the
    // text does not parse, the widened value stays.
    double shortest = 0;
    if (TryParse(ToText(v), shortest)) v_ = shortest;
}

std::int64_t AnalyticsValue::asInteger() const {
    auto* p = std::get_if<std::int64_t>(&v_);
    return p ? *p : 0;
}

double AnalyticsValue::asFloat() const {
    auto* p = std::get_if<double>(&v_);
    return p ? *p : 0;
}

const std::string& AnalyticsValue::asText() const {
    // Static, because the reference returned must outlive the call.
    static const std::string empty;
    auto* p = std::get_if<std::string>(&v_);
    return p ? *p : empty;
}

bool AnalyticsValue::asFlag() const {
    auto* p = std::get_if<bool>(&v_);
    return p && *p;
}

std::string AnalyticsValue::toText() const {
    switch (kind()) {
        case Kind::Integer: return std::to_string(asInteger());
        case Kind::Float: return ToText(asFloat());
        case Kind::Text: return asText();
        case Kind::Flag: return asFlag() ? "True" : "False";
    }
    return "";
}

}  // namespace engine
