#pragma once
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// A byte that continues a character begun before it.
inline bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of a UTF-8 text: what a player counts, whatever their bytes.
inline std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if (!continuation(c)) ++n;
    return n;
}

// The bytes of the text's first `chars` characters, so that a cut there never splits a character.
inline std::size_t prefixBytes(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (; i < text.size(); ++i)
        if (!continuation(text[i]) && chars-- == 0) break;
    return i;
}

}  // namespace engine::utf8
