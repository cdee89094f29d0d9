/*
 * Turns data asset text into JSON and keeps the loaded assets in one map, held in the App's
 * statics and keyed by resource path. The loading template asks cached first, then calls parse,
 * then keep. A failed parse is kept as a null entry, so later loads stop at the cache.
 */
#include "engine/assets/DataAssets.h"

#include <map>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    std::type_index type;
    std::shared_ptr<void> asset;  // null: the file did not read, which is reported once
};
struct State {
    std::map<std::string, Entry> loaded;  // by resource path
};
State& s() { return App::statics<State>(); }

}  // namespace

bool DataAssets::parse(const DataAssetSource& source, nlohmann::json& doc) {
    doc = nlohmann::json::parse(source.text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        failed(source.path, "it is not valid JSON");
        return false;
    }
    if (!doc.is_object()) {
        failed(source.path, "it does not hold one JSON object");
        return false;
    }
    return true;
}

void DataAssets::failed(const std::string& path, std::string_view why) {
    Log::Error("data asset " + path + ".json cannot be read: " + std::string(why));
}

// A null result has two meanings, told apart by known: false means the path is new and may be
// parsed, true means an earlier failure or a type clash, and the caller must stop there. Otherwise
// it would parse again and keep would overwrite the first entry.
void* DataAssets::cached(std::type_index type, const std::string& path, bool& known) {
    auto& loaded = s().loaded;
    auto it = loaded.find(path);
    known = it != loaded.end();
    if (!known) return nullptr;
    if (it->second.type != type) {
        // two objects for one file would split its runtime caches
        Log::Error("data asset " + path + ".json is already loaded as another type; it is not loaded again");
        return nullptr;
    }
    return it->second.asset.get();
}

void DataAssets::keep(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    s().loaded.insert_or_assign(path, Entry{type, std::move(asset)});
}

}  // namespace engine
