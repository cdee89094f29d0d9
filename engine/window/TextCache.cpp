/*
 * Renders each distinct text once to a white texture and hands the same entry back while it stays
 * in use. A lookup stamps the entry with the current frame number, and endFrame advances that
 * number and destroys textures whose stamp is too old. The cache owns the textures, so it must be
 * destroyed before the renderer that made them.
 */
#include "engine/window/TextCache.h"

#include <cstdint>
#include <vector>

namespace engine {

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextCache::Entry& TextCache::get(TTF_Font* font, const std::string& text, int wrapWidth, Align align) {
    std::string key;
    key.reserve(text.size() + 32);
    key += std::to_string(reinterpret_cast<std::uintptr_t>(font));
    key += '|';
    key += std::to_string(wrapWidth);
    key += '|';
    key += static_cast<char>('0' + static_cast<int>(align));
    key += '|';
    key += text;
    // A returned reference survives later insertions, but not the endFrame that drops its entry.
    auto [it, added] = entries_.try_emplace(std::move(key));
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (!added) return e;

    TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    // The empty entry stays cached, so a text that fails to render is not tried again on each
    // draw.
    if (!s) return e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

void TextCache::endFrame() {
    ++frame_;
    if (entries_.size() < 64 && frame_ % 60 != 0) return;
    // past the cap (a counter that changes every frame), keep only what the last frame drew
    long keep = entries_.size() > kMaxEntries ? 1 : kKeepFrames;
    // Keys are collected first because erasing inside the range loop would invalidate its
    // iterator.
    std::vector<std::string> stale;
    for (auto& [key, e] : entries_)
        if (frame_ - e.lastUsed > keep) stale.push_back(key);
    for (auto& key : stale) {
        auto it = entries_.find(key);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

}  // namespace engine
