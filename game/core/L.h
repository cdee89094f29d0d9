#pragma once
#include <string>
#include <string_view>

// The text lookup: a key is the text as it shows in English, or a named key the English texts spell out.
class L {
public:
    // The current language's text for `str`, or `str` itself when there is none.
    static std::string s(std::string_view str);
};
