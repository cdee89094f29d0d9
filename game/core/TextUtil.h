#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/App.h"
#include "engine/text/FormatArg.h"

// Composite formatting ("{0}", "{1:N0}") through one shared builder. A missing format or argument
// gives "" and a warning rather than a failure. Main thread only: the builder is shared.
class TextUtil {
public:
    // A null format is a missing one.
    static std::string Format(const char* format, const engine::FormatArg& arg0);
    static std::string Format(const char* format, const engine::FormatArg& arg0,
                              const engine::FormatArg& arg1);
    static std::string Format(const char* format, const engine::FormatArg& arg0,
                              const engine::FormatArg& arg1, const engine::FormatArg& arg2);
    // A null array is a missing one; a missing entry in it reads as "".
    static std::string Format(const char* format, const std::vector<engine::FormatArg>* args);

    static std::string Format(std::string_view format, const engine::FormatArg& arg0);
    static std::string Format(std::string_view format, const engine::FormatArg& arg0,
                              const engine::FormatArg& arg1);
    static std::string Format(std::string_view format, const engine::FormatArg& arg0,
                              const engine::FormatArg& arg1, const engine::FormatArg& arg2);
    static std::string Format(std::string_view format, const std::vector<engine::FormatArg>* args);

    // "Full.Type.Name" or "Full.Type.Name.name"; a null type gives "" and a warning.
    static std::string GetFullName(const std::type_info* type, std::string_view name);
    template <class T>
    static std::string GetFullName(std::string_view name) {
        return GetFullName(&typeid(T), name);
    }

    static constexpr std::size_t kBuilderCapacity = 1024;

private:
    static std::string formatChecked(bool hasFormat, std::string_view format, const engine::FormatArg* args,
                                     std::size_t count, bool checkArgs);
    struct State {
        State() { _cachedStringBuilder.reserve(kBuilderCapacity); }
        std::string _cachedStringBuilder;
    };
    static State& s() { return engine::App::statics<State>(); }
};
