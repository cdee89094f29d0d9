/*
 * Finds files under the content directory's Resources folder, reads their bytes and keeps the
 * loaded objects in a cache shared through the App's statics. A path goes through normalise first,
 * then find picks one file or list gathers a folder. Each file is then looked up in the cache, and
 * only on a miss are its bytes read, turned into an asset and stored.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/text/NaturalSort.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    // Keyed by type and by path with extension, so one file loaded as two types gives two separate
    // objects. The type in the key is also what makes the cast back from void valid.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded;
};
State& s() {
    return App::statics<State>();
}

fs::path root() {
    return fs::path(App::current().options().contentDir) / "Resources";
}

}  // namespace

std::shared_ptr<TextAsset> ResourceTraits<TextAsset>::read(const ResourceFile& file) {
    // "Dialogs/Intro" gives the name "Intro"; a path with no slash is the name itself.
    auto slash = file.path.rfind('/');
    auto name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    return std::make_shared<TextAsset>(TextAsset{std::move(name), file.bytes});
}

void Resources::UnloadAll() {
    // Only the cache's references go. An object still held elsewhere lives on, and the next load
    // of its path makes a second, separate one.
    s().loaded.clear();
}

void Resources::malformed(const ResourceFile& file, std::string_view why) {
    Log::Error("resource " + file.path + "." + file.extension + " cannot be read: " + std::string(why));
}

void Resources::notFound(const std::string& path) {
    Log::Warning("no resource at " + path);
}

// Gives each path one spelling, since the result becomes part of the cache key: "Items//./Coin_3/"
// and "Items\Coin_3" both become "Items/Coin_3". Any ".." part is refused, even one that would
// stay inside the folder. An empty path comes out empty, which list takes as the whole root and
// find as no file.
std::optional<std::string> Resources::normalise(std::string_view path) {
    std::string out;
    std::size_t i = 0;
    while (i <= path.size()) {
        auto end = path.find_first_of("/\\", i);
        if (end == std::string_view::npos) end = path.size();
        auto part = path.substr(i, end - i);
        if (part == "..") {
            Log::Error("resource path leaves the resources: " + std::string(path));
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        i = end + 1;
    }
    return out;
}

bool Resources::readBytes(ResourceFile& file) {
    // Binary mode keeps line endings as they are on disk. An empty file still counts as read and
    // gives empty bytes.
    std::ifstream in(root() / (file.path + "." + file.extension), std::ios::binary);
    if (!in) {
        malformed(file, "the file cannot be opened");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    file.bytes = ss.str();
    return true;
}

std::optional<ResourceFile> Resources::find(const std::string& path,
                                            const std::vector<std::string_view>& extensions) {
    if (path.empty()) return std::nullopt;
    for (auto ext : extensions) {
        std::error_code ec;
        // With the error code overload a path that cannot be checked does not throw; the next
        // extension is tried.
        if (!fs::is_regular_file(root() / (path + "." + std::string(ext)), ec)) continue;
        return ResourceFile{path, std::string(ext), {}};
    }
    return std::nullopt;
}

std::vector<ResourceFile> Resources::list(const std::string& folder,
                                          const std::vector<std::string_view>& extensions) {
    struct Entry {
        std::string nameKey, pathKey;
        std::size_t extIndex;
        ResourceFile file;
    };
    std::vector<Entry> entries;
    const fs::path dir = root() / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("no resource folder at " + folder);
        return {};
    }
    // The error code overloads keep the walk from throwing. An error ends the loop, is logged
    // below, and the entries gathered so far are still returned.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        std::string ext = p.extension().string();
        if (ext.size() < 2) continue;
        ext.erase(0, 1);
        auto found = std::find(extensions.begin(), extensions.end(), ext);
        if (found == extensions.end()) continue;
        // For folder "Items", the file Items/Sub/Coin_3.json gives "Sub/Coin_3" here and the
        // resource path "Items/Sub/Coin_3" on the next line.
        std::string below = p.lexically_relative(dir).replace_extension().generic_string();
        std::string resourcePath = folder.empty() ? below : folder + "/" + below;
        entries.push_back({NaturalSortKey(p.stem().string()), NaturalSortKey(below),
                           static_cast<std::size_t>(found - extensions.begin()),
                           ResourceFile{std::move(resourcePath), std::move(ext), {}}});
    }
    if (ec) Log::Error("resource folder " + folder + " cannot be listed: " + ec.message());
    // Directory iteration has no set order, so the sort is what makes the result repeatable. File
    // names are compared before folders, so Sub/Coin_2 comes ahead of Coin_10.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.nameKey != b.nameKey) return a.nameKey < b.nameKey;
        if (a.pathKey != b.pathKey) return a.pathKey < b.pathKey;
        if (a.extIndex != b.extIndex) return a.extIndex < b.extIndex;
        return a.file.path < b.file.path;  // "7" and "07": the same keys, still one order
    });
    std::vector<ResourceFile> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(std::move(e.file));
    return out;
}

// Null means the file has not been loaded as this type. Failures are not stored, so a file that
// did not read is tried, and reported, again at the next load.
std::shared_ptr<void> Resources::cached(std::type_index type, const ResourceFile& file) {
    auto& loaded = s().loaded;
    auto it = loaded.find({type, file.path + "." + file.extension});
    return it == loaded.end() ? nullptr : it->second;
}

void Resources::store(std::type_index type, const ResourceFile& file, std::shared_ptr<void> asset) {
    s().loaded[{type, file.path + "." + file.extension}] = std::move(asset);
}

}  // namespace engine
