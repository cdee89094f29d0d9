#pragma once
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/TextAnchor.h"

namespace engine {

// A text in its rect. Rich-text tags such as <color=#bb4400>...</color> may stand in it; the front end
// draws the words and skips the tags.
class Text : public Graphic {
public:
    Text() { color = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1); }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // A text that must stay inside its rect: drawn smaller when it would not fit at fontSize, on one line
    // where the rect has room for one (a counter's number), else wrapped (a card's title).
    bool bestFit = false;

    // The text without its rich-text tags.
    std::string visibleText() const;
    // What is drawn of it: the visible text without the runs in a fully transparent colour
    // ("<color=#0000>...</color>", the words a typing effect has yet to reveal).
    std::string shownText() const;
    // An estimate of the room the text takes on one line per line break, for layout groups that control
    // sizes (no font is loaded headless): half the font size a Latin letter, the full size a wide one.
    Vector2 preferredSize() const override;
};

}  // namespace engine
