/*
 * Reads JSON that maps sprite names to pictures and answers look-ups by name. Parse() hands each
 * member to readEntry(), which gives back the reason for refusing it, so a bad entry costs only
 * itself. Shipped() loads the table through Resources, which comes back to Parse() by way of the
 * ResourceTraits reader, and keeps it in the App's statics. Install() writes to the same place, so
 * it decides what later calls of Shipped() return.
 */
#include "engine/window/PictureTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using nlohmann::json;

// A null table is a valid result, after a failed load or an Install() of null, so whether a load
// was tried needs its own flag.
struct Loaded {
    bool tried = false;
    std::shared_ptr<PictureTable> table;
};

// One entry; an empty text when it reads, else why not.
std::string readEntry(const json& j, SpritePicture& out) {
    // The short form: a bare string means the same as an object with "emoji" alone.
    if (j.is_string()) {
        out.emoji = j.get<std::string>();
        return out.emoji.empty() ? "no emoji" : "";
    }
    if (!j.is_object()) return "neither an emoji nor an object";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "emoji") {
            if (v.is_string()) {
                // An empty string passes here; the check at the end accepts it if there is a
                // background.
                out.emoji = v.get<std::string>();
            } else if (v.is_array() && !v.empty() && v.size() <= 2 &&
                       std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) {
                out.emoji = v[0].get<std::string>();
                if (v.size() == 2) out.badge = v[1].get<std::string>();
            } else {
                return "\"emoji\" must be one emoji or a list of one or two";
            }
        } else if (key == "background" || key == "tint") {
            // A value that is not a string becomes nullopt, so it gets the same message as a
            // colour that does not read.
            auto colour = v.is_string() ? ColorUtility::FromHtml(v.get<std::string>()) : std::nullopt;
            if (!colour) return "\"" + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
            if (key == "background")
                out.background = colour;
            else
                out.tint = *colour;
        } else {
            // A misspelt member refuses the whole entry, so the mistake is reported instead of
            // quietly losing a setting.
            return "unknown member \"" + key + "\"";
        }
    }
    return out.emoji.empty() && !out.background ? "neither an emoji nor a background" : "";
}
}  // namespace

std::shared_ptr<PictureTable> PictureTable::Shipped() {
    if (!App::exists()) return nullptr;
    auto& loaded = App::statics<Loaded>();
    if (!loaded.tried) {
        loaded.tried = true;  // a table that does not read is reported once, not every frame
        loaded.table = Resources::Load<PictureTable>(kResourcePath);
    }
    return loaded.table;
}

void PictureTable::Install(std::shared_ptr<PictureTable> table) {
    auto& loaded = App::statics<Loaded>();
    // Marks the load as done, so that Shipped() returns this table, even a null one, and does not
    // replace it with the content's.
    loaded.tried = true;
    loaded.table = std::move(table);
}

PictureTable PictureTable::Parse(std::string_view text, std::string_view fileName) {
    PictureTable table;
    // Without exceptions, broken text yields a discarded value; that is not an object either, so
    // one check covers both cases.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!doc.is_object()) {
        Log::Error("pictures: " + std::string(fileName) +
                   " is not one JSON object; sprites are drawn as swatches");
        return table;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        SpritePicture picture;
        std::string why = readEntry(it.value(), picture);
        if (!why.empty()) {
            Log::Error("pictures: " + std::string(fileName) + ": \"" + it.key() + "\" is left out: " + why);
            continue;
        }
        table.entries_[it.key()] = std::move(picture);
    }
    return table;
}

// The full name is tried first, so an entry "Items/Coin_3" wins over "Coin_3". The pointer leads
// into the table and lives no longer than it.
const SpritePicture* PictureTable::find(std::string_view sprite) const {
    if (sprite.empty()) return nullptr;
    if (auto it = entries_.find(sprite); it != entries_.end()) return &it->second;
    if (auto slash = sprite.find_last_of("/\\"); slash != std::string_view::npos)
        sprite.remove_prefix(slash + 1);
    // Folders are already gone, so a dot in a folder name does no harm: "v1.2/Coin" is looked up
    // as "Coin". A leading dot is kept, and only the last extension goes: "a.b.png" gives "a.b".
    if (auto dot = sprite.rfind('.'); dot != std::string_view::npos && dot > 0)
        sprite = sprite.substr(0, dot);
    if (auto it = entries_.find(sprite); it != entries_.end()) return &it->second;
    return nullptr;
}

// Sorted because the map has no order of its own; the names are copies.
std::vector<std::string> PictureTable::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [name, picture] : entries_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<PictureTable> ResourceTraits<PictureTable>::read(const ResourceFile& file) {
    return std::make_shared<PictureTable>(PictureTable::Parse(file.bytes, file.path + "." + file.extension));
}

}  // namespace engine
