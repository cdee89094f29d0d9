/*
 * Reads skeleton animation data from JSON and finds animations in it by name. Parse fails as a
 * whole on text that is no object, a missing list or an unnamed animation, but it passes over a
 * faulty event and goes on. A missing, non-numeric, negative or non-finite time counts as 0.
 */
#include "engine/render/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animation) const {
    // The first of two animations with the same name wins. The pointer leads into animations, so
    // it lasts only as long as the data.
    for (const auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

namespace {
float seconds(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    return std::isfinite(v) && v > 0 ? static_cast<float>(v) : 0.0f;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string& error) {
    // With exceptions off, bad JSON gives a discarded value, which the object test turns away.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        error = "skeleton data is not a JSON object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    if (auto it = doc.find("name"); it != doc.end() && it->is_string()) data->name = it->get<std::string>();
    auto list = doc.find("animations");
    if (list == doc.end() || !list->is_array()) {
        error = "skeleton " + data->name + " has no animation list";
        return nullptr;
    }
    for (const auto& a : *list) {
        auto name = a.is_object() ? a.find("name") : a.end();
        if (!a.is_object() || name == a.end() || !name->is_string() || name->get<std::string>().empty()) {
            error = "skeleton " + data->name + " has an animation without a name";
            return nullptr;
        }
        Animation animation{name->get<std::string>(), seconds(a, "duration"), {}, {}};
        if (auto motion = a.find("motion"); motion != a.end() && motion->is_string())
            animation.motion = motion->get<std::string>();
        if (auto events = a.find("events"); events != a.end() && events->is_array())
            for (const auto& e : *events) {
                auto en = e.is_object() ? e.find("name") : e.end();
                if (en == e.end() || !en->is_string()) continue;
                float t = seconds(e, "time");
                if (t > animation.duration) {
                    // The reason is left in error although Parse can still succeed; a later one
                    // replaces it.
                    error = "event " + en->get<std::string>() + " lies past the end of " + animation.name;
                    continue;
                }
                animation.events.push_back({en->get<std::string>(), t});
            }
        // Stable, so events at the same time keep the file's order, which is also the order Update
        // records them in.
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        data->animations.push_back(std::move(animation));
    }
    return data;
}

}  // namespace engine
