/*
 * Stores one value under a kind tag and turns it into text on request, handing numbers to the
 * number formatter and writing the rest directly.
 */
#include "engine/text/FormatArg.h"

#include "engine/text/NumberFormat.h"

namespace engine {

FormatArg::FormatArg(const char* value) {
    // A std::string must not be built from null, so null keeps the default kind, Missing.
    if (value != nullptr) {
        kind_ = Kind::Text;
        text_ = value;
    }
}

bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    std::string text;
    bool ok = true;
    switch (kind_) {
        case Kind::Missing:
            break;
        case Kind::Int:
            ok = TryToText(int_, format, text);
            break;
        case Kind::UInt:
            ok = TryToText(uint_, format, text);
            break;
        case Kind::Float:
            // The cast back selects the float version; as a double, 0.1f is 0.10000000149.
            ok = TryToText(static_cast<float>(double_), format, text);
            break;
        case Kind::Double:
            ok = TryToText(double_, format, text);
            break;
        case Kind::Text:
            text = text_;
            break;
        case Kind::Bool:
            text = int_ != 0 ? "True" : "False";
            break;
    }
    if (!ok) return false;
    out += text;
    return true;
}

}  // namespace engine
