/*
 * The Format overloads hand their work to formatChecked, which fills one builder shared across the
 * run and returns a copy of it. They differ in what they treat as missing: the const char* ones
 * turn a null format into a flag, the fixed-argument ones have each argument checked, and the
 * array ones reject only a null array. Each rejected call logs a warning and gives "", so the
 * result alone does not tell a failure from an empty text.
 */
#include "game/core/TextUtil.h"

#include <array>
#include <span>

#include "engine/text/CompositeFormat.h"
#include "game/core/Debuger.h"
#include "game/core/TypeName.h"

std::string TextUtil::formatChecked(bool hasFormat, std::string_view format, const engine::FormatArg* args,
                                    std::size_t count, bool checkArgs) {
    if (!hasFormat) {
        Debuger::LogWarning("Format is invalid.");
        return "";
    }
    // One missing argument rejects the whole call, even if the format never uses it.
    if (checkArgs)
        for (std::size_t i = 0; i < count; ++i)
            if (args[i].IsMissing()) {
                Debuger::LogWarning("Args exits invalid.");
                return "";
            }
    // Cleared first because it still holds the previous call's text.
    auto& builder = s()._cachedStringBuilder;
    builder.clear();
    if (!engine::TryFormat(format, std::span<const engine::FormatArg>(args, count), builder)) {
        // a broken format or an item past the arguments: say which, and show nothing
        Debuger::LogWarning("Format does not fit its arguments: " + std::string(format));
        // A failed format may have left part of its output in the builder.
        builder.clear();
        return "";
    }
    return builder;
}

std::string TextUtil::Format(const char* format, const engine::FormatArg& arg0) {
    // The flag carries the null, because a string_view must not be built from a null pointer; ""
    // only fills the place.
    return formatChecked(format != nullptr, format ? format : "", &arg0, 1, true);
}
std::string TextUtil::Format(const char* format, const engine::FormatArg& arg0,
                             const engine::FormatArg& arg1) {
    // The formatter takes a span, so separate arguments are first copied into one contiguous
    // array.
    const std::array<engine::FormatArg, 2> args{arg0, arg1};
    return formatChecked(format != nullptr, format ? format : "", args.data(), args.size(), true);
}
std::string TextUtil::Format(const char* format, const engine::FormatArg& arg0, const engine::FormatArg& arg1,
                             const engine::FormatArg& arg2) {
    const std::array<engine::FormatArg, 3> args{arg0, arg1, arg2};
    return formatChecked(format != nullptr, format ? format : "", args.data(), args.size(), true);
}
std::string TextUtil::Format(const char* format, const std::vector<engine::FormatArg>* args) {
    // A null format is left to formatChecked, so when both are null the warning names the format,
    // not the arguments.
    if (format && !args) {
        Debuger::LogWarning("Args is invalid.");
        return "";
    }
    return formatChecked(format != nullptr, format ? format : "", args ? args->data() : nullptr,
                         args ? args->size() : 0, false);
}

std::string TextUtil::Format(std::string_view format, const engine::FormatArg& arg0) {
    return formatChecked(true, format, &arg0, 1, true);
}
std::string TextUtil::Format(std::string_view format, const engine::FormatArg& arg0,
                             const engine::FormatArg& arg1) {
    const std::array<engine::FormatArg, 2> args{arg0, arg1};
    return formatChecked(true, format, args.data(), args.size(), true);
}
std::string TextUtil::Format(std::string_view format, const engine::FormatArg& arg0,
                             const engine::FormatArg& arg1, const engine::FormatArg& arg2) {
    const std::array<engine::FormatArg, 3> args{arg0, arg1, arg2};
    return formatChecked(true, format, args.data(), args.size(), true);
}
std::string TextUtil::Format(std::string_view format, const std::vector<engine::FormatArg>* args) {
    if (!args) {
        Debuger::LogWarning("Args is invalid.");
        return "";
    }
    return formatChecked(true, format, args->data(), args->size(), false);
}

std::string TextUtil::GetFullName(const std::type_info* type, std::string_view name) {
    if (!type) {
        Debuger::LogWarning("Type is invalid.");
        return "";
    }
    std::string full = typeFullName(*type);
    // Without a name the type stands alone, with no trailing dot. Type "A.B" with name "c" gives
    // "A.B.c".
    if (name.empty()) return full;
    return Format("{0}.{1}", full, name);
}
