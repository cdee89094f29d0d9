#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The fonts the window writes with, found by path at run time among Debian's font packages: a Latin
// face (fonts-dejavu-core) and a face for Chinese and other wide scripts (fonts-wqy-microhei, or another
// CJK package), each the first file of its chain that opens. MERGEGAME_FONT names a file to try first.
// A text goes in the Latin face when it has every glyph, else in the wide one. Without any font the
// window still runs and draws texts as bars, and says so once in the log.
//
// Pictures come from a colour emoji face (fonts-noto-color-emoji), opened at the size of its bitmaps;
// without it sprites are drawn as swatches.
class FontLibrary {
public:
    static constexpr int kEmojiSize = 109;  // the one size the colour bitmaps come in

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool any() const { return !latin_.empty() || !wide_.empty(); }
    const std::string& latinPath() const { return latin_; }
    const std::string& widePath() const { return wide_; }

    // The face for this text at a pixel size (cached); null without fonts.
    TTF_Font* fontFor(std::string_view text, int pixelSize);
    // The colour emoji face at kEmojiSize; null without one (said once in the log).
    TTF_Font* emoji();
    // Whether the emoji face has a picture for the first character of the text.
    bool hasEmoji(std::string_view text);

    static const std::vector<std::string>& LatinChain();
    static const std::vector<std::string>& WideChain();
    static const std::vector<std::string>& EmojiChain();

private:
    TTF_Font* open(const std::string& path, int pixelSize);
    bool covers(TTF_Font* font, std::string_view text) const;

    bool ttfStarted_ = false;
    std::string latin_, wide_;
    bool emojiTried_ = false;
    TTF_Font* emoji_ = nullptr;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace engine
