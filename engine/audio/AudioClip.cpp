/*
 * Builds a folder's clips from the names and lengths in its clips.json. The list is read anew on
 * each call, so two calls give separate clip objects.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    auto path = std::filesystem::path(App::current().options().contentDir) / "Resources" / std::string(folder) /
                "clips.json";
    std::ifstream in(path);
    if (!in) return clips;
    // Exceptions are off, so bad JSON comes back as a discarded value and is caught by the check
    // below.
    auto list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        Log::Error("the clip list is not a JSON array of clips: " + path.string());
        return clips;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string name;
        float length = 0;
        if (e.is_string()) {
            name = e.get<std::string>();
        } else if (e.is_object() && e.contains("name") && e["name"].is_string()) {
            name = e["name"].get<std::string>();
            // Only a length above zero is taken. An entry with length -1 or "2" keeps its name and
            // gets 0, meaning unknown.
            if (auto it = e.find("length"); it != e.end() && it->is_number() && it->get<double>() > 0)
                length = it->get<float>();
        }
        // Also catches entries of the wrong kind, which leave the name empty; the rest of the list
        // still loads.
        if (name.empty()) {
            Log::Warning("clip " + std::to_string(i) + " of " + path.string() + " has no name; skipped");
            continue;
        }
        clips.push_back(std::make_shared<const AudioClip>(std::move(name), length));
    }
    return clips;
}

}  // namespace engine
