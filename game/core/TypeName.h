#pragma once
#include <string>
#include <typeinfo>

// Type names as the game shows them in object names and messages: namespaces joined by "."
// ("ZQ.Scripts.Core.Foo"); the short name drops the namespaces ("Foo").
std::string typeFullName(const std::type_info& type);
std::string typeShortName(const std::type_info& type);

template <class T>
std::string typeFullName() {
    return typeFullName(typeid(T));
}
template <class T>
std::string typeShortName() {
    return typeShortName(typeid(T));
}
