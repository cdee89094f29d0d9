#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

namespace engine {

// Rendered texts kept as white textures between frames (a draw tints them), so a screen that does not
// change renders its texts once. A text not drawn for a few seconds is let go.
class TextCache {
public:
    enum class Align { Left, Center, Right };
    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the text renders to nothing
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text in that font, wrapped at wrapWidth pixels (0: only at line breaks).
    const Entry& get(TTF_Font* font, const std::string& text, int wrapWidth, Align align);
    // Ends a frame: drops what was not used lately.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    static constexpr long kKeepFrames = 300;
    static constexpr std::size_t kMaxEntries = 4000;

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
};

}  // namespace engine
