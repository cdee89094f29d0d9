#pragma once
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/TextAsset.h"

namespace engine {

// One file under content/Resources as a reader gets it.
struct ResourceFile {
    std::string path;       // the resource path, without extension: "Items/Coin_3"
    std::string extension;  // without the dot: "json"
    std::string bytes;
};

// How an asset type comes out of content/Resources: the file extensions it may have, in the order they
// are tried, and how one file becomes the asset (null, with an error line, when it cannot).
// The default is a JSON data asset read through the type's from_json; other kinds specialise it.
template <class T>
struct ResourceTraits {
    static std::vector<std::string_view> extensions() { return {"json"}; }
    static std::shared_ptr<T> read(const ResourceFile& file);
};

// Text in any of the text forms the content uses.
template <>
struct ResourceTraits<TextAsset> {
    static std::vector<std::string_view> extensions() { return {"json", "txt", "csv", "bytes"}; }
    static std::shared_ptr<TextAsset> read(const ResourceFile& file);
};

// Data assets and texts by resource path: content/Resources/<path>.<extension>. An asset is read once
// per run and shared: every load of the same path and type gives the same object, as its runtime caches
// expect. A missing path gives null (LoadAll: nothing) and a warning; a malformed file an error naming it.
class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto key = normalise(path);
        if (!key) return nullptr;
        auto file = find(*key, ResourceTraits<T>::extensions());
        if (!file) {
            notFound(*key);
            return nullptr;
        }
        return get<T>(*file);
    }

    // Every asset of the type in the folder and its subfolders, in natural order of the file names
    // (ties: by the path below the folder, then by the order of the type's extensions). Files that do
    // not read are left out.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        auto key = normalise(folder);
        if (!key) return out;
        for (auto& file : list(*key, ResourceTraits<T>::extensions()))
            if (auto asset = get<T>(file)) out.push_back(std::move(asset));
        return out;
    }

    // Forgets every loaded asset, so the next load reads the files again.
    static void UnloadAll();

    // Reader helpers, for ResourceTraits.
    static void malformed(const ResourceFile& file, std::string_view why);

private:
    // The loaded asset of that file, read now if it was not.
    template <class T>
    static std::shared_ptr<T> get(ResourceFile& file) {
        if (auto hit = cached(typeid(T), file)) return std::static_pointer_cast<T>(hit);
        if (!readBytes(file)) return nullptr;
        auto asset = ResourceTraits<T>::read(file);
        if (asset) store(typeid(T), file, asset);
        return asset;
    }
    static std::optional<std::string> normalise(std::string_view path);
    // The file of the path with the first of the extensions that exists; its bytes not read yet.
    static std::optional<ResourceFile> find(const std::string& path,
                                            const std::vector<std::string_view>& extensions);
    // The folder's files of those extensions, sorted, their bytes not read yet.
    static std::vector<ResourceFile> list(const std::string& folder,
                                          const std::vector<std::string_view>& extensions);
    static bool readBytes(ResourceFile& file);
    static std::shared_ptr<void> cached(std::type_index type, const ResourceFile& file);
    static void store(std::type_index type, const ResourceFile& file, std::shared_ptr<void> asset);
    static void notFound(const std::string& path);
};

template <class T>
std::shared_ptr<T> ResourceTraits<T>::read(const ResourceFile& file) {
    auto json = nlohmann::json::parse(file.bytes, nullptr, false);
    if (json.is_discarded()) {
        Resources::malformed(file, "not valid JSON");
        return nullptr;
    }
    try {
        auto asset = std::make_shared<T>();
        json.get_to(*asset);
        return asset;
    } catch (const std::exception& e) {
        Resources::malformed(file, e.what());
        return nullptr;
    }
}

}  // namespace engine
