#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"

namespace engine {

// How one sprite looks. The game ships no art: a sprite is drawn from a full-colour picture font, one
// emoji filling the picture and, when a second is given, that one smaller over its lower-right corner
// (a chest with a bolt: a chest of energy). The background fills the sprite's rect behind the picture
// (a picture may be a background alone: a panel's colour); the tint multiplies the picture, as the
// sprite's own colour does.
struct SpritePicture {
    std::string emoji;
    std::string badge;
    std::optional<Color> background;
    Color tint = Color::white();
};

// The picture table of the content (Resources "Pictures"): sprite name -> picture. In the file:
//
//   {
//     "Tool_1": "🔩",                                    one emoji
//     "EnergyChest_1": {"emoji": ["🧰", "⚡"]},          a picture and its badge
//     "old_Lamp": {"emoji": "🛋️", "tint": "#d8ccc0"},    tinted ("#rrggbb" or "#rrggbbaa")
//     "BookButton": {"emoji": "📖", "background": "#5b85c7"},
//     "event_inactive": {"background": "#b0a8b0"}
//   }
//
// Comments are allowed. An entry that does not read is left out with an error naming it; the rest of
// the table still loads.
class PictureTable {
public:
    static constexpr std::string_view kResourcePath = "Pictures";

    // The running App's table, read once per run; null without an App or when the file does not read.
    static std::shared_ptr<PictureTable> Shipped();
    // Draws this run with another table in place of the content's (null: every sprite a swatch).
    static void Install(std::shared_ptr<PictureTable> table);

    // A table from the text of the file; an error line for each entry left out, and an empty table
    // when the text is not one JSON object.
    static PictureTable Parse(std::string_view text, std::string_view fileName = "Pictures.json");

    // The sprite's picture: by its name, else by its last part without folders and extension
    // ("Items/Coin_3.png" finds "Coin_3"); null when the table has none.
    const SpritePicture* find(std::string_view sprite) const;
    std::size_t size() const { return entries_.size(); }
    std::vector<std::string> names() const;

    void add(std::string sprite, SpritePicture picture) { entries_[std::move(sprite)] = std::move(picture); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SpritePicture, Hash, std::equal_to<>> entries_;
};

template <>
struct ResourceTraits<PictureTable> {
    static std::vector<std::string_view> extensions() { return {"json"}; }
    static std::shared_ptr<PictureTable> read(const ResourceFile& file);
};

}  // namespace engine
