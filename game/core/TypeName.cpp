/*
 * Turns compiler type names into readable ones. Both public functions clean the name through
 * demangled and change "::" to "." last, since the short name is found by looking for "::".
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {
std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the raw type
    // name is used.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string name = status == 0 && text ? std::string(text.get()) : std::string(type.name());
    // Classes of a file's own anonymous namespace read as if they had none.
    constexpr std::string_view anon = "(anonymous namespace)::";
    for (auto at = name.find(anon); at != std::string::npos; at = name.find(anon, at))
        name.erase(at, anon.size());
    // the demangler keeps closing brackets apart
    for (auto at = name.find("> >"); at != std::string::npos; at = name.find("> >", at))
        name.erase(at + 1, 1);
    return name;
}

std::string dotted(std::string name) {
    for (auto at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}
}  // namespace

std::string typeFullName(const std::type_info& type) { return dotted(demangled(type)); }

std::string typeShortName(const std::type_info& type) {
    std::string name = demangled(type);
    // the last "::" outside template arguments starts the short name
    std::size_t start = 0;
    // Depth keeps separators inside template arguments from counting: "A::Box<B::Item>" is cut
    // after "A::" and gives "Box<B.Item>".
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return dotted(name.substr(start));
}
