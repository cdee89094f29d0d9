/*
 * Strips rich-text tags in a single pass and estimates text size from what is left. The size is
 * taken from the visible text, not the shown text, so words still hidden by a transparent colour
 * already take up room and the layout holds still as they are revealed.
 */
#include "engine/canvas/Text.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// "#RGBA" or "#RRGGBBAA" with its alpha at zero.
bool transparent(std::string_view value) {
    // The colour may stand in double quotes, which are taken off before the length is checked.
    if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.size() == 5 && value[0] == '#') return value[4] == '0';
    if (value.size() == 9 && value[0] == '#') return value.substr(7) == "00";
    return false;
}

std::string withoutTags(const std::string& text, bool dropTransparent) {
    std::string out;
    out.reserve(text.size());
    // Counting nested tags finds the closing tag that ends the hidden run:
    // "a<color=#0000>b<color=#ff0000>c</color>d</color>e" goes to depth 1, 2, 1 and 0, leaving
    // "ae".
    int hiddenDepth = 0;  // colour tags open since a transparent one, that one included
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            auto close = text.find('>', i);
            // only the tags the game writes count; a lone '<' is text
            std::string_view tag = close == std::string::npos
                                       ? std::string_view{}
                                       : std::string_view(text).substr(i + 1, close - i - 1);
            auto isTag = [&](std::string_view name) {
                std::string_view t = tag;
                if (!t.empty() && t[0] == '/') t.remove_prefix(1);
                // The name must end the tag or be followed by '=', so "b" does not match a tag
                // such as "bold".
                return t.substr(0, name.size()) == name && (t.size() == name.size() || t[name.size()] == '=');
            };
            if (close != std::string::npos &&
                (isTag("color") || isTag("b") || isTag("i") || isTag("size") || isTag("material"))) {
                if (dropTransparent && isTag("color")) {
                    if (tag[0] == '/') {
                        // At depth zero the closing tag belongs to a colour that was not hidden,
                        // so there is nothing to undo.
                        if (hiddenDepth > 0) --hiddenDepth;
                    } else if (hiddenDepth > 0 || (tag.size() > 6 && transparent(tag.substr(6)))) {
                        ++hiddenDepth;
                    }
                }
                // The loop's own step then moves past the '>'.
                i = close;
                continue;
            }
        }
        if (hiddenDepth > 0) continue;
        out += text[i];
    }
    return out;
}

}  // namespace

std::string Text::visibleText() const { return richText ? withoutTags(text, false) : text; }

std::string Text::shownText() const { return richText ? withoutTags(text, true) : text; }

Vector2 Text::preferredSize() const {
    std::string shown = visibleText();
    float widest = 0, width = 0;
    int lines = 1;
    for (std::size_t i = 0; i < shown.size();) {
        unsigned char c = static_cast<unsigned char>(shown[i]);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            ++i;
            continue;
        }
        // The first byte of a UTF-8 character tells its length; characters of three or four bytes
        // count as wide.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += fontSize * (len >= 3 ? 1.0f : 0.5f);
        i += static_cast<std::size_t>(len);
    }
    // The last line has no break after it to record its width. At font size 20, "Hi" is 20 wide
    // and 23 high, and an empty text still counts as one line.
    widest = std::max(widest, width);
    return {widest, lines * fontSize * 1.15f};
}

}  // namespace engine
