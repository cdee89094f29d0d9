#pragma once
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "engine/assets/DataAssetSource.h"
#include "engine/assets/Resources.h"

namespace engine {

// Data assets: the editor-authored records of the game (items, rooms, tasks, offers...), one JSON file
// per asset under content/Resources/<path>.json, loaded by resource path ("Items/Coin_3").
//
// The JSON form of one asset is one object whose members are the asset's fields by their names:
//
//   {
//     "id": "Toolbox_5",                     text
//     "type": "Toolbox",                     enumeration: the member's name (its value is accepted too)
//     "level": 5,                            whole number (32-bit)
//     "speedUpPriceCoef": 1.5,               number
//     "isSource": true,                      flag (true/false, or 1/0)
//     "itemAfterRemoving": "Items/Tool_1",   another asset: its resource path; "" or null for none
//     "hardDropChain": ["Items/Tool_1", "Items/Tool_2"],      a list of assets
//     "drops": [{"item": "Items/Tool_1", "percent": 70}],     a list of records, each an object
//     "coinsForLevel": [10, 20, 40]          a list of whole numbers
//   }
//
// A field left out (or null) keeps the default a new asset has. A field of the wrong kind, or a path
// that does not load, is logged with the file, the field and the value it keeps; the rest of the asset
// still loads. A member no field reads is warned about (a misspelt field name). Comments (// and /* */)
// are allowed. A file that is not one JSON object gives no asset and an error line naming it; a missing
// file gives none and a warning. Nothing here throws to the caller.
//
// An asset type T is a plain struct with
//   static void fromJson(T& asset, const nlohmann::json& j, engine::DataAssetReader& reader);
// that reads its fields through the reader (reader.field(j, "level", asset.level),
// asset.next = reader.ref<Item>(j, "itemAfterRemoving"), reader.records<ItemPercent>(j, "drops")...),
// and, optionally, a member `void OnEnable()` run once its fields are read: the place to reset the
// asset's runtime caches, which must never come from the file.
//
// Every asset is loaded once per run and lives until the App ends: two loads or references of one
// path give the same object, so runtime caches are shared as the game expects, and a T* to an asset
// stays valid for the whole run. A file is one asset of one type: loading it as another type gives
// none and an error (a list of base-type references to derived assets loads them as the derived type
// and keeps base pointers). An asset enters the cache before its fields are read, so assets that
// name each other (A -> B -> A) load without end. A folder loads in natural order of its file names
// (subfolders included; Resources::LoadAll); a folder holds assets of one type, since every file in
// it is read as that type.
class DataAssets {
public:
    template <class T>
    static T* Load(std::string_view path) {
        auto source = Resources::Load<DataAssetSource>(path);
        return source ? fromSource<T>(*source) : nullptr;
    }

    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (auto& source : Resources::LoadAll<DataAssetSource>(folder))
            if (T* asset = fromSource<T>(*source)) out.push_back(asset);
        return out;
    }

private:
    template <class T>
    static T* fromSource(const DataAssetSource& source) {
        bool known = false;
        if (void* hit = cached(typeid(T), source.path, known); known) return static_cast<T*>(hit);
        nlohmann::json doc;
        if (!parse(source, doc)) {
            keep(typeid(T), source.path, nullptr);  // logged once, not at every reference
            return nullptr;
        }
        auto asset = std::make_shared<T>();
        T* raw = asset.get();
        keep(typeid(T), source.path, std::move(asset));
        DataAssetReader reader(source.path);
        try {
            T::fromJson(*raw, doc, reader);
        } catch (const std::exception& e) {
            failed(source.path, e.what());
        }
        reader.checkUnknown(doc);
        if constexpr (requires { raw->OnEnable(); }) raw->OnEnable();
        return raw;
    }

    static bool parse(const DataAssetSource& source, nlohmann::json& doc);
    static void failed(const std::string& path, std::string_view why);
    static void* cached(std::type_index type, const std::string& path, bool& known);
    static void keep(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
};

namespace detail {
template <class T>
T* loadDataAsset(std::string_view path) {
    return DataAssets::Load<T>(path);
}
}  // namespace detail

}  // namespace engine
