/*
 * Resolves a module path to its text in one of two ways, chosen anew on every call by whether the
 * app object exists. With an app, the directory part is dropped and only the cache is asked, with
 * no fallback to disk. Without one, the root, the path and the extension form a file name whose
 * content is read whole.
 */
#include "game/scripting/DefaultLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/App.h"
#include "game/core/Debuger.h"
#include "game/core/JSManager.h"
#include "game/core/TextUtil.h"

namespace {

// Both slash kinds separate, so "ui/main" and "ui\main" give "main"; a path ending in a slash
// gives an empty name.
std::string lastComponent(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The cached text of the module's file name; logged when the cache lacks it.
const std::string* cached(const std::string& filepath) {
    const std::string name = lastComponent(filepath);
    auto& cache = JSManager::instance()->jscache;
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    Debuger::LogError(TextUtil::Format("找不到文件{0} 可能没有执行 重要步骤/InitGroup", filepath));
    return nullptr;
}

// With root "JS", "a" becomes "JS/a" while "/a" stays "/a"; an empty path still yields "JS/".
std::string combine(const std::string& root, const std::string& path) {
    if (root.empty() || (!path.empty() && path.front() == '/')) return path;
    if (root.back() == '/' || root.back() == '\\') return root + path;
    return root + "/" + path;
}

}  // namespace

DefaultLoader::DefaultLoader() : root_(kRoot) {}

DefaultLoader::DefaultLoader(std::string root) : root_(std::move(root)) {}

std::string DefaultLoader::filePath(const std::string& filepath) const {
    std::filesystem::path p = combine(root_, filepath) + ".txt";
    if (p.is_relative()) p = std::filesystem::path(MERGE_CONTENT_DIR) / "Catalog" / p;
    return p.string();
}

bool DefaultLoader::FileExists(const std::string& filepath) const {
    if (engine::App::exists()) return cached(filepath) != nullptr;
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath(filepath), ec);
}

std::optional<std::string> DefaultLoader::ReadFile(const std::string& filepath,
                                                   std::string& debugpath) const {
    // This name lacks the ".txt" that filePath adds, so it is not the path opened below.
    debugpath = combine(root_, filepath);
    if (engine::App::exists()) {
        if (const std::string* text = cached(filepath)) return *text;
        return std::nullopt;
    }
    std::ifstream in(filePath(filepath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
