#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"

// Composite formatting as the runtime's string.Format: "{index[,alignment][:format]}" items,
// "{{" and "}}" for braces. Alignment pads with blanks to that many characters (code points of
// the UTF-8 text), on the left for a positive width and on the right for a negative one.
namespace engine {

// False, with `out` empty, for a malformed format (a lone brace, an item without its closing
// brace, a bad alignment), an index without an argument, or a number format the argument's type
// does not support. The caller decides how to warn.
bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& out);

// The formatted text, or "" when TryFormat fails.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    std::string out;
    TryFormat(format, list, out);
    return out;
}

}  // namespace engine
