#pragma once
#include <optional>
#include <string>

#include "engine/script/ScriptEngine.h"

// Where the script environment finds its modules. While the game runs, a module is the text that
// JSManager cached under the module path's last component; outside a run (tools), the file
// root + path + ".txt", a relative root counting from the content catalog.
class DefaultLoader : public engine::script::ModuleLoader {
public:
    static constexpr const char* kRoot = "Assets/ZQ/_Resources/JS/";

    DefaultLoader();
    explicit DefaultLoader(std::string root);

    const std::string& root() const { return root_; }

    // A module missing from the cache is logged with the path asked for.
    bool FileExists(const std::string& filepath) const override;
    // The module's text, or none (logged as FileExists does); debugpath is the root combined with the
    // path either way.
    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) const override;

private:
    std::string filePath(const std::string& filepath) const;
    std::string root_;
};
