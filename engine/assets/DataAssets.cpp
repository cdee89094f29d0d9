#include "engine/assets/DataAssets.h"

#include <map>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    // null entries are files that did not read, so they are reported once
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded;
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

void* DataAssets::cached(std::type_index type, const std::string& path, bool& known) {
    auto& loaded = s().loaded;
    auto it = loaded.find({type, path});
    known = it != loaded.end();
    return known ? it->second.get() : nullptr;
}

void DataAssets::keep(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    s().loaded[{type, path}] = std::move(asset);
}

}  // namespace engine
