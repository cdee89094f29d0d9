/*
 * Picks font files at construction by trying candidates until one opens, then hands out faces
 * cached by path and pixel size. The environment's file comes first, then the fixed chains, then a
 * scan of the font directory. Later calls only choose between the chosen paths by glyph coverage.
 * The emoji face is apart from this: it is searched for on first request and kept at one size.
 * Faces handed out belong to the library and die with it.
 */
#include "engine/window/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Being present is not enough: the file is opened at a throwaway size and closed again, so a
// damaged or unsupported font lets the search move on to the next candidate.
bool opens(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    TTF_Font* f = TTF_OpenFont(path.c_str(), 12);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

std::string firstThatOpens(const std::vector<std::string>& chain) {
    for (auto& p : chain)
        if (opens(p)) return p;
    return {};
}

// Any font file at all, for a machine with none of the packages we name.
std::string anyInstalledFont() {
    // With an error code instead of exceptions, a missing directory simply yields no files, and an
    // error midway ends the scan with what was found so far.
    std::error_code ec;
    std::vector<std::string> found;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        auto ext = it->path().extension().string();
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());  // the same pick on every run
    return firstThatOpens(found);
}

// Decodes one UTF-8 code point at i, moving i past it; a broken sequence reads as U+FFFD.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must ensure i is inside the string. This byte is consumed even when it is
    // malformed, so a loop over the text keeps moving forward.
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can only continue a character, so
    // one found here is an error.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's own bits. For E4 BD A0, extra is 2 and the mask 0x0F, giving
    // 4, then 0x13D, then 0x4F60.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as the
        // start of a new character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

const std::vector<std::string>& FontLibrary::LatinChain() {
    static const std::vector<std::string> chain = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
    };
    return chain;
}

const std::vector<std::string>& FontLibrary::WideChain() {
    static const std::vector<std::string> chain = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
    return chain;
}

const std::vector<std::string>& FontLibrary::EmojiChain() {
    static const std::vector<std::string> chain = {
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
        "/usr/share/fonts/noto/NotoColorEmoji.ttf",
    };
    return chain;
}

FontLibrary::FontLibrary() {
    ttfStarted_ = TTF_Init() == 0;  // counted: each library quits its own start
    if (!ttfStarted_) {
        Log::Warning(std::string("window: the font library did not start (") + TTF_GetError() +
                     "); texts show as bars");
        // Both paths stay empty after this return, so any() is false and fontFor gives null.
        return;
    }
    if (const char* env = std::getenv("MERGEGAME_FONT"); env && *env) {
        // One file fills both roles here, which skips both chains below.
        if (opens(env))
            latin_ = wide_ = env;
        else
            Log::Warning(std::string("window: MERGEGAME_FONT ") + env + " does not open; using the defaults");
    }
    if (latin_.empty()) latin_ = firstThatOpens(LatinChain());
    if (wide_.empty()) wide_ = firstThatOpens(WideChain());
    // The directory scan runs only when both chains came up empty; a wide face alone is enough to
    // avoid it.
    if (latin_.empty() && wide_.empty()) latin_ = anyInstalledFont();
    if (!any()) {
        Log::Warning(
            "window: no font found (install fonts-dejavu-core and fonts-wqy-microhei, or set "
            "MERGEGAME_FONT); texts show as bars");
        return;
    }
    Log::Info("window: fonts " + (latin_.empty() ? std::string("(no Latin font)") : latin_) + ", " +
              (wide_.empty() ? std::string("(no CJK font: Chinese texts may show as boxes)") : wide_));
}

FontLibrary::~FontLibrary() {
    // Faces have to be closed before TTF_Quit, which is why it comes last.
    if (emoji_) TTF_CloseFont(emoji_);
    emoji_ = nullptr;
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontLibrary::open(const std::string& path, int pixelSize) {
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    open_[key] = f;  // a failure is remembered too, so it is not retried every frame
    return f;
}

bool FontLibrary::covers(TTF_Font* font, std::string_view text) const {
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = nextCodePoint(text, i);
        // Line breaks and tabs are layout, not glyphs; testing them could push a plain Latin text
        // into the wide face.
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

TTF_Font* FontLibrary::emoji() {
    if (emojiTried_ || !ttfStarted_) return emoji_;
    // Set before the search, so a failed one is neither repeated nor logged again.
    emojiTried_ = true;
    std::error_code ec;
    for (const auto& path : EmojiChain()) {
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        emoji_ = TTF_OpenFont(path.c_str(), kEmojiSize);
        if (emoji_) {
            Log::Info("window: pictures from " + path);
            return emoji_;
        }
    }
    Log::Warning("window: no colour emoji font (install fonts-noto-color-emoji); sprites show as swatches");
    return nullptr;
}

bool FontLibrary::hasEmoji(std::string_view text) {
    TTF_Font* font = emoji();
    if (!font || text.empty()) return false;
    std::size_t i = 0;
    return TTF_GlyphIsProvided32(font, nextCodePoint(text, i)) != 0;
}

TTF_Font* FontLibrary::fontFor(std::string_view text, int pixelSize) {
    // A size of 0 becomes 1 and 2000 becomes 512, which also bounds how many sizes the cache can
    // hold for each path.
    pixelSize = std::clamp(pixelSize, 1, 512);
    TTF_Font* latin = open(latin_, pixelSize);
    // Without a wide face there is nothing to switch to, so the coverage test is skipped.
    if (latin && (wide_.empty() || covers(latin, text))) return latin;
    // The wide face is taken without a coverage test. If it does not open at this size, the Latin
    // face serves despite its missing glyphs, or null if that failed as well.
    if (TTF_Font* wide = open(wide_, pixelSize)) return wide;
    return latin;
}

}  // namespace engine
